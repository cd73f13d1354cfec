// The disk-swap key: another program's write to the disk in the drive is
// let finish, under the hold the layer above makes, before the drive's
// symlink is re-pointed.
#include "terminal/term_swap.h"

#include <string>
#include <string_view>

#include "drive/disks_swap.h"
#include "keys/kbd.h"
#include "platform/text.h"
#include "terminal/term.h"
#include "terminal/term_notice.h"
#include "terminal/term_wait.h"

namespace {

constexpr int retry_ms = 50;
constexpr std::string_view waiting_text =
    "Another program is writing this disk: Ctrl-F4 waits for it   Esc: no swap";

term_swap_hold_maker make_hold = nullptr;

// Waits until the hold is no longer busy; false when Escape gave the swap up.
bool wait_for_writer(term_swap_hold& hold, std::deque<uint16_t>& keys_for_program) {
  if (!hold.busy()) return true;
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
  } while (hold.busy());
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

void term_swap_set_hold(term_swap_hold_maker make) {
  make_hold = make;
}

// The hold is kept through the swap itself, and let go after it.
void term_swap_disk(std::deque<uint16_t>& keys_for_program) {
  const std::unique_ptr<term_swap_hold> hold = make_hold != nullptr ? make_hold() : nullptr;
  if (hold && !wait_for_writer(*hold, keys_for_program)) return;
  term_notice_done(swap_failure(disks_swap_next()));
}
