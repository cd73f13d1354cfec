// saveload's texts: what the shared frame shows for it, and its messages.
#include "saveload/tables.h"

#include <array>

#include "frame/program.h"
#include "records/tables.h"
#include "saveload/commands.h"

namespace {

// Each prompt is padded to 45 characters and ends in a line feed, so two of
// them written one after the other fill two rows.
constexpr std::array<std::string_view, 4> saveload_prompt_lines = {
    "                                             \n",
    " <ESC> EXIT :  <F1> HELP                     \n",
    " <ESC> EXIT :  ARROW KEYS to Postion to NAME \n",
    " <ENTER> to Make SELECTION                   \n",
};

}  // namespace

// A line's place in menu_lines is the choice number run_command gets, so moving or adding an entry
// means changing the choice constants there. Entry D is choice 3, which loads test 3 - 2 = 1.
const program saveload_program = {
    .name = saveload_name,
    .window0_title = " ENGLISH MANAGEMENT FUNCTIONS - [Save & Load Files] ",
    .window1_title = " STUDENTS ",
    .menu_lines =
        {
            " [ ]A. Save ENGLISH Test 1 Score File to MANAGEMENT DISK",
            " [ ]B. Save ENGLISH Test 2 Score File to MANAGEMENT DISK",
            " [ ]C. Load ENGLISH Test 1 Score File to TEST DISK #1",
            " [ ]D. Load ENGLISH Test 2 Score File to TEST DISK #2",
            " [ ]E. MANAGEMENT SYSTEM MENU",
        },
    .prompt_lines = saveload_prompt_lines,
    .help_file = "mang1.hlp",
    .grid = {.header = "         NAMES                                    NAMES",
             .right_marker_col = 41},
    .run_command = run_command,
};

// The pieces have no blank where they meet the disk name, since each name in disk_names brings one
// at both ends.
const disk_message insert_test_disk = {"Place ACT", "disk in drive"};
const disk_message wrong_test_disk = {"NOT a ACT", "disk"};
const disk_message no_score_file = {"ERROR reading ACT", "disk"};

// Shown only when no slot is free and the test disk has no earlier slot to go back to; a student
// who still holds a slot can be saved to a full roster.
const std::string_view roster_full_text = "DATABASE FULL";
const std::string_view management_disk_back_text = "Place MANAGEMENT disk back in drive ";
const std::string_view wrong_management_disk_text = "NOT a MANAGEMENT disk";
const std::string_view no_students_text = "NO STUDENTS on FILE";
const std::string_view student_unreadable_text = "ERROR reading STUDENT file";
// Nine characters long: request_test_disk writes it at column 4 and the name at column 13, so a
// longer label would run into the name.
const std::string_view student_label_text = "STUDENT: ";

// test indexes disk_names without a check, so it has to be 0 or 1.
std::string disk_message_text(const disk_message& message, int16_t test) {
  std::string text(message.beginning);
  text += disk_names[test];
  text += message.ending;
  return text;
}
