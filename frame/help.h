// The help page: loaded once from the program's help file, shown on F1.
#pragma once
#include "frame/program.h"

void help_file(help_lines& help_text);
void show_help(help_lines& help_text);
