// Items of the trash put back where they were taken from: a student into
// a free slot of the roster, a test disk's score file onto its disk.
#include "frame/trash_restore.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "drive/drive.h"
#include "frame/trash_keep.h"
#include "records/answer_key.h"
#include "records/file_fault.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

constexpr std::string_view restore_x_tag = "RESTORE_X";

std::optional<int16_t> test_of(const trash_item& item) {
  const std::string_view test = item.field("test");
  if (test == "1") return 0;
  if (test == "2") return 1;
  return std::nullopt;
}

// The item's slot of the roster, 1 to 32, or 0.
int16_t roster_slot_of(const trash_item& item) {
  const std::string_view text = item.field("slot");
  int slot = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9' || slot > slot_total) return 0;
    slot = slot * 10 + (ch - '0');
  }
  return slot >= 1 && slot <= slot_total ? static_cast<int16_t>(slot) : 0;
}

// Writes the bytes as the named file of the disk in the drive, replacing it.
void restore_x(std::string_view file_name, std::string_view bytes) {
  drive_handle file = drive_open_write(file_name, disk_label_files);
  if (!file) fatal_file(file_fault::not_created, restore_x_tag, file_name);
  drive_write_bytes(*file, bytes);
  if (!drive_commit(std::move(file))) fatal_file(file_fault::not_written, restore_x_tag, file_name);
}

// Puts bytes at the file's name; what stands there with other bytes goes to
// the trash first. False, with nothing written, when it could not be kept.
bool put_back(std::string_view file_name, std::string_view bytes, int16_t test, int16_t slot,
              std::string_view roster_text) {
  if (drive_read_bytes(file_name) != bytes &&
      !keep_replaced_file(file_name, test, slot, roster_text, kept_by_restore).may_go_on()) {
    return false;
  }
  restore_x(file_name, bytes);
  return true;
}

void set_roster_line(roster_lines& roster, int16_t slot, std::string line) {
  if (line.empty() || line.back() != '\n') line += '\n';
  roster_line& held = roster[static_cast<size_t>(slot)];
  const size_t length = std::min(line.size(), held.size() - 1);
  std::copy_n(line.begin(), length, held.begin());
  held[length] = '\0';
  slot_used[static_cast<size_t>(slot - 1)] = 1;
}

bool same_in_any_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
  });
}

}  // namespace

// An item without its roster line (one kept of a slot that had none) gets
// the summary line of its score file, as a save writes it.
restore_result restore_student(const trash_item& item, roster_lines& roster) {
  restore_result result;
  const std::optional<int16_t> test = test_of(item);
  const int16_t kept_slot = roster_slot_of(item);
  const std::string_view kept_line = item.field("roster");
  if (!test || kept_slot == 0 || (!item.has_copy && kept_line.empty())) return result;
  result.test = *test;
  result.name = item.field("name");
  read_file(roster, roster_files[*test]);
  const bool own_slot_free = roster[static_cast<size_t>(kept_slot)][0] == '*';
  result.slot = own_slot_free ? kept_slot : first_free_slot(roster);
  if (result.slot == 0) {
    result.outcome = restoring::roster_full;
    return result;
  }
  result.file_name = score_file_name(score_prefixes[*test], result.slot);
  if (item.has_copy) {
    std::optional<std::string> bytes = trash_copy(item.id);
    if (!bytes) {
      result.outcome = restoring::copy_unreadable;
      return result;
    }
    if (result.slot != kept_slot) *bytes = with_slot_line(std::move(*bytes), result.slot);
    if (!put_back(result.file_name, *bytes, *test, result.slot, "")) {
      result.outcome = restoring::not_kept;
      return result;
    }
  }
  std::string line(kept_line);
  if (line.empty()) {
    const std::optional<score_record> record = read_slot_score(score_prefixes[*test], result.slot);
    if (record) line = summary_line(*record, read_answer_key(answer_key_files[*test]));
  }
  set_roster_line(roster, result.slot, line);
  write_roster_file(roster, roster_files[*test]);
  trash_remove(item.id);
  result.outcome = restoring::restored;
  return result;
}

restore_result restore_test_file(const trash_item& item) {
  restore_result result;
  const std::optional<int16_t> test = test_of(item);
  if (!test || !item.has_copy || !same_in_any_case(item.field("file"), test_score_files[*test]))
    return result;
  result.test = *test;
  result.name = item.field("name");
  result.file_name = test_score_files[*test];
  const std::optional<std::string> bytes = trash_copy(item.id);
  if (!bytes) {
    result.outcome = restoring::copy_unreadable;
    return result;
  }
  result.slot = score_bytes_of(*bytes).slot;
  if (!put_back(result.file_name, *bytes, *test, 0, "")) {
    result.outcome = restoring::not_kept;
    return result;
  }
  trash_remove(item.id);
  result.outcome = restoring::restored;
  return result;
}

// Line 5 is the text between the fourth and the fifth line end; its number
// takes the place of what stood there, the line end kept.
std::string with_slot_line(std::string bytes, int16_t slot) {
  size_t start = 0;
  for (int line = 1; line < 5; ++line) {
    const size_t end = bytes.find('\n', start);
    if (end == std::string::npos) return bytes;
    start = end + 1;
  }
  size_t end = bytes.find('\n', start);
  if (end == std::string::npos) return bytes;
  if (end > start && bytes[end - 1] == '\r') --end;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", slot);
  bytes.replace(start, end - start, digits);
  return bytes;
}
