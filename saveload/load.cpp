// The load command: sends a student's stored score file back to a test disk
// as se_act.dat and starts that test's program there.
#include "saveload/load.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "drive/class_name.h"
#include "drive/drive.h"
#include "drive/drive_folder.h"
#include "frame/roster_grid.h"
#include "frame/trash_keep.h"
#include "platform/text.h"
#include "process/exec.h"
#include "records/file_tables.h"
#include "records/label_file.h"
#include "records/roster_file.h"
#include "records/score_file.h"
#include "saveload/saveload_texts.h"
#include "terminal/term_notice.h"

namespace {

constexpr std::string_view student_not_loaded_text = "STUDENT NOT LOADED";

bool any_slot_used() {
  return std::any_of(slot_used.begin(), slot_used.end(), [](int16_t used) { return used != 0; });
}

// Lets the user pick a student whose management score file can be read into
// score: the slot 1 to 32, or 0 on Escape. Window 9 is shown on a pick.
int16_t pick_student(int16_t test, const roster_lines& roster) {
  for (;;) {
    show_names_grid(roster);
    const std::optional<int16_t> picked = select_name();
    if (!picked) return 0;
    const auto slot = static_cast<int16_t>(*picked + 1);
    const file_status result = read_x(score_prefixes[test], slot);
    show_window(message_window);
    if (result != file_status::missing) return slot;
    show_message(student_unreadable_text, attr_warning);
    close_window(message_window, 1);
  }
}

// The request for the test disk, with the student's name, and the wait for Space.
void request_test_disk(int16_t test) {
  const std::string request = disk_message_text(insert_test_disk, test);
  // The name line, drawn as typed, keeps its newline, which only moves the
  // window's cursor.
  show_message_lines({{0, 4, request, attr_prompt},
                      {2, 4, student_label_text, attr_normal},
                      {2, 13, up_to_zero(score.name_line), attr_prompt, true},
                      {4, 4, continue_prompt_text, attr_normal}});
}

// Says in window 9 that the test program did not start, and why, and that
// the test disk, which holds the student's score file now, is in the drive;
// then the same on the row below the page, once the menu is back.
void tell_not_started(int16_t test, std::string_view class_name, const exec_failure& failure) {
  const std::string program = std::string(cannot_start_text) + std::string(test_programs[test]);
  std::string cause = text_upper(exec_cause_text(failure));
  cause.resize(std::min<size_t>(cause.size(), 40));  // what fits the window from column 4
  const std::string still_in = disk_message_text(disk_still_in, test);
  show_window(message_window);
  show_message_lines({{0, 4, program, attr_warning},
                      {1, 4, cause, attr_warning},
                      {2, 4, still_in, attr_normal},
                      {3, 4, continue_prompt_text, attr_normal}});
  close_window(message_window, 1);
  term_notice_done(not_started_notice(term_notice_text_of(up_to_zero(score.name_line)), class_name,
                                      test, exec_cause_text(failure)));
}

// Says in window 9 and on the row below the page that the test disk held a
// test that is not on the roster, which its trash keeps now; Space goes on
// to the test program.
void tell_unsaved_kept(const kept_file& kept) {
  show_window(message_window);
  show_message_lines({{0, 4, unsaved_test_text, attr_warning},
                      {1, 4, kept.name, attr_prompt, true},
                      {2, 4, kept_in_trash_text, attr_normal},
                      {3, 4, continue_prompt_text, attr_normal}});
  close_window(message_window, 1);
}

}  // namespace

void load_score_file(int16_t test, roster_lines& roster) {
  read_file(roster, roster_files[test]);
  if (!any_slot_used()) {
    show_window(message_window);
    show_message(no_students_text, attr_warning);
    close_window(message_window, 1);
    close_window(frame_window, 1);
    return;
  }

  if (pick_student(test, roster) == 0) {
    close_window(frame_window, 1);
    return;
  }
  // The class of the management disk, before the test disk takes its place.
  const std::string class_name = class_name_of(drive_path());

  for (;;) {
    request_test_disk(test);
    if (read_label(test_label_files[test]) == file_status::present) break;
    show_message(disk_message_text(wrong_test_disk, test), attr_warning);
  }
  const std::string_view file_name = test_score_files[test];
  kept_file kept;
  {
    // Kept to one folder, which is swept of what a killed writer left
    // there. The score file the load replaces goes to the disk's trash
    // first; on a write-protected disk the writer fails as it always has.
    const drive_folder test_disk;
    kept = keep_test_disk_file(file_name, test, roster);
    if (kept.may_go_on()) {
      write_x(file_name);
      drop_if_unchanged(kept, file_name);
    }
  }
  if (!kept.may_go_on()) {
    const std::string cause = tell_not_kept(file_name, student_not_loaded_text);
    term_notice_done(not_kept_notice(file_name, cause,
                                     term_notice_text_of(up_to_zero(score.name_line)), class_name,
                                     test));
    close_window(message_window, 1);
    close_window(frame_window, 1);
    return;
  }
  close_window(message_window, 1);
  if (kept.outcome == keeping::kept && !kept.on_roster) {
    term_notice_done(unsaved_kept_notice(term_notice_text_of(kept.name)));
    tell_unsaved_kept(kept);
  }

  // Returns only when the test program could not be started; the test disk
  // keeps the new se_act.dat, from which the student can start it by hand.
  tell_not_started(test, class_name, exec_program(test_programs[test]));
  close_window(frame_window, 1);
}
