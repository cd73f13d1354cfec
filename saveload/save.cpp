// The save command: takes the score file of a test disk onto the management
// disk, under the slot it already carries or else the lowest free slot.
#include "saveload/save.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/disk_lock.h"
#include "console/windows.h"
#include "drive/class_name.h"
#include "drive/drive.h"
#include "drive/drive_folder.h"
#include "drive/drive_lock.h"
#include "frame/trash_keep.h"
#include "platform/cp437.h"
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
// Shown when the management disk put back is another class's, before the
// name of each class.
constexpr std::string_view disk_of_text = "This is the MANAGEMENT disk of ";
constexpr std::string_view another_disk_of_text = "This is ANOTHER MANAGEMENT disk of ";
constexpr std::string_view put_back_text = "Put back the disk of ";

// The management disk a save started on: its folder, and its class.
struct management_disk {
  std::optional<drive_folder_id> folder;
  std::string class_name;
  bool operator==(const management_disk&) const = default;
};

management_disk management_disk_in_drive() {
  return {drive_folder_now(), class_name_of(drive_path())};
}

// Where a sentence of window 9 that ends with a class's name puts the name,
// which it writes from column 4: after the sentence on its row where it
// fits there, else at the start of the row below, where a whole name
// (class_name_limit characters) fits.
struct name_place {
  int16_t row;
  int16_t col;
};
name_place place_of_name(int16_t row, std::string_view sentence, std::string_view name) {
  const window& w = window_table[message_window];
  const auto room = static_cast<size_t>(w.right - w.left - 1 - 4);
  if (sentence.size() + name.size() <= room)
    return {row, static_cast<int16_t>(4 + sentence.size())};
  return {static_cast<int16_t>(row + 1), 4};
}

// Says that the management disk in the drive is another class's than the
// one the save started on, names both, and waits for Space (Escape ends
// the program). Two disks whose classes share a name are told by "ANOTHER".
void tell_other_class(const management_disk& in_drive, const management_disk& started_on) {
  const std::string here = cp437_from_utf8(in_drive.class_name);
  const std::string back = cp437_from_utf8(started_on.class_name);
  const std::string_view first = here == back ? another_disk_of_text : disk_of_text;
  const name_place here_at = place_of_name(0, first, here);
  const auto back_row = static_cast<int16_t>(here_at.row + 1);
  const name_place back_at = place_of_name(back_row, put_back_text, back);
  const auto prompt_row = static_cast<int16_t>(std::max(3, back_at.row + 1));
  show_message_lines({{0, 4, first, attr_warning},
                      {here_at.row, here_at.col, here, attr_warning, true},
                      {back_row, 4, put_back_text, attr_prompt},
                      {back_at.row, back_at.col, back, attr_prompt, true},
                      {prompt_row, 4, continue_prompt_text, attr_normal}});
}

// Asks for the management disk back until the one the save started on is in
// the drive: a disk without the label is no management disk, and another
// class's is named, beside the class to put back; Space looks again. So
// nothing of this save is written on another class's disk.
void put_back_disk_started_on(const management_disk& started_on) {
  show_message(management_disk_back_text, attr_prompt);
  for (;;) {
    if (read_label(management_label_file[0]) == file_status::missing) {
      show_message(wrong_management_disk_text, attr_warning);
      show_message(management_disk_back_text, attr_prompt);
      continue;
    }
    const management_disk in_drive = management_disk_in_drive();
    if (in_drive == started_on) return;
    tell_other_class(in_drive, started_on);
  }
}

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

enum class filing { saved, roster_changed, taken_by_namesake, not_kept, not_locked, other_disk };

// Files the score record under current_slot on the management disk in the
// drive, changing only that slot of the roster as it stands on the disk now
// (another program may have changed it since the command began, or this may
// be another class's disk). Nothing is written when that slot holds another
// student by now: one of another name, or, in a slot that was empty when
// the save chose it (into_free_slot), anyone at all, a namesake filed there
// meanwhile too; nor when the disk's lock was not had (given up, or none to
// be had; the user has been told), nor when the disk locked is not the one
// the save started on (swapped since it was checked). Two programs take
// turns here under the disk's lock. A score file that the save replaces (an
// earlier attempt of the student, or any file left in the slot) is kept in
// the disk's trash first, with the slot's roster line; when it cannot be
// kept, nothing is written either.
filing file_on_management_disk(int16_t test, roster_lines& roster, bool into_free_slot,
                               const management_disk& started_on) {
  drive_lock lock;
  if (!take_disk_lock(lock)) return filing::not_locked;
  if (management_disk_in_drive() != started_on) return filing::other_disk;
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
void take_slot_back(int16_t test, const drive_file_id& written, const management_disk& started_on) {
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
  put_back_disk_started_on(started_on);
}

// Files the student, whose slot the test disk carries now (its file there
// is written), on the management disk the save started on, and says how
// that went.
void file_student(int16_t test, roster_lines& roster, bool into_free_slot,
                  const drive_file_id& written, const management_disk& started_on) {
  filing filed = filing::other_disk;
  while (filed == filing::other_disk) {
    put_back_disk_started_on(started_on);
    filed = file_on_management_disk(test, roster, into_free_slot, started_on);
  }
  // A save that did not lock leaves the test disk carrying its slot: its
  // next save goes there again while that slot is free or its student's.
  switch (filed) {
    case filing::not_locked:
    case filing::other_disk:
      return;
    case filing::not_kept: {
      const std::string file_name = score_file_name(score_prefixes[test], current_slot);
      const std::string cause = tell_not_kept(file_name, student_not_saved_text);
      term_notice_done(not_kept_notice(file_name, cause,
                                       term_notice_text_of(up_to_zero(score.name_line)),
                                       started_on.class_name));
      return;
    }
    case filing::taken_by_namesake:
      take_slot_back(test, written, started_on);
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
                                test, started_on.class_name));
}

}  // namespace

void save_score_file(int16_t test, roster_lines& roster) {
  read_file(roster, roster_files[test]);
  // The disk the student is filed on at the end, whatever is put back then.
  const management_disk started_on = management_disk_in_drive();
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
      file_student(test, roster, into_free_slot, written, started_on);
    } else {
      show_message_lines({{0, 4, file_changed_text, attr_warning},
                          {1, 4, save_again_text, attr_normal},
                          {3, 4, continue_prompt_text, attr_normal}});
    }
  }

  close_window(message_window, 1);
  close_window(frame_window, 1);
}
