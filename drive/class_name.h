// The name of a class: what the class file of its MANAGEMENT disk says, or
// else the name of the disk's folder. One teacher keeps a disk per class,
// and this is how the programs tell the disks, and their classes, apart.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "drive/drive.h"

// The class file, a DOS text file whose first line names the class.
inline constexpr std::string_view class_file_name = "class.txt";
// The longest class name shown, in characters.
inline constexpr std::size_t class_name_limit = 40;

// The class of the management disk in the folder at path: the first line of
// its class file (in any case, and a regular file: a link there is none) as
// class_name_shown gives it; without one, or when that line shows nothing,
// the folder's own name as the file system has it: the name of the folder
// a link leads to, never the link's own ("" when a link on the way cannot
// be read).
std::string class_name_of(const std::string& folder);

// The same, and what it was read from, so that a caller that keeps the name
// can tell whether the class file has changed since (the folder's name
// changes only with the folder, which its caller looks at).
struct class_naming {
  std::string name;
  std::string file;                      // the class file's path; "" for the folder's name
  std::optional<drive_file_id> read_as;  // the class file as read
};
class_naming class_naming_of(const std::string& folder);
// Whether the class file that naming was read from is still the file read,
// unchanged (true for a name that is the folder's).
bool class_naming_holds(const class_naming& naming);

// A class name read off a disk as the programs show it, in UTF-8: text that
// is no UTF-8 taken as code page 437 (a file written on DOS); the control
// characters (C0, DEL, C1), the direction controls and a byte-order mark
// left out, so that no name acts on the terminal or reorders a line; the
// blanks at either end left out; at most class_name_limit characters.
std::string class_name_shown(std::string_view text);
// " of Period 3", the class after what is of it ("MANAGEMENT disk of Period
// 3", "slot 4 of test #1 of Period 3"); "" for a class without a name.
std::string of_class(std::string_view class_name);

// Why name cannot be written as a class name, "" when it can: it is empty
// (or blanks), longer than class_name_limit characters, holds a control
// character or a direction control, or is no UTF-8. The blanks at either
// end do not count; they are not written.
std::string class_name_fault(std::string_view name);
// name without the blanks at either end.
std::string_view class_name_trimmed(std::string_view name);
