// listdel's own texts: its description for the frame, grid title suffixes
// and the printed run titles.
#pragma once
#include <array>
#include <string_view>

#include "frame/program.h"
#include "records/tables.h"

// The program's name in messages of the command line, whatever argv[0] is.
inline constexpr std::string_view listdel_name = "listdel";

extern const program listdel_program;

extern const per_test title_suffix;     // " - ENGLISH #1 ", " - ENGLISH #2 "
extern const per_test run_title_lines;  // first title line of a print run
extern const per_test run_underlines;   // its underline and a blank line
