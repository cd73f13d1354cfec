// Private to platform/: the one loop that writes all of a buffer to a file
// descriptor, for the terminal, the printer port and the drive's files.
#pragma once
#include <string_view>

// Writes every byte, going on after a short write and an interrupted one;
// false when a write fails (what was written before stays written).
bool fd_write_all(int fd, std::string_view bytes);
