// listdel's own texts: its description for the frame, grid title suffixes
// and the printed run titles.
#pragma once
#include <array>
#include <string_view>

#include "frame/program.h"
#include "records/tables.h"

extern const program listdel_program;

extern const per_test title_suffix;     // " - ENGLISH #1 ", " - ENGLISH #2 "
extern const per_test run_title_lines;  // first title line of a print run
extern const per_test run_underlines;   // its underline and a blank line
