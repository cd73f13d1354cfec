// Program replacement: the process becomes another program of the drive,
// as DOS's exec did, with the terminal given back first.
#include "process/exec.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "drive/drive.h"
#include "platform/text.h"
#include "terminal/term.h"

namespace {

// The cause of a failed start of path from its errno. A file that is there
// but "not found" lacks what runs it: the interpreter of its #! line, or
// the loader of a program built for another system.
exec_failure failure_of(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      if (::access(path.c_str(), F_OK) == 0) return {exec_cause::not_a_program, error};
      return {exec_cause::not_found, error};
    case EACCES:
    case EPERM:
      return {exec_cause::not_executable, error};
    case ENOEXEC:
    case ELIBBAD:
    case EINVAL:
      return {exec_cause::not_a_program, error};
    default:
      return {exec_cause::other, error};
  }
}

}  // namespace

// On success this never returns; on failure the process is back where it
// was: outside the drive ("/") and holding the terminal again.
exec_failure exec_program(std::string_view name) {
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
  const exec_failure failure = failure_of(errno, path);
  [[maybe_unused]] const int back = chdir("/");
  if (had_terminal) term_resume();
  return failure;
}

std::string exec_cause_text(const exec_failure& failure) {
  switch (failure.cause) {
    case exec_cause::not_found:
      return "not found";
    case exec_cause::not_executable:
      return "not executable";
    case exec_cause::not_a_program:
      return "not a program for this system";
    case exec_cause::other:
      break;
  }
  return system_words(failure.error);
}
