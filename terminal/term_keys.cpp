// The keyboard the programs read: the terminal's keys through the decoder,
// the disk-swap key turned into a swap, and fed keys ahead of them.
#include "terminal/term_keys.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include "keys/kbd_decode.h"
#include "terminal/term.h"
#include "terminal/term_input.h"
#include "terminal/term_status.h"
#include "terminal/term_swap.h"
#include "terminal/term_wait.h"

namespace {

// Keys that come before the terminal's: those fed by unit tests, a key of
// the terminal that term_key_waiting has looked at, and keys that came while
// the disk-swap key waited.
std::deque<uint16_t> fed_keys;

uint16_t take_fed_key() {
  const uint16_t key = fed_keys.front();
  fed_keys.pop_front();
  return key;
}

// The disk-swap key puts the next disk in the drive and shows at once what
// is in it; the waiting program sees no key, as with a real disk swap.
void swap_disk() {
  term_status_key_came();
  term_swap_disk(fed_keys);
  term_show();
}

// The next key of the terminal, the disk-swap key dealt with on the way;
// without wait, 0 when no key is waiting (no key's word is 0).
// A resize or a continue that woke the wait is served before it goes on.
uint16_t next_terminal_key(bool wait) {
  if (!term_is_open()) return 0;
  for (;;) {
    term_redraw_after_wake();
    const term_input in = term_read_input(wait);
    if (in.event.kind == kbd_event_kind::key) {
      term_status_key_came();
      return in.event.word;
    }
    if (in.event.kind == kbd_event_kind::disk_swap) {
      swap_disk();
      if (!fed_keys.empty()) return take_fed_key();
    } else if (!wait) {
      return 0;
    }
  }
}

}  // namespace

// Fed keys first; then the terminal's. Events that are not keys are dealt
// with below this and never reach the program.
uint16_t term_wait_key() {
  term_show();
  if (!fed_keys.empty()) return take_fed_key();
  if (!term_is_open()) {
    std::fputs("keyboard script ran out\n", stderr);
    std::abort();
  }
  return next_terminal_key(true);
}

// Without a terminal (unit tests), the time passes with no key.
uint16_t term_wait_key_for(int ms) {
  term_show();
  if (!fed_keys.empty()) return take_fed_key();
  if (!term_is_open()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return 0;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    const kbd_event event =
        term_next_event_within(static_cast<int>(std::max<long>(0, left.count())));
    if (event.kind == kbd_event_kind::key) {
      term_status_key_came();
      return event.word;
    }
    if (event.kind != kbd_event_kind::disk_swap) return 0;
    swap_disk();
    if (!fed_keys.empty()) return take_fed_key();
  }
}

// A key taken here goes to the front: any keys queued behind it came later.
bool term_key_waiting() {
  if (!fed_keys.empty()) return true;
  const uint16_t key = next_terminal_key(false);
  if (key == 0) return false;
  fed_keys.push_front(key);
  return true;
}

void term_feed_keys(std::initializer_list<uint16_t> keys) {
  fed_keys.insert(fed_keys.end(), keys);
}

void term_clear_fed_keys() {
  fed_keys.clear();
}
