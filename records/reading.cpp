// The readers' reads, with a read error made fatal.
#include "records/reading.h"

#include "records/file_fault.h"

// Wraps the drive's reads so that callers see only data or the end of the file, a fault going to
// fatal_file first.
int read_char(const data_reader& in) {
  const int ch = drive_getc(in.file);
  if (ch == drive_fault) fatal_file(file_fault::not_read, in.tag, in.file_name);
  return ch;
}

bool read_line(const data_reader& in, std::span<char> buffer, std::size_t& count) {
  const drive_read result = drive_read_line(in.file, buffer, count);
  if (result == drive_read::fault) fatal_file(file_fault::not_read, in.tag, in.file_name);
  return result == drive_read::ok;
}

void skip_rest_of_line(const data_reader& in) {
  // The end must stop the loop too, since a last line may have no newline.
  for (int ch = read_char(in); ch != '\n' && ch != drive_end; ch = read_char(in)) {
  }
}
