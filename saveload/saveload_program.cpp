// saveload's description for the shared frame: what its screens show and
// the command routine the menu runs.
#include "saveload/saveload_program.h"

#include <array>
#include <string_view>

#include "saveload/commands.h"
#include "saveload/saveload_texts.h"

namespace {

// Each prompt is padded to 45 characters and ends in a line feed, so two of
// them written one after the other fill two rows.
constexpr std::array<std::string_view, 4> saveload_prompt_lines = {
    "                                             \n",
    " <ESC> EXIT :  <F1> HELP                     \n",
    // "Postion" is spelled so on purpose: the prompt is kept letter for letter.
    " <ESC> EXIT :  ARROW KEYS to Postion to NAME \n",
    " <ENTER> to Make SELECTION                   \n",
};

}  // namespace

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
