// listdel's commands: List/Print and Delete.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/program.h"

// Removes the management score file of a slot: true when it is gone (a
// missing one too), false when it stays (drive_error() says why).
bool delete_x(std::string_view prefix, int16_t slot);
void no_students_notice();
// The command of a menu choice: 0 and 1 list and print test #1 or #2, 2 and
// 3 delete from them; any other choice only ends the pass.
void run_command(int16_t choice, help_lines& help_text, roster_lines& roster);
