// saveload's command routine: the menu choice to its save or load.
#pragma once
#include <cstdint>

#include "frame/program.h"
#include "records/file_tables.h"

// Entries A and B save test 1 or 2, C and D load them; entry E only closes window 0.
void run_command(int16_t choice, help_lines& help_text, roster_lines& roster);
