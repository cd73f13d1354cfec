// listdel's command line: its usage text, its settings and its export options.
#pragma once
#include "frame/command_line.h"

extern const command_line listdel_command_line;
