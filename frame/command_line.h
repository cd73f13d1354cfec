// The command line of both programs: --help and --version, the program's own
// options that take a test number, and a usage error for any other argument
// that begins with "-". Other arguments are ignored, as they always were.
#pragma once
#include <cstdint>
#include <optional>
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
// test number 0 (test #1) or 1 (test #2) and returns the exit status.
struct test_option {
  std::string_view name;
  int (*run)(int16_t test);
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

// An option whose value may be left out: "--class-name NAME" (the next
// argument, unless it begins with "-"), "--class-name=NAME", or
// "--class-name" alone. help is what --help says of it, after the usage;
// run gets the value, none without one, and returns the exit status.
struct text_option {
  std::string_view name;
  std::string_view help;
  int (*run)(std::optional<std::string_view> value);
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
  std::span<const text_option> text_options = {};
};

// Exit status of a wrong option or test number.
inline constexpr int exit_usage = 2;

// Writes an option's text to standard output: 0, or exit_run_failed (and a
// line on standard error) when it could not be written.
int write_output(std::string_view program_name, std::string_view text);

// "listdel (english-management) 1.0.0": the program, its package and the
// package's version.
std::string version_text_of(const command_line& line);

// The --help text: the usage and what the text options say of themselves,
// "Keys:" with the keys of the menu and the grids and then the program's
// own, the files, "Settings (environment variables):" with each setting,
// and the closing part.
std::string help_text_of(const command_line& line);

// Handles the arguments after argv[0]. With none that begins with "-" it
// returns and the program starts on the terminal; otherwise it runs the
// option and ends the process: --help and --version on standard output with
// status 0, a test option with the status it returns, anything else the
// usage on standard error with status 2.
void take_command_line(const command_line& line, int argc, const char* const* argv);
