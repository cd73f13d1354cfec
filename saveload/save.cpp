// The save command: takes the score file of a test disk onto the management
// disk, under the slot it already carries or else the lowest free slot.
#include "saveload/save.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/disk_lock.h"
#include "console/windows.h"
#include "drive/drive.h"
#include "drive/drive_folder.h"
#include "drive/drive_lock.h"
#include "frame/trash_keep.h"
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
constexpr std::string_view student_not_saved_text = "STUDENT NOT SAVED";
// Shown when the test disk's score file is no longer the one read: another
// file has come in its place, which must not get this student's record.
constexpr std::string_view file_changed_text = "SCORE FILE CHANGED: STUDENT NOT SAVED";
// The request for the test disk again, to take its slot back, and what is
// shown when the disk put in holds another score file than the one this
// save wrote there.
constexpr std::string_view slot_back_text = "TO TAKE ITS SLOT BACK";
constexpr std::string_view not_this_disk_text = "NOT the TEST disk JUST SAVED";

// Asks for the disk that carries label_file until it is in the drive.
void wait_for_disk(std::string_view request, uint8_t request_attribute, std::string_view wrong,
                   std::string_view label_file) {
  for (;;) {
    show_message(request, request_attribute);
    if (read_label(label_file) == file_status::present) return;
    show_message(wrong, attr_warning);
  }
}

bool slot_is_free(const roster_lines& roster, int16_t slot) {
  return roster[static_cast<size_t>(slot)][0] == '*';
}

// Whether a roster slot can take the score record's student: it is empty, or
// it holds the same name. Another student's line is never written over.
bool slot_takes_student(const roster_lines& roster, int16_t slot) {
  return slot_is_free(roster, slot) || name_field(up_to_zero(roster[static_cast<size_t>(slot)])) ==
                                           roster_name_field(up_to_zero(score.name_line));
}

// Reads the test disk's score file into score, and keeps disk on the folder
// it was read from, for its rewrite; the identity of the file read.
drive_file_id read_test_disk(int16_t test, std::optional<drive_folder>& disk) {
  drive_file_id read_as;
  for (;;) {
    disk.emplace();
    if (read_test_score(test_score_files[test], &read_as) == file_status::present) return read_as;
    disk.reset();
    // The retry reads whatever disk is in the drive; it does not ask again.
    show_message(disk_message_text(no_score_file, test), attr_warning);
  }
}

enum class filing { saved, roster_changed, taken_by_namesake, not_kept, not_locked };

// Files the score record under current_slot on the management disk in the
// drive, changing only that slot of the roster as it stands on the disk now
// (another program may have changed it since the command began, or this may
// be another class's disk). Nothing is written when that slot holds another
// student by now: one of another name, or, in a slot that was empty when
// the save chose it (into_free_slot), anyone at all, a namesake filed there
// meanwhile too; nor when the disk's lock was not had (given up, or none to
// be had; the user has been told). Two programs take turns here under the
// disk's lock. A score file that the save replaces (an earlier attempt of
// the student, or any file left in the slot) is kept in the disk's trash
// first, with the slot's roster line; when it cannot be kept, nothing is
// written either.
filing file_on_management_disk(int16_t test, roster_lines& roster, bool into_free_slot) {
  drive_lock lock;
  if (!take_disk_lock(lock)) return filing::not_locked;
  read_file(roster, roster_files[test]);
  if (!slot_takes_student(roster, current_slot)) return filing::roster_changed;
  if (into_free_slot && !slot_is_free(roster, current_slot)) return filing::taken_by_namesake;
  const std::string file_name = score_file_name(score_prefixes[test], current_slot);
  const std::string_view line = slot_is_free(roster, current_slot)
                                    ? ""
                                    : up_to_zero(roster[static_cast<size_t>(current_slot)]);
  // On a write-protected disk the score file's writer fails as it always has.
  kept_file kept = keep_replaced_file(file_name, test, current_slot, line, kept_by_save);
  if (!kept.may_go_on()) return filing::not_kept;
  write_score(score_prefixes[test]);
  drop_if_unchanged(kept, file_name);
  read_scores(answer_key_files[test]);
  write_file(roster, roster_files[test]);
  return filing::saved;
}

