// saveload's commands: save a test disk's score file, load one back.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/program.h"
#include "records/tables.h"

// Entries A and B save test 1 or 2, C and D load them; entry E only closes window 0.
void run_command(int16_t choice, help_lines& help_text, roster_lines& roster);
// Files the test disk's score file of test 0 or 1 under a roster slot.
void save_score_file(int16_t test, roster_lines& roster);
// Sends a stored score file of test 0 or 1 to its test disk and starts the test.
void load_score_file(int16_t test, roster_lines& roster);
