// Program replacement: the DOS exec of manage.exe and the test programs.
#pragma once
#include <string_view>

// Replaces the process with <drive>/<name> (the name matched in any case,
// the exact spelling first), argument list {"exec"}, the drive as working
// directory. The page is shown and the terminal restored first; when the
// start fails the terminal is taken back and this returns.
void exec_program(std::string_view name);
