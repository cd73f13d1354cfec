// The save command: takes the score file of a test disk onto the management
// disk, under the slot it already carries or else the lowest free slot.
#include <cstdint>

#include "records/answer_key.h"
#include "records/label_file.h"
#include "records/roster_file.h"
#include "records/score_file.h"
#include "records/tables.h"
#include "saveload/commands.h"
#include "saveload/tables.h"
#include "support/windows.h"

namespace {

// Asks for the disk that carries label_file until it is in the drive.
void wait_for_disk(std::string_view request, uint8_t request_attribute, std::string_view wrong,
                   std::string_view label_file) {
  for (;;) {
    show_message(request, request_attribute);
    if (read_label(label_file) == file_ok) return;
    show_message(wrong, attr_warning);
  }
}

}  // namespace

void save_score_file(int16_t test, roster_lines& roster) {
  read_file(roster, roster_files[test]);
  // The free slot is taken from the management disk's roster before any swap.
  current_slot = first_free_slot(roster);
  show_window(message_window);

  wait_for_disk(disk_message_text(insert_test_disk, test), attr_prompt,
                disk_message_text(wrong_test_disk, test), test_label_files[test]);
  // The retry reads whatever disk is in the drive; it does not ask again.
  while (read_test_score(test_score_files[test]) == file_missing) {
    show_message(disk_message_text(no_score_file, test), attr_warning);
  }

  // read_test_score gives 99 for any slot number outside 1 to 32, so a
  // damaged test disk never leads to a file or roster line outside the roster.
  const int16_t earlier_slot = score.slot_number;
  if (current_slot == 0 && earlier_slot == slot_unsaved) {
    // Nothing written; the test disk stays in the drive.
    show_message(roster_full_text, attr_warning);
  } else {
    // A disk saved before goes back to its own slot, whatever that line holds now.
    if (earlier_slot != slot_unsaved) current_slot = earlier_slot;
    rewrite_score(test_score_files[test]);

    wait_for_disk(management_disk_back_text, attr_prompt, wrong_management_disk_text,
                  management_label_file[test]);
    write_score(score_prefixes[test]);
    read_scores(answer_key_files[test]);
    write_file(roster, roster_files[test]);
  }

  close_window(message_window, 1);
  close_window(frame_window, 1);
}
