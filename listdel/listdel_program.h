// listdel's description for the shared frame: its windows, menu, prompts,
// help file, roster grid and command routine.
#pragma once
#include "frame/program.h"

extern const program listdel_program;
