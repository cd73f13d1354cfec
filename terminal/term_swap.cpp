// The disk-swap key: another program's write to the disk in the drive is
// let finish before the drive's symlink is re-pointed.
#include "terminal/term_swap.h"

#include <string>
#include <string_view>

#include "drive/disks_swap.h"
#include "drive/drive_lock.h"
#include "keys/kbd.h"
#include "platform/text.h"
#include "terminal/term.h"
#include "terminal/term_notice.h"
#include "terminal/term_wait.h"

namespace {

constexpr int retry_ms = 50;
constexpr std::string_view waiting_text =
    "Another program is writing this disk: Ctrl-F4 waits for it   Esc: no swap";

// Waits until lock is no longer busy; false when Escape gave the swap up.
bool wait_for_writer(drive_lock& lock, std::deque<uint16_t>& keys_for_program) {
  if (lock.try_lock() != drive_lock_state::busy) return true;
  term_notice_wait(waiting_text);
  bool go_on = true;
  do {
    term_show();
    const kbd_event event = term_next_event_within(retry_ms);
    if (event.kind == kbd_event_kind::key) {
      if (kbd_char(event.word) == kbd_char(kbd_escape)) {
        go_on = false;
        break;
      }
      keys_for_program.push_back(event.word);
    }
  } while (lock.try_lock() == drive_lock_state::busy);
  term_notice_wait("");
  return go_on;
}

// What the row below the page says of a swap that put no disk in; "" when
// the row says enough (the next disk, or that disks are swapped by hand).
std::string swap_failure(const disks_swap_result& swap) {
  switch (swap.outcome) {
    case disks_swap::swapped:
    case disks_swap::not_a_link:
      return {};
    case disks_swap::link_unreadable:
      return text_join({"Disk not swapped: the drive's link cannot be read: ",
                        system_words(swap.error, words_place::after_colon)});
    case disks_swap::no_other_disk:
      return "Disk not swapped: there is no other disk";
    case disks_swap::link_unchanged:
      return text_join({"Disk not swapped: the drive's link cannot be changed: ",
                        system_words(swap.error, words_place::after_colon)});
  }
  return {};
}

}  // namespace

// The lock is held through the swap itself, and let go after it. A disk
// that takes no lock at all has no writer to wait for.
void term_swap_disk(std::deque<uint16_t>& keys_for_program) {
  drive_lock lock;
  if (!wait_for_writer(lock, keys_for_program)) return;
  term_notice_done(swap_failure(disks_swap_next()));
}
