// Writing all of a buffer to a file descriptor.
#include "platform/fd.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

using clock_type = std::chrono::steady_clock;

// A driver that cannot be polled (the parallel port's) reports room at once
// and then refuses the bytes again; this pause keeps its retries from spinning.
constexpr timespec refused_pause{0, 10'000'000};

// Waits until fd can take bytes, at most until deadline (none: for as long
// as it takes); false when the time ran out or the wait itself failed.
bool wait_for_room(int fd, std::optional<clock_type::time_point> deadline, bool& polled_ready) {
  if (polled_ready) ::nanosleep(&refused_pause, nullptr);
  int timeout_ms = -1;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock_type::now());
    if (left.count() <= 0) return false;
    timeout_ms = static_cast<int>(left.count());
  }
  pollfd room{fd, POLLOUT, 0};
  const int ready = ::poll(&room, 1, timeout_ms);
  if (ready < 0) return errno == EINTR;
  polled_ready = ready > 0;
  return ready > 0;
}

}  // namespace

bool fd_write_all(int fd, std::string_view bytes,
                  std::optional<std::chrono::milliseconds> stall_limit) {
  std::optional<clock_type::time_point> deadline;
  if (stall_limit) deadline = clock_type::now() + *stall_limit;
  bool polled_ready = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (stall_limit) deadline = clock_type::now() + *stall_limit;
      polled_ready = false;
    } else if (n < 0 && errno == EAGAIN) {
      if (!wait_for_room(fd, deadline, polled_ready)) return false;
    } else if (n == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}
