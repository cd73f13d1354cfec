// The terminal's key input: bytes read from standard input as they come,
// all that is waiting at each read, and the key stream's events taken from
// them.
#include "terminal/term_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "keys/kbd_stream.h"
#include "terminal/term_signals.h"

namespace {

kbd_stream stream;

// What one read takes at most: a long paste comes in several, each dropped
// before the next.
constexpr int largest_read = 64 * 1024;
constexpr int smallest_read = 256;
std::vector<char> read_buffer;

int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Reads what the terminal has sent, all of it when the kernel says how much
// there is, and feeds it to the stream. A terminal that has gone ends the
// process as a hangup does.
bool read_waiting() {
  int waiting = 0;
  if (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0) waiting = 0;
  read_buffer.resize(static_cast<size_t>(std::clamp(waiting, smallest_read, largest_read)));
  const ssize_t count = read(STDIN_FILENO, read_buffer.data(), read_buffer.size());
  if (count > 0) {
    kbd_stream_feed(stream, {read_buffer.data(), static_cast<size_t>(count)}, now_ms());
    return true;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN)) term_hang_up();
  return false;
}

enum class input { bytes, none, woken };

// Waits up to timeout_ms (-1: for ever, 0: not at all) for bytes from the
// terminal and feeds them to the stream; woken when a signal or a handler's
// wake-up ended the wait.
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
  return read_waiting() ? input::bytes : input::woken;
}

}  // namespace

void term_input_set_paste_markers(std::string_view start, std::string_view end) {
  kbd_stream_set_paste_markers(stream, start, end);
}

// An unfinished key whose time is up is taken as it stands only after one
// more look for input, without waiting, has found none.
term_input term_read_input(bool wait) {
  bool nothing_waiting = false;
  for (;;) {
    const kbd_stream_step step = kbd_stream_take(stream, now_ms(), nothing_waiting);
    if (step.event.kind != kbd_event_kind::none) return {step.event};
    const bool time_up = step.wait_ms == 0;
    const input got = take_input(wait ? step.wait_ms : 0);
    if (got == input::woken) return {{}, true};
    if (got == input::bytes) {
      nothing_waiting = false;
      continue;
    }
    // Nothing came in the time there was: an unfinished key whose time is
    // up now goes as it stands.
    if (!wait && !time_up) return {};
    nothing_waiting = true;
  }
}
