// saveload's command line: --help tells the keys, the disks and the settings.
#include "saveload/options.h"

#include <array>

#include "saveload/saveload_texts.h"

namespace {

constexpr std::string_view usage = R"(Usage: saveload
       saveload -h | --help | -V | --version

Save & Load Files, of the English management programs for the ACT English
practice tests #1 and #2. Start it in the folder of the MANAGEMENT disk, on
a terminal of at least 80 x 25: it files the score file of a TEST disk into
the class roster (32 students per test), and sends a stored score file back
to a TEST disk and starts the test program there. manage.exe starts it with
no options.

Options:
  -h, --help    show this text and end
  -V, --version show the name and version and end

Menu entries (type the letter, or move the X and press Enter):
  A, B          save the score file of a TEST #1 or #2 disk: put the test
                disk in when asked, then the MANAGEMENT disk back; a student
                saved before goes back to the same roster slot
  C, D          load a student's score file to a TEST #1 or #2 disk: pick
                the name, put the test disk in, and its test program starts
  E             the management system menu (manage.exe)

)";

// The keys of this program alone, after those of the menu and the grids.
constexpr std::string_view keys = R"(  Space             go on at a "<SPACE BAR> CONTINUE :  <ESC> EXIT" prompt,
                    after swapping the disk it asks for
  Escape            at the menu or at a prompt, end saveload; in the list of
                    names, back to the menu
  Ctrl-F4           put the next disk in the drive (also ESC [ 25 ~: F13 on
                    a VT220, Shift-F3 on the Linux console); no key press,
                    so a prompt still waits for Space
)";

constexpr std::string_view files = R"(Disks (the current folder is the drive; when it is a symlink, Ctrl-F4 puts
the next disk folder beside the one it points to in the drive; otherwise
swap a disk by mounting another medium there while saveload waits; a 26th
terminal row and the title name the disk in the drive):
  MANAGEMENT   emang.txt (its label); eng1.dat, eng2.dat (the rosters);
               se_act.xNN, se_ac2.xNN (the score file of roster slot NN);
               ae_act.dat, ae_ac2.dat (the answer keys); mang1.hlp (the
               help page of F1); manage.exe
  TEST #1      english1.txt (its label); se_act.dat (the student's score
               file); ae_mn1.exe (the test program)
  TEST #2      english2.txt; se_act.dat; ae_mn2.exe
)";

// Add each new setting of saveload here, one entry per environment variable,
// and to the ENVIRONMENT section of man/saveload.1.scd. PRN, listdel's
// printer, is listed for the teacher who looks for it here.
constexpr std::array<setting, 3> settings = {{
    no_color_setting,
    {"PRN", "not used: saveload prints nothing (listdel's printer)\n"},
    disks_setting,
}};

constexpr std::string_view closing = R"(Exit status:
  0     --help or --version done
  2     a wrong argument
  99    a fatal error, after the "ERROR :" lines and a line on standard
        error that tells the cause and what to do
  157   ended with Escape

See saveload(1) for more.
)";

}  // namespace

const command_line saveload_command_line = {
    .program_name = saveload_name,
    .usage = usage,
    .keys = keys,
    .files = files,
    .settings = settings,
    .closing = closing,
    .options = {},
};