// A namesake holds the slot the test disk carries now: asks for the disk
// again and takes the slot back from it (99), in the file this save wrote
// (written) and no other, so that its next save goes to a free slot and
// never over the namesake. Then the management disk goes back in the drive.
void take_slot_back(int16_t test, const drive_file_id& written) {
  current_slot = slot_unsaved;
  for (;;) {
    show_message_lines({{0, 4, not_saved_text, attr_warning},
                        {1, 4, disk_message_text(insert_test_disk, test), attr_prompt},
                        {2, 4, slot_back_text, attr_normal},
                        {3, 4, continue_prompt_text, attr_normal}});
    if (read_label(test_label_files[test]) == file_status::missing) {
      show_message(disk_message_text(wrong_test_disk, test), attr_warning);
      continue;
    }
    {
      const drive_folder disk;
      if (rewrite_score(test_score_files[test], written)) break;
    }
    show_message(not_this_disk_text, attr_warning);
  }
  wait_for_disk(management_disk_back_text, attr_prompt, wrong_management_disk_text,
                management_label_file[test]);
}

// Files the student, whose slot the test disk carries now (its file there
// is written), and says how that went.
void file_student(int16_t test, roster_lines& roster, bool into_free_slot,
                  const drive_file_id& written) {
  wait_for_disk(management_disk_back_text, attr_prompt, wrong_management_disk_text,
                management_label_file[test]);
  // A save that did not lock leaves the test disk carrying its slot: its
  // next save goes there again while that slot is free or its student's.
  switch (file_on_management_disk(test, roster, into_free_slot)) {
    case filing::not_locked:
      return;
    case filing::not_kept: {
      const std::string file_name = score_file_name(score_prefixes[test], current_slot);
      const std::string cause = tell_not_kept(file_name, student_not_saved_text);
      term_notice_done(
          not_kept_notice(file_name, cause, term_notice_text_of(up_to_zero(score.name_line))));
      return;
    }
    case filing::taken_by_namesake:
      take_slot_back(test, written);
      [[fallthrough]];
    case filing::roster_changed:
      show_message_lines({{0, 4, not_saved_text, attr_warning},
                          {1, 4, save_again_text, attr_normal},
                          {3, 4, continue_prompt_text, attr_normal}});
      return;
    case filing::saved:
      break;
  }
  const std::string_view name_line = up_to_zero(score.name_line);
  term_notice_done(saved_notice(term_notice_text_of(name_line),
                                term_notice_text_of(roster_name_field(name_line)), current_slot,
                                test));
}

}  // namespace

void save_score_file(int16_t test, roster_lines& roster) {
  read_file(roster, roster_files[test]);
  // The free slot is taken from the management disk's roster before any swap.
  current_slot = first_free_slot(roster);
  show_window(message_window);

  wait_for_disk(disk_message_text(insert_test_disk, test), attr_prompt,
                disk_message_text(wrong_test_disk, test), test_label_files[test]);
  // The read and the rewrite keep to one folder, so that a disk swapped in
  // between never gets this student's record.
  std::optional<drive_folder> test_disk;
  const drive_file_id read_as = read_test_disk(test, test_disk);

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
    test_disk.reset();
    show_message(roster_full_text, attr_warning);
  } else {
    if (earlier_slot != slot_unsaved) current_slot = earlier_slot;
    const bool into_free_slot = slot_is_free(roster, current_slot);
    const bool recorded = rewrite_score(test_score_files[test], read_as);
    const drive_file_id written =
        drive_file_id_now(test_score_files[test]).value_or(drive_file_id{});
    test_disk.reset();
    if (recorded) {
      file_student(test, roster, into_free_slot, written);
    } else {
      show_message_lines({{0, 4, file_changed_text, attr_warning},
                          {1, 4, save_again_text, attr_normal},
                          {3, 4, continue_prompt_text, attr_normal}});
    }
  }

  close_window(message_window, 1);
  close_window(frame_window, 1);
}
