// The trash's command-line options of both programs, run without the
// terminal: what the trash of the disk in the drive holds, and one item put
// back from it.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The disk whose trash a program's options work on.
struct trash_disk {
  std::string_view program;                  // "listdel", first in each line on standard error
  std::string_view disk;                     // "MANAGEMENT disk", "TEST disk"
  std::span<const std::string_view> labels;  // its label files: any of them marks it
};

// --trash [N]: the items of the trash, newest first, those of test N (0 or
// 1) or, with every_test, all; one line each on standard output, the fields
// separated by tabs: the ID, the test, the slot, the name, the state and
// the score as the roster line showed them, when, and the command that took
// it away (texts of the disk in UTF-8, every byte by its glyph). 0, or 1
// with a line on standard error when the disk in the drive is not the
// program's or its trash cannot be read.
int list_trash(const trash_disk& disk, int16_t test);

// --restore ID on the management disk: the student back in the roster
// (restore_student) under the disk's lock, waited for while another program
// writes the disk. 0 with a line on standard output that says where the
// student went; 1 with a line on standard error that names the file and
// the cause when nothing could be put back.
int restore_to_roster(const trash_disk& disk, std::string_view id);
// --restore ID on a test disk: its score file back (restore_test_file), in
// the folder of the disk in the drive. Exit statuses as above.
int restore_to_test_disk(const trash_disk& disk, std::string_view id);

// Whether a word is an item ID ("42"), as --restore takes it.
bool is_trash_id(std::string_view word);
