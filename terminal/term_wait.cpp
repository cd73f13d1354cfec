// The terminal's input waited for until a time is up: poll on the terminal
// and the handlers' wake-up, then the input's own decoding.
#include "terminal/term_wait.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "terminal/term.h"
#include "terminal/term_input.h"
#include "terminal/term_signals.h"

namespace {

using steady = std::chrono::steady_clock;

// Waits up to ms for bytes from the terminal or a wake-up, taking none: the
// key input reads them.
void wait_for_input(int ms) {
  std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {term_wake_fd(), POLLIN, 0}}};
  ::poll(watched.data(), watched.size(), ms);
}

}  // namespace

// A sequence cut short at the end of the bytes read is finished by the key
// input once its time is up; this wait comes back to it within ms.
kbd_event term_next_event_within(int ms) {
  const steady::time_point end = steady::now() + std::chrono::milliseconds(ms);
  for (;;) {
    term_redraw_after_wake();
    const term_input in = term_read_input(false);
    if (in.event.kind != kbd_event_kind::none) return in.event;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - steady::now()).count();
    if (left <= 0) return {};
    if (!in.woken) wait_for_input(static_cast<int>(std::max<long long>(1, left)));
  }
}
