// Putting an item of the trash back: a student into the roster of the
// management disk, or a test disk's score file onto its disk.
#pragma once
#include <cstdint>
#include <string>

#include "drive/trash.h"
#include "records/file_tables.h"

// What a restore did: the item is back and out of the trash; the roster of
// its test has no free slot; a file in the way could not be kept in the
// trash first (drive_error() says why); the item's copy could not be read
// (drive_error()); or the item is none of this disk's (no test or slot of
// a roster, or nothing to put back). Only restored changes anything.
enum class restoring { restored, roster_full, not_kept, copy_unreadable, not_this_disk };

struct restore_result {
  restoring outcome = restoring::not_this_disk;
  int16_t test = 0;       // 0 or 1
  int16_t slot = 0;       // where the student went
  std::string file_name;  // the file put back, or the one that could not be kept
  std::string name;       // the student's name (cp437), without the blanks after it
};

// Puts a kept student back on the management disk in the drive, whose lock
// the caller holds: into the slot the item had when that slot is free, else
// into the first free slot of its test. The roster is read again first; the
// score file (its slot line the new slot's, when that is another) and then
// the roster line go through the drive's commit, and the item leaves the
// trash only when both are on the disk. A file that stands at the score
// file's name with other bytes is kept in the trash first. A write that
// fails ends the program through fatal, as every writer's does (tag
// "RESTORE_X" for the score file, "WRITE_FILE" for the roster).
restore_result restore_student(const trash_item& item, roster_lines& roster);

// Puts a test disk's score file kept in its trash back on the disk in the
// drive (whose folder the caller keeps to), byte for byte; the score file
// that stands there now, when it holds other bytes, is kept in the trash
// first. A write that fails ends the program through fatal ("RESTORE_X").
restore_result restore_test_file(const trash_item& item);

// The bytes of a score file with its slot line (line 5) set to slot, as a
// writer writes it ("%02d"); the bytes as they are when they hold no such line.
std::string with_slot_line(std::string bytes, int16_t slot);
