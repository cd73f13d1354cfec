// The keyboard the programs read: the terminal's keys through the decoder,
// the disk-swap key turned into a swap, and fed keys ahead of them.
#include "terminal/term_keys.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "drive/disks.h"
#include "keys/kbd_decode.h"
#include "terminal/term.h"
#include "terminal/term_input.h"
#include "terminal/term_notice.h"
#include "terminal/term_status.h"

namespace {

// Keys that come before the terminal's: those fed by unit tests, and a key
// of the terminal that term_key_waiting has looked at.
std::deque<uint16_t> fed_keys;

// What the row below the page says of a swap that put no disk in; "" when
// the row says enough (the next disk, or that disks are swapped by hand).
std::string swap_failure(const disks_swap_result& swap) {
  switch (swap.outcome) {
    case disks_swap::swapped:
    case disks_swap::not_a_link:
      return {};
    case disks_swap::link_unreadable:
      return std::string("Disk not swapped: the drive's link cannot be read: ") +
             std::strerror(swap.error);
    case disks_swap::no_other_disk:
      return "Disk not swapped: there is no other disk";
    case disks_swap::link_unchanged:
      return std::string("Disk not swapped: the drive's link cannot be changed: ") +
             std::strerror(swap.error);
  }
  return {};
}

// The disk-swap key puts the next disk in the drive and shows at once what
// is in it, or why none went in; the waiting program sees no key, as with a
// real disk swap.
void swap_disk() {
  term_status_key_came();
  term_notice_done(swap_failure(disks_swap_next()));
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
  if (!fed_keys.empty()) {
    const uint16_t key = fed_keys.front();
    fed_keys.pop_front();
    return key;
  }
  if (!term_is_open()) {
    std::fputs("keyboard script ran out\n", stderr);
    std::abort();
  }
  return next_terminal_key(true);
}

bool term_key_waiting() {
  if (!fed_keys.empty()) return true;
  const uint16_t key = next_terminal_key(false);
  if (key == 0) return false;
  fed_keys.push_back(key);
  return true;
}

void term_feed_keys(std::initializer_list<uint16_t> keys) {
  fed_keys.insert(fed_keys.end(), keys);
}

void term_clear_fed_keys() {
  fed_keys.clear();
}
