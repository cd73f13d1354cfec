// Standard output and standard error written straight to their file
// descriptors, so nothing waits in a buffer when the process ends.
#include "platform/stdstream.h"

#include <unistd.h>

#include "platform/fd.h"

bool stdstream_out(std::string_view bytes) {
  return fd_write_all(STDOUT_FILENO, bytes);
}

void stdstream_err(std::string_view bytes) {
  fd_write_all(STDERR_FILENO, bytes);
}

bool stdstream_out_is_terminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}
