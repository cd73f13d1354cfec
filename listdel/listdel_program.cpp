// listdel's description for the shared frame: what its screens show and
// the command routine the menu runs.
#include "listdel/listdel_program.h"

#include <array>
#include <string_view>

#include "listdel/commands.h"
#include "listdel/listdel_texts.h"
#include "listdel/undo.h"

namespace {

inline constexpr int prompt_width = 44;

// Each prompt is padded to the width and ended by a line feed, so that two
// prompts written one after the other fill two consecutive rows.
constexpr std::array<std::string_view, 5> listdel_prompts = {
    "                                            \n",
    " <ESC> EXIT :  <F1> HELP                    \n",
    // "Postion" is spelled so on purpose: the prompt is kept letter for letter.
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
    .menu_key = undo_at_menu,
};
