// The class name on the command line of both programs: --class-name prints
// the class of the MANAGEMENT disk in the drive, --class-name NAME names it,
// without the terminal.
#pragma once
#include <optional>
#include <string_view>

#include "frame/command_line.h"

// Its rows in --help's table of options, after the usage.
inline constexpr std::string_view class_name_help =
    "  --class-name [NAME]\n"
    "                the class of the MANAGEMENT disk in the current folder:\n"
    "                alone, show its name (the first line of class.txt on the\n"
    "                disk, or else the name of the disk's folder); with NAME,\n"
    "                name the class NAME (at most 40 characters, no control\n"
    "                characters), in class.txt, written under the disk's lock;\n"
    "                the row below the page, the title and the notices name it\n";

// Runs "--class-name [NAME]" of the program called program_name. Without a
// name it prints the class of the MANAGEMENT disk in the drive (the current
// folder) on standard output; with one it writes the name to the disk's
// class file through the drive's commit, under the disk's lock, waiting
// while another program holds it. The exit status: 0 done; 1 after a line
// on standard error when the drive holds no MANAGEMENT disk, the disk takes
// no lock or the file cannot be written; 2 for a name that cannot be a
// class's (empty, too long, a control character), which nothing is done for.
int run_class_name_option(std::string_view program_name, std::optional<std::string_view> name);

// The option's entry in a program's table of options with a word; run calls
// run_class_name_option with the program's name.
constexpr word_option class_name_word_option(int (*run)(std::optional<std::string_view> name)) {
  return {.name = "--class-name",
          .what = "a class name",
          .run = run,
          .word_optional = true,
          .help = class_name_help};
}
