// The loops around file descriptor calls: the one write of all of a buffer,
// for the terminal, the printer port and the drive's files, and a call tried
// again after a signal interrupted it.
#pragma once
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>

// Writes every byte, going on after a short write and an interrupted one;
// false when a write fails (what was written before stays written). On a
// descriptor that would block it waits until it takes bytes again; with a
// stall limit, a wait longer than that without one byte taken fails too.
bool fd_write_all(int fd, std::string_view bytes,
                  std::optional<std::chrono::milliseconds> stall_limit = std::nullopt);

// Runs a system call again for as long as a signal interrupts it.
template <typename Call>
auto fd_retry_interrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}
