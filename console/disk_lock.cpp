// The commands' side of the disk's lock: the wait for another program,
// given up with Escape, and the message of a disk that takes no lock.
#include "console/disk_lock.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "console/windows.h"
#include "keys/kbd.h"
#include "terminal/term_keys.h"
#include "terminal/term_notice.h"
#include "terminal/term_swap.h"

namespace {

// Often enough that the command goes on as soon as the other program is
// done, and seldom enough to cost nothing while it waits.
constexpr int retry_ms = 50;

constexpr std::string_view busy_text = "ANOTHER PROGRAM is WRITING this DISK";
constexpr std::string_view busy_prompt_text = "PLEASE WAIT  :  <ESC> GIVE UP";
constexpr std::string_view busy_notice =
    "Another program is writing this disk: waiting for it   Esc: give up";
constexpr std::string_view no_lock_text = "CANNOT LOCK the MANAGEMENT disk";
constexpr std::string_view nothing_written_text = "NOTHING WRITTEN";

// Tries the lock again until it is no longer busy or Escape is pressed;
// busy when the user gave up. The row's line is set again at each turn: a
// disk-swap key that waited meanwhile has ended its own.
drive_lock_state wait_while_busy(drive_lock& lock) {
  put_message_lines({{0, 4, busy_text, attr_prompt}, {3, 4, busy_prompt_text, attr_normal}});
  drive_lock_state state = drive_lock_state::busy;
  while (state == drive_lock_state::busy) {
    term_notice_wait(busy_notice);
    if (kbd_char(term_wait_key_for(retry_ms)) == kbd_char(kbd_escape)) break;
    state = lock.try_lock();
  }
  term_notice_wait("");
  return state;
}

// The swap's hold is the disk's lock, held through the swap. A disk that
// takes no lock at all has no writer to wait for.
class swap_hold final : public term_swap_hold {
 public:
  bool busy() override { return lock_.try_lock() == drive_lock_state::busy; }

 private:
  drive_lock lock_;
};

std::unique_ptr<term_swap_hold> make_swap_hold() {
  return std::make_unique<swap_hold>();
}

}  // namespace

bool take_disk_lock(drive_lock& lock) {
  drive_lock_state state = lock.try_lock();
  if (state == drive_lock_state::busy || state == drive_lock_state::unavailable) {
    const bool shown_here = window_table[message_window].active == 0;
    if (shown_here) show_window(message_window);
    if (state == drive_lock_state::busy) state = wait_while_busy(lock);
    if (state == drive_lock_state::unavailable) {
      show_message_lines({{0, 4, no_lock_text, attr_warning},
                          {1, 4, nothing_written_text, attr_normal},
                          {3, 4, continue_prompt_text, attr_normal}});
    }
    if (shown_here) close_window(message_window, 1);
  }
  return state == drive_lock_state::held || state == drive_lock_state::no_disk;
}

void guard_disk_swaps() {
  term_swap_set_hold(make_swap_hold);
}
