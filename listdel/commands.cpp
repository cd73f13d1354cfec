// listdel's commands: List/Print shows a test's students and prints every
// report and the class average on F9; Delete removes students one by one.
#include "listdel/commands.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "console/console.h"
#include "console/disk_lock.h"
#include "console/printer_check.h"
#include "console/windows.h"
#include "drive/class_name.h"
#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "drive/trash.h"
#include "frame/program.h"
#include "frame/roster_grid.h"
#include "frame/trash_keep.h"
#include "listdel/listdel_texts.h"
#include "listdel/reports.h"
#include "listdel/undo.h"
#include "platform/text.h"
#include "printer/prn.h"
#include "records/answer_key.h"
#include "records/file_tables.h"
#include "records/roster_file.h"
#include "records/score_file.h"
#include "terminal/term_notice.h"

namespace {

inline constexpr int16_t first_delete_choice = 2;

bool any_slot_used() {
  for (int16_t flag : slot_used) {
    if (flag != 0) return true;
  }
  return false;
}

// Reads the test's roster; false (after the notice) when it holds no student.
bool roster_has_students(int16_t test, roster_lines& roster) {
  read_file(roster, roster_files[test]);
  if (any_slot_used()) return true;
  no_students_notice();
  return false;
}

// The entry of a student who has not finished the test: the name line and
// the rule that closes a report.
void print_in_progress() {
  print_student_line();
  prn_write("    Test in Progress \n");
  print_closing_rule();
}

// One print run, once the printer has taken the check: the title, each used
// slot in order, and the class average when any report was printed. With a
// page per student, each entry after the first and the class average start
// on a new page. A printout that lost bytes is reported at the end, and so
// are the students left out for want of their score file, whom the list
// still shows as finished.
void print_run(int16_t test, const roster_lines& roster) {
  const bool page_per_entry = prn_page_per_student();
  bool first_entry = true;
  int in_progress = 0;
  std::vector<left_out_student> left_out;
  const auto start_entry = [&] {
    if (page_per_entry && !first_entry) prn_write("\f");
    first_entry = false;
  };
  prn_write("\n\n\n");
  prn_write(run_title_lines[test]);
  prn_write(run_underlines[test]);
  for (int16_t slot = 1; slot <= slot_total; ++slot) {
    if (slot_used[slot - 1] == 0) continue;
    if (read_x(score_prefixes[test], slot) == file_status::missing) {
      left_out.push_back(
          {term_notice_text_of(name_field(up_to_zero(roster[static_cast<size_t>(slot)]))),
           drive_error() == ENOENT});
      continue;
    }
    start_entry();
    if (status_finished(score.status)) {
      print_student_report();
      count_reported_student();
    } else {
      print_in_progress();
      ++in_progress;
    }
  }
  if (reported_students() > 0) {
    start_entry();
    print_class_average();
  }
  const bool whole = prn_end_job();
  print_run_notice(printed_notice(reported_students(), in_progress, test), whole,
                   not_printed_notice(left_out));
  if (!whole) printout_incomplete_notice();
}

// Shows the test's students and prints them all on F9; Escape goes back.
void list_print(int16_t test, roster_lines& roster) {
  if (!roster_has_students(test, roster)) return;
  show_list_grid(roster, title_suffix[test]);
  for (;;) {
    if (print_prompt() == print_answer::escape) return;
    read_scores(answer_key_files[test]);
    reset_class_totals();
    show_window(message_window);
    window_xy(message_window, 1, 14);
    window_puts(message_window, "P R I N T I N G", attr_printing);
    if (printer_ready() == 0) break;
    close_window(message_window, 1);
  }
  print_run(test, roster);
  close_window(message_window, 1);
}

// Shown when the picked slot no longer holds the picked student on the disk.
constexpr std::string_view not_deleted_text = "ROSTER CHANGED: STUDENT NOT DELETED";
constexpr std::string_view cannot_remove_text = "CANNOT REMOVE ";
constexpr std::string_view student_kept_text = "STUDENT NOT DELETED";

enum class deletion { deleted, roster_changed, not_removed, not_kept, not_locked };
// What a delete leaves for the user: the item that keeps the student, and
// why the score file stayed (an errno) when its removal failed.
struct delete_done {
  uint32_t item = 0;
  int removal_error = 0;
};

// Empties a slot of the roster as it stands on the disk now and removes the
// slot's score file, once both are kept in the disk's trash (item says
// which item). Nothing changes when another program has emptied the slot
// or given it to someone else since the grid was drawn (roster is then the
// disk's roster, for the next grid), when the disk's lock was not had
// (given up, or none to be had; the user has been told), or when the trash
// could not keep them. A score file that stays (the disk failed its
// removal) keeps its line too: the roster is written back as it was, so
// that no line lacks its file and no file its line, and the item goes
// again. Two programs take turns here under the disk's lock.
deletion delete_student(int16_t test, roster_lines& roster, int16_t slot, delete_done& done) {
  const auto at = static_cast<size_t>(slot);
  const std::string picked = name_field(up_to_zero(roster[at]));
  drive_lock lock;
  if (!take_disk_lock(lock)) return deletion::not_locked;
  read_file(roster, roster_files[test]);
  const std::string_view now = up_to_zero(roster[at]);
  if (now.starts_with('*') || name_field(now) != picked) return deletion::roster_changed;
  const roster_line line = roster[at];
  // On a write-protected disk the roster's writer fails as it always has.
  const kept_file kept = keep_deleted_student(test, slot, up_to_zero(line));
  if (!kept.may_go_on()) return deletion::not_kept;
  done.item = kept.id;
  write_file(roster, roster_files[test], slot);
  if (delete_x(score_prefixes[test], slot)) return deletion::deleted;
  done.removal_error = drive_error();
  roster[at] = line;
  slot_used[at - 1] = 1;
  write_roster_file(roster, roster_files[test]);
  trash_remove(kept.id);
  return deletion::not_removed;
}

// Says in window 9 and on the row below the page that the student stays,
// since the trash could not keep the score file, and why.
void tell_student_not_kept(int16_t test, int16_t slot, std::string_view name,
                           std::string_view class_name) {
  const std::string file = score_file_name(score_prefixes[test], slot);
  show_window(message_window);
  const std::string cause = tell_not_kept(file, student_kept_text);
  close_window(message_window, 1);
  term_notice_done(not_kept_notice(file, cause, name, slot, test, class_name));
}

// Says in window 9 and on the row below the page that the student stays,
// since the disk did not remove the score file, and why.
void tell_not_removed(int16_t test, int16_t slot, std::string_view name,
                      std::string_view class_name, int error) {
  const std::string file = score_file_name(score_prefixes[test], slot);
  const std::string cause = system_words(error);
  std::string shown_cause = text_upper(cause);
  shown_cause.resize(std::min<size_t>(shown_cause.size(), 40));  // what fits from column 4
  show_window(message_window);
  show_message_lines({{0, 4, std::string(cannot_remove_text) + file, attr_warning},
                      {1, 4, shown_cause, attr_warning},
                      {2, 4, student_kept_text, attr_normal},
                      {3, 4, continue_prompt_text, attr_normal}});
  close_window(message_window, 1);
  term_notice_done(not_deleted_notice(file, cause, name, slot, test, class_name));
}

// Removes the students the user picks until Escape or until none is left;
// the undo key takes the last delete back and draws the grid again.
void delete_students(int16_t test, roster_lines& roster) {
  if (!roster_has_students(test, roster)) return;
  for (;;) {
    if (show_delete_grid(roster, title_suffix[test]) == 0) return;
    const std::optional<int16_t> picked = select_name(undo_key);
    if (!picked) return;
    if (*picked == select_own_key) {
      undo_last_delete(roster);
      continue;
    }
    const auto slot = static_cast<int16_t>(*picked + 1);
    const std::string name =
        term_notice_text_of(name_field(up_to_zero(roster[static_cast<size_t>(slot)])));
    // The class of the disk that the delete is about to lock and write.
    const std::string class_name = class_name_of(drive_path());
    delete_done done;
    switch (delete_student(test, roster, slot, done)) {
      case deletion::roster_changed:
        show_window(message_window);
        show_message(not_deleted_text, attr_warning);
        close_window(message_window, 1);
        break;
      case deletion::not_removed:
        tell_not_removed(test, slot, name, class_name, done.removal_error);
        break;
      case deletion::not_kept:
        tell_student_not_kept(test, slot, name, class_name);
        break;
      case deletion::deleted:
        undo_remember(done.item, test, slot, name);
        term_notice_done(deleted_notice(name, slot, test, class_name, undo_key_name));
        break;
      case deletion::not_locked:
        break;
    }
  }
}

}  // namespace

// A file that is not there (or is no file: a folder, a symlink) is gone
// as far as the disk's data go.
bool delete_x(std::string_view prefix, int16_t slot) {
  return drive_remove(score_file_name(prefix, slot)) || drive_error() == ENOENT;
}

// The notice for a roster without students; Space goes on, Escape ends.
void no_students_notice() {
  show_window(message_window);
  show_message_lines(
      {{0, 11, "NO STUDENTS on FILE", attr_warning}, {3, 4, continue_prompt_text, attr_normal}});
  close_window(message_window, 1);
}

// The command of a menu choice: 0 and 1 list and print test #1 or #2, 2 and
// 3 delete from them; any other choice only ends the pass. The deletes of
// the command before are in the trash, out of the undo key's reach.
void run_command(int16_t choice, help_lines& /*help_text*/, roster_lines& roster) {
  undo_forget();
  if (choice == 0 || choice == 1) {
    list_print(choice, roster);
  } else if (choice == 2 || choice == 3) {
    delete_students(static_cast<int16_t>(choice - first_delete_choice), roster);
  }
  close_window(frame_window, 1);
}
