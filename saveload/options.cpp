// saveload's command line: --help tells the keys, the disks and the settings;
// --trash and --restore work on the TEST disk's trash, --class-name on the
// MANAGEMENT disk's class.
#include "saveload/options.h"

#include <array>

#include "frame/class_name_option.h"
#include "frame/trash_options.h"
#include "records/file_tables.h"
#include "saveload/saveload_texts.h"

namespace {

// Describes the command line as data: blocks of help text, and two tables that tie an option to
// the function it runs. The three small functions add what is saveload's own, its name and the
// TEST disk's trash, and pass the work to the frame's routines. main hands the description to
// take_command_line before it starts the menu. The text of usage breaks off inside the option
// list, since the class name's rows come next and usage_rest goes on after them. The help is plain
// text, so a changed table entry needs its rows changed by hand.
constexpr std::string_view usage = R"(Usage: saveload
       saveload --trash [1|2]
       saveload --restore ID
       saveload --class-name [NAME]
       saveload -h | --help | -V | --version

Save & Load Files, of the English management programs for the ACT English
practice tests #1 and #2. Start it in the folder of the MANAGEMENT disk, on
a terminal of at least 80 x 25: it files the score file of a TEST disk into
the class roster (32 students per test), and sends a stored score file back
to a TEST disk and starts the test program there. manage.exe starts it with
no options.

Options:
  --trash [N]   list what the trash of the TEST disk in the drive keeps
                (the score files a load replaced), of test #N or all,
                newest first, one a line: the ID, the test, the slot, the
                name, the state and score, when (ISO 8601) and the command
                that took it away, tab-separated
  --restore ID  put item ID of the TEST disk's trash back as se_act.dat,
                byte for byte; the se_act.dat there goes to the trash
)";

// After the class name's rows, which both programs share.
constexpr std::string_view usage_rest = R"(  -h, --help    show this text and end
  -V, --version show the name and version and end
  --            the end of the options

Menu entries (type the letter, or move the X and press Enter):
  A, B          save the score file of a TEST #1 or #2 disk: put the test
                disk in when asked, then the MANAGEMENT disk back; a student
                saved before goes back to the same roster slot
  C, D          load a student's score file to a TEST #1 or #2 disk: pick
                the name, put the test disk in, and its test program starts;
                the se_act.dat it replaces goes to the test disk's trash
  E             the management system menu (manage.exe)

)";

// The keys of this program alone, after those of the menu and the grids.
constexpr std::string_view keys =
    R"(  Space             go on at a "<SPACE BAR> CONTINUE :  <ESC> EXIT" prompt,
                    after swapping the disk it asks for
  Escape            at the menu or at a prompt, end saveload; in the list of
                    names, back to the menu
  Ctrl-F4           put the next disk in the drive (also ESC [ 25 ~: F13 on
                    a VT220, Shift-F3 on the Linux console); no key press,
                    so a prompt still waits for Space
)";

// The file names are written out here and not taken from the tables the commands use, so a name
// changed there must be changed here too. NN is the slot in two digits: slot 4 of test #1 is
// se_act.x04.
constexpr std::string_view files =
    R"(Disks (the current folder is the drive; when it is a symlink, Ctrl-F4 puts
the next disk folder beside the one it points to in the drive; otherwise
swap a disk by mounting another medium there while saveload waits; a 26th
terminal row and the title name the disk in the drive):
  MANAGEMENT   emang.txt (its label); eng1.dat, eng2.dat (the rosters);
               se_act.xNN, se_ac2.xNN (the score file of roster slot NN);
               ae_act.dat, ae_ac2.dat (the answer keys); mang1.hlp (the
               help page of F1); manage.exe; class.txt (the class's name,
               when it is not the folder's)
  TEST #1      english1.txt (its label); se_act.dat (the student's score
               file); ae_mn1.exe (the test program)
  TEST #2      english2.txt; se_act.dat; ae_mn2.exe
  trash/       on each disk, what a command took away: NNNNNNNN.dat the
               file, NNNNNNNN.txt where it was (the MANAGEMENT disk's:
               listdel --trash)
)";

// Add each new setting of saveload here, one entry per environment variable,
// and to the ENVIRONMENT section of man/saveload.1.scd. PRN, listdel's
// printer, is listed for the teacher who looks for it here.
constexpr std::array<setting, 3> settings = {{
    no_color_setting,
    {"PRN", "not used: saveload prints nothing (listdel's printer)\n"},
    disks_setting,
}};

// These numbers are prose that no code reads. A handler that comes to return another status needs
// its row here changed with it.
constexpr std::string_view closing = R"(Exit status:
  0     --help, --version, --trash, --restore or --class-name done
  1     --trash or --restore failed: not a TEST disk, no such item, a
        file that cannot be read or written; --class-name failed: no
        MANAGEMENT disk in the folder, a disk that takes no lock,
        class.txt not writable
  2     a wrong argument, test number or ID, or a class name that cannot
        be one
  99    a fatal error, after the "ERROR :" lines and a line on standard
        error that tells the cause and what to do
  157   ended with Escape

See saveload(1) for more.
)";

// The trash of a TEST disk, and the options that work on it.
const trash_disk test_disk_trash = {saveload_name, "TEST disk", test_label_files};
// The table's function type has room for the test alone, so the disk is bound here. The number
// goes on unchanged, and the listing's result comes back as it is.
int list_test_disk_trash(int16_t test) {
  return list_trash(test_disk_trash, test);
}
// id must hold a value, since it is dereferenced without a test. The optional is there because
// both word options share one function type.
int restore_test_disk_item(std::optional<std::string_view> id) {
  return restore_to_test_disk(test_disk_trash, *id);
}
// Passes the optional on whole, so that --class-name without a NAME stays distinct from one given
// an empty name.
int class_name(std::optional<std::string_view> name) {
  return run_class_name_option(saveload_name, name);
}

// number_optional matches the [1|2] in the usage text. The array's size is written out: one entry
// more than it says does not compile, so raise it with each new option.
constexpr std::array<test_option, 1> options = {{
    {.name = "--trash", .run = list_test_disk_trash, .number_optional = true, .no_export = true},
}};

// The --restore entry gives, in order, the option, the wording for the word it needs, the check of
// that word and the function to run. The class name's entry is built by the frame from its handler
// alone.
constexpr std::array<word_option, 2> word_options = {{
    {"--restore", "an item ID of the trash (saveload --trash lists them)", is_trash_id,
     restore_test_disk_item},
    class_name_word_option(class_name),
}};

}  // namespace

// A const object at namespace scope is local to its file unless declared extern before, so main
// can link to this one only because options.h is included above. The initializers must keep the
// order of command_line's members.
const command_line saveload_command_line = {
    .program_name = saveload_name,
    .usage = usage,
    .usage_rest = usage_rest,
    .keys = keys,
    .files = files,
    .settings = settings,
    .closing = closing,
    .options = options,
    .word_options = word_options,
};
