// saveload's commands: save a test disk's score file, load one back.
#pragma once
#include <cstdint>
#include <string_view>

#include "records/tables.h"

// Shows a message in window 9 with the continue prompt and waits.
void show_message(std::string_view text, uint8_t attribute);
void save_score_file(int16_t test, roster_lines& roster);
void load_score_file(int16_t test, roster_lines& roster);
