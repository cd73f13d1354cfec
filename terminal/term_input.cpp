// The terminal's key input: bytes read from standard input as they come,
// and the decoder's events taken from the front of them.
#include "terminal/term_input.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "terminal/term_signals.h"

namespace {

// Bytes the terminal has sent and the decoder has not taken yet, and when
// the last of them came.
std::string pending_bytes;
int64_t last_byte_ms = 0;

int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

int waited_ms() {
  return static_cast<int>(std::clamp<int64_t>(now_ms() - last_byte_ms, 0, 60 * 60 * 1000));
}

enum class input { bytes, none, woken };

// Waits up to timeout_ms (-1: for ever) for bytes from the terminal and adds
// them to pending_bytes; woken when a signal or a handler's wake-up ended
// the wait. A terminal that has gone ends the process as a hangup does.
input take_input(int timeout_ms) {
  std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {term_wake_fd(), POLLIN, 0}}};
  const int ready = poll(watched.data(), watched.size(), timeout_ms);
  if (ready == 0) return input::none;
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) term_hang_up();
    return input::woken;
  }
  if (watched[1].revents != 0) {
    std::array<char, 64> drained{};
    while (read(term_wake_fd(), drained.data(), drained.size()) > 0) {
    }
    return input::woken;
  }
  std::array<char, 256> buffer{};
  const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
  if (count > 0) {
    pending_bytes.append(buffer.data(), static_cast<size_t>(count));
    last_byte_ms = now_ms();
    return input::bytes;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN)) term_hang_up();
  return input::woken;
}

}  // namespace

term_input term_read_input(bool wait) {
  for (;;) {
    const kbd_decoded first = kbd_decode(pending_bytes, waited_ms());
    if (first.length > 0) {
      pending_bytes.erase(0, first.length);
      if (first.event.kind != kbd_event_kind::none) return {first.event};
      continue;
    }
    int timeout = 0;
    if (wait) timeout = pending_bytes.empty() ? -1 : std::max(1, kbd_escape_wait_ms - waited_ms());
    const input got = take_input(timeout);
    if (got == input::woken) return {{}, true};
    if (got == input::none && !wait) return {};
  }
}
