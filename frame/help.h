// The help page: loaded once from the program's help file, shown on F1.
#pragma once
#include "frame/program.h"

// Loads the program's help file into help_text (the routine is named for
// what it reads); a missing file or a read error ends the program.
void help_file(help_lines& help_text);
void show_help(help_lines& help_text);
// Makes and shows window 4 with the page, as show_help does before it waits
// for Space; the caller closes window 4 with release.
void draw_help_page(const help_lines& help_text);
