// A class read off the disk in the drive with the print run's readers.
#include "listdel/class_reader.h"

#include <cassert>
#include <string_view>

#include "drive/class_name.h"
#include "drive/drive.h"
#include "records/answer_key.h"
#include "records/file_fault.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

constexpr std::string_view read_x_tag = "READ_X";

}  // namespace

class_record read_class(int16_t test) {
  // The number indexes the roster, answer key and score prefix tables below, so it must be in
  // range before the first read.
  assert(test >= 0 && test < test_count);
  class_record read;
  read.test = test;
  read.folder = drive_path();
  read.class_name = class_name_of(read.folder);
  read.roster = read_roster(roster_files[test]);
  read.key = read_answer_key(answer_key_files[test]);
  for (int16_t slot = 1; slot <= slot_total; ++slot) {
    if (!read.roster.in_use(slot)) continue;
    slot_record student{slot, read_slot_score(score_prefixes[test], slot)};
    // An empty score alone does not tell an absent file from one that failed to open. The call
    // takes no argument, so keep it right after the read it asks about.
    if (!student.score && !open_found_no_file())
      fatal_file(file_fault::not_opened, read_x_tag, score_file_name(score_prefixes[test], slot));
    // A student without a score file is added too, with score empty.
    read.students.push_back(std::move(student));
  }
  return read;
}
