// The answer key files: a title line, 75 keyed answers, 75 item categories.
#pragma once
#include <string_view>

void read_scores(std::string_view file_name);
