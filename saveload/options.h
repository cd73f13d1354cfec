// saveload's command line: its usage text and its settings.
#pragma once
#include "frame/command_line.h"

extern const command_line saveload_command_line;
