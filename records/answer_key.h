// The answer key files: a title line, 75 keyed answers, 75 item categories.
#pragma once
#include <string_view>

#include "records/file_tables.h"

// Reads an answer key file and returns it: fatal error 7 ("READ_SCORES")
// when the file cannot be opened or is not a regular file, 8 when it is
// empty or a read fails.
answer_key_record read_answer_key(std::string_view file_name);
// Reads the answer key file (not a score file, whatever the name says) as
// read_answer_key does into answer_key.
void read_scores(std::string_view file_name);
