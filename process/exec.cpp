// Program replacement: the process becomes another program of the drive,
// as DOS's exec did, with the terminal given back first.
#include "process/exec.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "drive/drive.h"
#include "terminal/term.h"

// On success this never returns; on failure the process is back where it
// was: outside the drive ("/") and holding the terminal again.
void exec_program(std::string_view name) {
  term_show();
  const bool had_terminal = term_is_open();
  term_suspend();
  std::fflush(nullptr);
  // The program's own spelling, in any case, as DOS found AE_MN1.EXE.
  const std::string path = drive_spelled_path(name);
  if (chdir(drive_path().c_str()) == 0) {
    char argument[] = "exec";
    char* const arguments[] = {argument, nullptr};
    execv(path.c_str(), arguments);
  }
  [[maybe_unused]] const int back = chdir("/");
  if (had_terminal) term_resume();
}
