// The class name on the command line of both programs: --class-name prints
// the class of the MANAGEMENT disk in the drive, --class-name NAME names it,
// without the terminal.
#pragma once
#include <optional>
#include <string_view>

// Runs "--class-name [NAME]" of the program called program_name. Without a
// name it prints the class of the MANAGEMENT disk in the drive (the current
// folder) on standard output; with one it writes the name to the disk's
// class file through the drive's commit, under the disk's lock, waiting
// while another program holds it. The exit status: 0 done; 1 after a line
// on standard error when the drive holds no MANAGEMENT disk, the disk takes
// no lock or the file cannot be written; 2 for a name that cannot be a
// class's (empty, too long, a control character), which nothing is done for.
int run_class_name_option(std::string_view program_name, std::optional<std::string_view> name);
