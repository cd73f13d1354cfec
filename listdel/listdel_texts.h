// listdel's own texts: its name in the lines outside the screen, the grid
// title suffixes and the title of a print run.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/file_tables.h"

// The program's name in messages of the command line, whatever argv[0] is.
inline constexpr std::string_view listdel_name = "listdel";

extern const per_test title_suffix;     // " - ENGLISH #1 ", " - ENGLISH #2 "
extern const per_test run_title_lines;  // first title line of a print run
extern const per_test run_underlines;   // its underline and a blank line

// The notices of the row below the page, of a student's name and a class's
// in UTF-8: "Deleted ADAMS, JANE from slot 1 of test #1 of Period 3"; and
// what a print run sent, "3 reports of test #1", "3 reports, 1 in progress,
// of test #1". With undo_key_name, what takes it back: "... of Period 3 -
// Ctrl-U: undo".
std::string deleted_notice(std::string_view name, int16_t slot, int16_t test,
                           std::string_view class_name, std::string_view undo_key_name = {});
// A delete whose score file stays, the cause first: "se_act.x01 cannot be
// removed: input/output error; ADAMS, JANE is not deleted from slot 1 of
// test #1 of Period 3".
std::string not_deleted_notice(std::string_view file, std::string_view cause,
                               std::string_view name, int16_t slot, int16_t test,
                               std::string_view class_name);
std::string printed_notice(int reports, int in_progress, int16_t test);
// A student a print run did not print: the name from the roster, in UTF-8,
// and whether the score file is not there (else it could not be read).
struct left_out_student {
  std::string name;
  bool missing = true;
};
// "not printed: CHEN, LI (score file missing)", the students joined by
// " and " (the last) and ", "; "" for none.
std::string not_printed_notice(std::span<const left_out_student> students);
// A delete that did not happen since its score file could not be kept in
// the trash: "se_act.x01 cannot be kept in the trash: no space left on
// device; ADAMS, JANE is not deleted from slot 1 of test #1 of Period 3".
std::string not_kept_notice(std::string_view file, std::string_view cause, std::string_view name,
                            int16_t slot, int16_t test, std::string_view class_name);
// What the undo key did: "Put back ADAMS, JANE in slot 1 of test #1 of
// Period 3", with the slot it had when that one is taken ("... in slot 5 of
// test #1 of Period 3: slot 1 is taken"), and the key again when another
// delete can be taken back.
std::string put_back_notice(std::string_view name, int16_t slot, int16_t kept_slot, int16_t test,
                            std::string_view class_name, std::string_view undo_key_name);
// A delete the undo key could not take back, and why: "The roster of test
// #1 is full: ADAMS, JANE stays in the trash (listdel --restore 42)".
std::string not_put_back_notice(std::string_view why, std::string_view name, uint32_t item);
inline constexpr std::string_view nothing_to_undo_notice = "Nothing to undo";
