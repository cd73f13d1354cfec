// What a command keeps in the trash of its disk before it takes a score
// file away: the file's bytes, and the test, the slot, the roster line and
// the name that put the student back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/file_tables.h"

// The commands that take files away, as an item of the trash names them.
inline constexpr std::string_view kept_by_delete = "delete";
inline constexpr std::string_view kept_by_save = "save";
inline constexpr std::string_view kept_by_load = "load";
inline constexpr std::string_view kept_by_restore = "restore";

// What a keep did: the item is in the trash; there was no file to keep; the
// disk is write-protected, so the command's writer fails as it always has
// and nothing is taken away; or the item could not be kept (drive_error()
// says why), and the command must take nothing away.
enum class keeping { kept, nothing_to_keep, write_protected, failed };

struct kept_file {
  keeping outcome = keeping::nothing_to_keep;
  uint32_t id = 0;        // the item, when kept
  std::string bytes;      // the file's bytes, when there was one
  std::string name;       // the student's name (cp437), without the blanks after it
  int16_t slot = 0;       // the slot the file carries (99: not saved), or the delete's slot
  bool on_roster = true;  // a test disk's file: its slot's roster line names its student
  // Whether a command may go on and take the file away.
  bool may_go_on() const { return outcome != keeping::failed; }
};

// Before a delete, in the folder the command locked: the score file of the
// slot of test (when there is one) and the slot's roster line.
kept_file keep_deleted_student(int16_t test, int16_t slot, std::string_view roster_text);
// Before a writer replaces file_name on the disk in the drive (in the folder
// the command keeps to): the file as it stands, when it is there, with the
// test, the slot and the roster line it stands for ("" for none). The slot
// is the file's own when slot is 0.
kept_file keep_replaced_file(std::string_view file_name, int16_t test, int16_t slot,
                             std::string_view roster_text, std::string_view by);
// The same for a test disk's score file before a load replaces it: its
// slot is its own, and its roster line roster's line of that slot when that
// names the file's student; none when it does not (a test not on the
// roster: not saved, or its slot given to another student since).
kept_file keep_test_disk_file(std::string_view file_name, int16_t test, const roster_lines& roster);
// After the writer: an item that keeps the very bytes the file holds now
// lost nothing, and is taken out of the trash again (kept then holds
// nothing_to_keep).
void drop_if_unchanged(kept_file& kept, std::string_view file_name);

// The name line and the slot number of a score file's bytes, as its reader
// takes them (the slot 0 when it holds none).
struct score_bytes {
  std::string name;
  int16_t slot = 0;
  int16_t status = 0;
};
score_bytes score_bytes_of(std::string_view bytes);

// Says in window 9 that file_name could not be kept, why (drive_error()),
// and what stays as it was ("STUDENT NOT DELETED"), then waits for Space;
// gives the cause in the words of the row below the page.
std::string tell_not_kept(std::string_view file_name, std::string_view what_stays);
