// The command line of both programs: --help and --version (-h, -V), the
// program's own options, which take a test number, a word of their own or
// modifiers, with -o for the file an export goes to, and one line on
// standard error for any other argument. Every argument is checked before
// anything else is done.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drive/disks_swap.h"

// A setting of the program: an environment variable and what it does, in
// lines of at most 62 characters, each ended by '\n', that --help puts
// beside and below the name.
struct setting {
  std::string_view name;
  std::string_view text;
};

// The screen setting both programs share.
inline constexpr setting no_color_setting = {
    "NO_COLOR",
    "set and not empty: the screen in monochrome, as on a\n"
    "monochrome adapter\n"};

// The disk folders of the disk-swap key, both programs' setting.
inline constexpr setting disks_setting = {
    disks_variable,
    "the disk folders that Ctrl-F4 puts in the drive, in turn,\n"
    "separated by ':' (relative ones from the folder that holds the\n"
    "drive's symlink); unset: the folders beside the drive's with a\n"
    "label file\n"};

// What came with a test option beside its test number: the modifiers given
// (see option_modifier), each with its number (0 for a flag), in the order
// they were given; and for an export, the folders named after the option
// (the words that are no option), in their order.
class option_modifiers {
 public:
  bool has(std::string_view name) const;
  // The number given with the modifier; none when it was not given.
  std::optional<int16_t> number(std::string_view name) const;
  void add(std::string_view name, int16_t number);
  const std::vector<std::pair<std::string_view, int16_t>>& given() const { return given_; }
  void add_folder(std::string_view folder) { folders_.push_back(folder); }
  const std::vector<std::string_view>& folders() const { return folders_; }

 private:
  std::vector<std::pair<std::string_view, int16_t>> given_;
  std::vector<std::string_view> folders_;
};

// An option that takes the test number, "--csv 1" or "--csv=1". run gets the
// test number 0 (test #1) or 1 (test #2) and returns the exit status; what
// it hands write_output goes to standard output, or to the file of -o. An
// option that takes modifiers names them and has run_with in place of run,
// which gets those given too. An export takes folders after it ("--csv 1
// period3 period5"), which only run_with gets: an export has run_with. An
// option whose number may be left out ("--trash", "--trash 2") gets
// every_test without one; one that works on both tests at once
// ("--progress") takes no number, and gets every_test.
struct test_option {
  std::string_view name;
  int (*run)(int16_t test);
  int (*run_with)(int16_t test, const option_modifiers& given) = nullptr;
  std::span<const std::string_view> modifiers = {};
  bool number_optional = false;
  bool no_number = false;
  // A page of markup, which is of no use poured into a terminal: what it
  // is ("the report page") and a file name to suggest ("class.html").
  // Without -o it is then not written to a terminal. Empty for a text.
  std::string_view page = {};
  std::string_view page_file = {};
  // What it writes is no export but a listing (--trash): -o does not go
  // with it.
  bool no_export = false;
};
inline constexpr int16_t every_test = -1;

// An option that takes a word of its own, "--restore 12" or "--restore=12":
// valid tells a word it takes (what names it for the usage error), run gets
// it and returns the exit status. One whose word may be left out
// ("--class-name" alone prints the class, "--class-name NAME" writes it)
// takes the next argument only when that is no option, and its run gets
// none without one; with no valid, run checks the word itself. help is the
// option's rows in --help's table of options, after the usage, if any (one
// text for the programs that share the option). None writes an export, so
// -o goes with none.
struct word_option {
  std::string_view name;
  std::string_view what;  // "an item ID"
  bool (*valid)(std::string_view word) = nullptr;
  int (*run)(std::optional<std::string_view> word) = nullptr;
  bool word_optional = false;
  std::string_view help = {};
};

// A modifier of the test options that name it: a flag ("--report 1
// --anonymous"), or one that takes a whole number from lowest to highest
// ("--sheets 1 --slot 5", "--slot=5"), what_number saying what it is. It
// stands before or after its option, and is a usage error without one. A
// modifier that is an option's name too ("--progress --csv") is the
// modifier only after an option that takes it. Modifiers of one group
// change the same thing, so no two of them go together ("--csv and --json
// do not go together"). One that writes text in place of the option's page
// (--progress --csv) lifts the page's rule for a terminal.
struct option_modifier {
  std::string_view name;
  int16_t lowest = 0;
  int16_t highest = 0;  // lowest and highest 0: a flag, which takes no value
  std::string_view what_number = {};
  std::string_view group = {};
  bool writes_text = false;
};

struct command_line {
  std::string_view program_name;
  std::string_view usage;  // --help up to the word options' rows
  // --help after the word options' rows, up to its keys, ended by a blank line
  std::string_view usage_rest = {};
  std::string_view keys;   // the program's own keys, after the menu's and the grids'
  std::string_view files;  // --help after the keys, up to its list of settings
  std::span<const setting> settings;
  std::string_view closing;  // --help after the settings: the exit statuses
  std::span<const test_option> options;
  std::span<const option_modifier> modifiers = {};  // none for most programs
  std::span<const word_option> word_options = {};
};

// Exit status of a wrong argument, test number or word.
inline constexpr int exit_usage = 2;

// Writes an option's text to its output: standard output, or the file that
// -o names (written whole or not at all). 0, or exit_run_failed and a line
// on standard error when it could not be written.
int write_output(std::string_view program_name, std::string_view text);

// "listdel (english-management) 1.0.0": the program, its package and the
// package's version.
std::string version_text_of(const command_line& line);

// The --help text: the usage, the word options' rows and the rest of the
// usage, "Keys:" with the keys of the menu and the grids and then the program's
// own, the files, "Settings (environment variables):" with each setting,
// and the closing part.
std::string help_text_of(const command_line& line);

// The option the argument comes nearest, "--csv" for "csv" or "--reprot"
// for "--report"; "" when none is near.
std::string_view nearest_option(const command_line& line, std::string_view argument);

// Handles the arguments after argv[0]. With none, or "exec" alone (as
// manage.exe starts the programs), it returns and the program starts on the
// terminal. Otherwise it checks them all first: any argument the program
// does not take, a missing or wrong value, options or modifiers that do not
// go together, is one line on standard error with status 2, and nothing
// else is done. Then it ends the process: --help and --version on standard
// output with status 0, an option with the status it returns. One option
// at a time.
void take_command_line(const command_line& line, int argc, const char* const* argv);
