// The save command: takes the score file of a test disk onto the management
// disk, under the slot it already carries or else the lowest free slot.
#include "saveload/save.h"

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/disk_lock.h"
#include "console/windows.h"
#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "records/answer_key.h"
#include "records/file_tables.h"
#include "records/label_file.h"
#include "records/roster_file.h"
#include "records/score_file.h"
#include "saveload/saveload_texts.h"
#include "terminal/term_notice.h"

namespace {

// Shown when the roster on the disk put back has another student in the
// chosen slot by now; the test disk's next save then finds a free slot.
constexpr std::string_view not_saved_text = "ROSTER CHANGED: STUDENT NOT SAVED";
constexpr std::string_view save_again_text = "SAVE the TEST disk AGAIN";

// Asks for the disk that carries label_file until it is in the drive.
void wait_for_disk(std::string_view request, uint8_t request_attribute, std::string_view wrong,
                   std::string_view label_file) {
  for (;;) {
    show_message(request, request_attribute);
    if (read_label(label_file) == file_status::present) return;
    show_message(wrong, attr_warning);
  }
}

// Whether a roster slot can take the score record's student: it is empty, or
// it holds the same name. Another student's line is never written over.
bool slot_takes_student(const roster_lines& roster, int16_t slot) {
  const std::string_view line = up_to_zero(roster[static_cast<size_t>(slot)]);
  return line.starts_with('*') || name_field(line) == name_field(up_to_zero(score.name_line));
}

enum class filing { saved, roster_changed, not_locked };

// Files the score record under current_slot on the management disk in the
// drive, changing only that slot of the roster as it stands on the disk now
// (another program may have changed it since the command began, or this may
// be another class's disk). Nothing is written when that slot has another
// student by now, or when the disk's lock was not had (given up, or none
// to be had; the user has been told). Two programs take turns here under
// the disk's lock.
filing file_on_management_disk(int16_t test, roster_lines& roster) {
  drive_lock lock;
  if (!take_disk_lock(lock)) return filing::not_locked;
  read_file(roster, roster_files[test]);
  if (!slot_takes_student(roster, current_slot)) return filing::roster_changed;
  write_score(score_prefixes[test]);
  read_scores(answer_key_files[test]);
  write_file(roster, roster_files[test]);
  return filing::saved;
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
  while (read_test_score(test_score_files[test]) == file_status::missing) {
    show_message(disk_message_text(no_score_file, test), attr_warning);
  }

  // read_test_score gives 99 for any slot number outside 1 to 32, so a
  // damaged test disk never leads to a file or roster line outside the roster.
  // A disk saved before goes back to its own slot while that slot is empty or
  // holds this student; a slot that another student holds by now (the save
  // was broken off, or the student deleted, and the slot given to someone
  // else) makes it a first save.
  int16_t earlier_slot = score.slot_number;
  if (earlier_slot != slot_unsaved && !slot_takes_student(roster, earlier_slot))
    earlier_slot = slot_unsaved;
  if (current_slot == 0 && earlier_slot == slot_unsaved) {
    // Nothing written; the test disk stays in the drive.
    show_message(roster_full_text, attr_warning);
  } else {
    if (earlier_slot != slot_unsaved) current_slot = earlier_slot;
    rewrite_score(test_score_files[test]);

    wait_for_disk(management_disk_back_text, attr_prompt, wrong_management_disk_text,
                  management_label_file[test]);
    // A save that did not lock leaves the test disk carrying its slot: its
    // next save goes there again while that slot is free or its student's.
    const filing outcome = file_on_management_disk(test, roster);
    if (outcome == filing::roster_changed) {
      show_message_lines({{0, 4, not_saved_text, attr_warning},
                          {1, 4, save_again_text, attr_normal},
                          {3, 4, continue_prompt_text, attr_normal}});
    } else if (outcome == filing::saved) {
      term_notice_done(
          saved_notice(term_notice_text_of(up_to_zero(score.name_line)), current_slot, test));
    }
  }

  close_window(message_window, 1);
  close_window(frame_window, 1);
}
