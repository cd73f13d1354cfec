// Program replacement: the DOS exec of manage.exe and the test programs.
#pragma once
#include <string>
#include <string_view>

// Why a program could not be started, from the error of the start.
enum class exec_cause {
  not_found,       // no such file on the disk (or the disk itself has gone)
  not_executable,  // no execute permission (a file copied off a FAT disk), a folder
  not_a_program,   // not a program for this system: a DOS .exe, another machine's,
                   // a script or program whose interpreter or loader is missing
  other,           // anything else: the error's own text tells
};
struct exec_failure {
  exec_cause cause = exec_cause::other;
  int error = 0;  // the errno of the start
};

// Replaces the process with <drive>/<name> (the name matched in any case,
// the exact spelling first), argument list {"exec"}, the drive as working
// directory. The page is shown and the terminal restored first; when the
// start fails the terminal is taken back and this returns why.
exec_failure exec_program(std::string_view name);

// The cause in a few words for the user, in lower case: "not found", "not
// executable", "not a program for this system", or the error's own text.
std::string exec_cause_text(const exec_failure& failure);
