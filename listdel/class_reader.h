// Reading a class off the disk in the drive: the roster, the answer key and
// the score file of each used slot of a test, as values that the figures of
// the exports are worked out from (listdel/statistics).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/file_tables.h"

// A used roster slot as read: its score file, none when it is not there.
struct slot_record {
  int16_t slot = 0;
  std::optional<score_record> score;
};

// One test of one class as read.
struct class_record {
  int16_t test = 0;
  std::string folder;  // the drive's path as it was read: the management disk's folder
  std::string class_name;  // the class of that disk, as class_name_of gives it
  roster_record roster;
  answer_key_record key;
  std::vector<slot_record> students;  // each used slot, in slot order
};

// Reads the roster, the answer key and each used slot's score file of test
// (0 or 1) on the drive with the print run's readers. Only a score file
// that is not there is missing: one that is there and cannot be opened
// would leave the student out of every figure unseen, so it ends the
// program through fatal, naming the file and the cause, as a missing
// roster or answer key and a read error do. Each call reads afresh, so
// reading two tests, or the same one again, is calling it again.
class_record read_class(int16_t test);
