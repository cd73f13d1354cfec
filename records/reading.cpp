// The readers' reads, with a read error made fatal.
#include "records/reading.h"

#include "console/console.h"

int read_char(drive_file& file, std::string_view tag) {
  const int ch = drive_getc(file);
  if (ch == drive_fault) fatal(error_io, tag);
  return ch;
}

bool read_line(drive_file& file, std::span<char> buffer, std::size_t& count,
               std::string_view tag) {
  const drive_read result = drive_read_line(file, buffer, count);
  if (result == drive_read::fault) fatal(error_io, tag);
  return result == drive_read::ok;
}

void skip_rest_of_line(drive_file& file, std::string_view tag) {
  for (int ch = read_char(file, tag); ch != '\n' && ch != drive_end; ch = read_char(file, tag)) {
  }
}
