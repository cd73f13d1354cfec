// Score files: the student's name, four numbers and the 75 answers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drive/drive.h"
#include "records/file_tables.h"

// "%s%02d": prefix "se_act.x" and slot 7 give "se_act.x07"; slot 1 to 32.
std::string score_file_name(std::string_view prefix, int16_t slot);

// Read the management score file of a slot, or a test disk's score file,
// and return it: none when the file cannot be opened or is not a regular
// file. read_x and read_test_score read the same into score: present, or
// missing (score unchanged).
// A read error ends the program with fatal error 8 ("READ_X",
// "READ_TEST_SCORE"): a half-read record is never used. Each read starts
// from an empty record: answers the file does not fill are 0, characters
// past the 75 answers are not read, and the rest of a name line too long for
// name_line is skipped before the numbers.
//
// Slot numbers: read_x keeps slot_number exactly as the file holds it, so a
// load (write_x) copies the management file to the test disk byte for byte.
// read_test_score, the save command's read of a test disk, turns a
// slot_number other than 1 to 32 into 99 (roster_slot), so a save never
// takes a slot outside the roster from a damaged test disk; the save
// command can use slot_number as it stands after read_test_score.
std::optional<score_record> read_slot_score(std::string_view prefix, int16_t slot);
// read_as, when given, receives the identity of the test disk's file read,
// for its rewrite (rewrite_score).
std::optional<score_record> read_test_disk_score(std::string_view file_name,
                                                 drive_file_id* read_as = nullptr);
file_status read_x(std::string_view prefix, int16_t slot);
file_status read_test_score(std::string_view file_name, drive_file_id* read_as = nullptr);
// The slot a score file's slot number stands for: itself when 1 to 32, else 99
// (not yet in the roster).
int16_t roster_slot(int16_t slot_number);

// Write score: to the management file of current_slot and back to the test
// disk with current_slot as the slot number, or to the test disk unchanged.
// Each writer replaces its file only when all of it was written: fatal error
// 7 with its tag when the file cannot be opened, 8 when the write fails (the
// old file then stays whole). A name line held without its newline (cut at
// the reader's limit) is written with one, so the file keeps its layout.
// rewrite_score replaces only the file that replaces describes, the one the
// save read (or last wrote): false, with nothing written, when the name holds
// another file by now or none.
void write_score(std::string_view prefix);
[[nodiscard]] bool rewrite_score(std::string_view file_name, const drive_file_id& replaces);
void write_x(std::string_view file_name);
