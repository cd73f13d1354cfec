// A program for the frame tests to run against: listdel's texts and grid
// layout, and a command routine that only closes window 0 as every command must.
#include <array>
#include <string_view>

#include "frame/program.h"
#include "support/windows.h"

namespace {

constexpr std::array<std::string_view, 5> stand_in_prompts = {
    "                                            \n",
    " <ESC> EXIT :  <F1> HELP                    \n",
    " <ESC> EXIT :  ARROW KEYS to Postion to NAME\n",
    " <ENTER> to Make SELECTION                  \n",
    " <ESC> EXIT :  <F9> PRINT                   \n",
};

}  // namespace

const program_texts this_program = {
    " ENGLISH MANAGEMENT FUNCTIONS - [List & Delete Students] ",
    "",
    {
        " [ ]A. List/Print Students in ENGLISH TEST #1 File",
        " [ ]B. List/Print Students in ENGLISH TEST #2 File",
        " [ ]C. Delete Student from ENGLISH TEST #1 File",
        " [ ]D. Delete Student from ENGLISH TEST #2 File",
        " [ ]E. MANAGEMENT SYSTEM MENU",
    },
    stand_in_prompts,
    "mang2.hlp",
    38,
};

void run_command(int16_t, help_lines&, roster_lines&) {
  close_window(0, 1);
}
