// listdel's own texts: its description for the shared frame, the grid
// title suffixes and the title of a print run.
#include "listdel/tables.h"

#include "frame/program.h"
#include "listdel/commands.h"

namespace {

inline constexpr int prompt_width = 44;

// Each prompt is padded to the width and ended by a line feed, so that two
// prompts written one after the other fill two consecutive rows.
constexpr std::array<std::string_view, 5> listdel_prompts = {
    "                                            \n",
    " <ESC> EXIT :  <F1> HELP                    \n",
    " <ESC> EXIT :  ARROW KEYS to Postion to NAME\n",
    " <ENTER> to Make SELECTION                  \n",
    " <ESC> EXIT :  <F9> PRINT                   \n",
};

constexpr bool prompts_padded() {
  for (std::string_view line : listdel_prompts) {
    if (line.size() != prompt_width + 1 || line.back() != '\n') return false;
  }
  return true;
}
static_assert(prompts_padded());

}  // namespace

const program listdel_program = {
    .name = listdel_name,
    .window0_title = " ENGLISH MANAGEMENT FUNCTIONS - [List & Delete Students] ",
    .window1_title = "",
    .menu_lines =
        {
            " [ ]A. List/Print Students in ENGLISH TEST #1 File",
            " [ ]B. List/Print Students in ENGLISH TEST #2 File",
            " [ ]C. Delete Student from ENGLISH TEST #1 File",
            " [ ]D. Delete Student from ENGLISH TEST #2 File",
            " [ ]E. MANAGEMENT SYSTEM MENU",
        },
    .prompt_lines = listdel_prompts,
    .help_file = "mang2.hlp",
    .grid = {.header = "    NAMES                                 NAMES", .right_marker_col = 38},
    .run_command = run_command,
};

const per_test title_suffix = {" - ENGLISH #1 ", " - ENGLISH #2 "};

const per_test run_title_lines = {
    "   ACT ENGLISH TEST #1 SCORES\n",
    "   ACT ENGLISH TEST # 2 SCORES\n",
};

const per_test run_underlines = {
    "   ==========================\n\n",
    "   ===========================\n\n",
};
