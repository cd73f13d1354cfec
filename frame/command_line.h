// The command line of both programs: --help and --version (-h, -V), the
// program's own options that take a test number, with -o for the file their
// output goes to, and one line on standard error for any other argument.
// Every argument is checked before anything else is done.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// An option that takes the test number, "--csv 1" or "--csv=1". run gets the
// test number 0 (test #1) or 1 (test #2) and returns the exit status; what
// it hands write_output goes to standard output, or to the file of -o.
struct test_option {
  std::string_view name;
  int (*run)(int16_t test);
  // A page of markup, which is of no use poured into a terminal: what it
  // is ("the report page") and a file name to suggest ("class.html").
  // Without -o it is then not written to a terminal. Empty for a text.
  std::string_view page = {};
  std::string_view page_file = {};
};

// A flag that goes with one test option and changes what it does
// ("--report 1 --anonymous"): run takes the place of the option's own. It
// takes no value, stands before or after the option, and is a usage error
// without it.
struct option_flag {
  std::string_view name;
  std::string_view option;  // the name of the test option it goes with
  int (*run)(int16_t test);
};

struct command_line {
  std::string_view program_name;
  std::string_view usage;  // --help up to its keys, ended by a blank line
  std::string_view keys;   // the program's own keys, after the menu's and the grids'
  std::string_view files;  // --help after the keys, up to its list of settings
  std::span<const setting> settings;
  std::string_view closing;  // --help after the settings: the exit statuses
  std::span<const test_option> options;
  std::span<const option_flag> flags = {};  // none for most programs
};

// Exit status of a wrong argument or test number.
inline constexpr int exit_usage = 2;

// Writes an option's text to its output: standard output, or the file that
// -o names (written whole or not at all). 0, or exit_run_failed and a line
// on standard error when it could not be written.
int write_output(std::string_view program_name, std::string_view text);

// "listdel (english-management) 1.0.0": the program, its package and the
// package's version.
std::string version_text_of(const command_line& line);

// The --help text: the usage, "Keys:" with the keys of the menu and the
// grids and then the program's own, the files, "Settings (environment
// variables):" with each setting, and the closing part.
std::string help_text_of(const command_line& line);

// The option the argument comes nearest, "--csv" for "csv" or "--reprot"
// for "--report"; "" when none is near.
std::string_view nearest_option(const command_line& line, std::string_view argument);

// Handles the arguments after argv[0]. With none, or "exec" alone (as
// manage.exe starts the programs), it returns and the program starts on the
// terminal. Otherwise it checks them all first: any argument the program
// does not take, a missing or wrong value, is one line on standard error
// with status 2, and nothing else is done. Then it ends the process:
// --help and --version on standard output with status 0, a test option
// with the status it returns.
void take_command_line(const command_line& line, int argc, const char* const* argv);
