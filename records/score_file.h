// Score files: the student's name, four numbers and the 75 answers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// "%s%02d": prefix "se_act.x" and slot 7 give "se_act.x07".
std::string score_file_name(std::string_view prefix, int16_t slot);

// Read a management score file, or a test disk's, into score: 0, or -99
// when the file cannot be opened (score unchanged).
int16_t read_x(std::string_view prefix, int16_t slot);
int16_t read_test_score(std::string_view file_name);

// Write score: to the management file of current_slot and back to the test
// disk with current_slot as the slot number, or to the test disk unchanged.
void write_score(std::string_view prefix);
void rewrite_score(std::string_view file_name);
void write_x(std::string_view file_name);
