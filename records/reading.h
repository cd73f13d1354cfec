// Private to records/: the readers' character and line reads. A read error
// ends the program through fatal with error 8 and the reader's tag, so that a
// failing disk is never taken for the end of a file.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "drive/drive.h"

// The next character in text mode, or drive_end.
int read_char(drive_file& file, std::string_view tag);
// A line as drive_read_line reads it, count the characters stored; false at
// the end of the file.
bool read_line(drive_file& file, std::span<char> buffer, std::size_t& count,
               std::string_view tag);
// Drops the rest of a line that did not fit, up to and including its newline.
void skip_rest_of_line(drive_file& file, std::string_view tag);
