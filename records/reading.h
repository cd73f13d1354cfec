// Private to records/: the readers' character and line reads. A read error
// ends the program through fatal with error 8, the reader's tag and the
// file's cause line, so that a failing disk is never taken for the end of a
// file.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "drive/drive.h"

// A data file open for reading: what a read error names.
struct data_reader {
  drive_file& file;
  std::string_view tag;        // the reader's routine
  std::string_view file_name;  // as the routine opened it
};

// The next character in text mode, or drive_end.
int read_char(const data_reader& in);
// A line as drive_read_line reads it, count the characters stored; false at
// the end of the file.
bool read_line(const data_reader& in, std::span<char> buffer, std::size_t& count);
// Drops the rest of a line that did not fit, up to and including its newline.
void skip_rest_of_line(const data_reader& in);
