// listdel's own texts: its name in the lines outside the screen, the grid
// title suffixes and the title of a print run.
#pragma once
#include <string_view>

#include "records/file_tables.h"

// The program's name in messages of the command line, whatever argv[0] is.
inline constexpr std::string_view listdel_name = "listdel";

extern const per_test title_suffix;     // " - ENGLISH #1 ", " - ENGLISH #2 "
extern const per_test run_title_lines;  // first title line of a print run
extern const per_test run_underlines;   // its underline and a blank line
