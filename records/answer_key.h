// The answer key files: a title line, 75 keyed answers, 75 item categories.
#pragma once
#include <string_view>

// Reads the answer key file (not a score file, whatever the name says) into
// answer_key: fatal error 7 ("READ_SCORES") when the file cannot be opened
// or is not a regular file, 8 when it is empty or a read fails.
void read_scores(std::string_view file_name);
