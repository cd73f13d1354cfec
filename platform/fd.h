// Private to platform/: the one loop that writes all of a buffer to a file
// descriptor, for the terminal, the printer port and the drive's files.
#pragma once
#include <chrono>
#include <optional>
#include <string_view>

// Writes every byte, going on after a short write and an interrupted one;
// false when a write fails (what was written before stays written). On a
// descriptor that would block it waits until it takes bytes again; with a
// stall limit, a wait longer than that without one byte taken fails too.
bool fd_write_all(int fd, std::string_view bytes,
                  std::optional<std::chrono::milliseconds> stall_limit = std::nullopt);
