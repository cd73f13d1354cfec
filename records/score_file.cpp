// Score files: one student's name line, four numbers and 75 answers, read
// into a score record (and into the score record read last) and written
// from the score record.
#include "records/score_file.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <optional>

#include "console/console.h"
#include "drive/drive.h"
#include "records/file_fault.h"
#include "records/file_tables.h"
#include "records/reading.h"

namespace {

constexpr std::string_view write_score_tag = "WRITE_SCORE";
constexpr std::string_view rewrite_score_tag = "REWRITE_SCORE";
constexpr std::string_view write_x_tag = "WRITE_X";
constexpr std::string_view read_x_tag = "READ_X";
constexpr std::string_view read_test_score_tag = "READ_TEST_SCORE";

int16_t digit_value(int ch) {
  return ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : 0;
}

// Reads a score file into a fresh record, so nothing of the student read
// before carries over; none when the file does not open. Nothing after the
// 75th answer is read. A read error ends the program with the reader's tag
// before any of the half-read record can be used. read_as, where given,
// takes the identity of the file read.
std::optional<score_record> read_score_file(std::string_view file_name, std::string_view tag,
                                            drive_file_id* read_as = nullptr) {
  drive_handle file = drive_open_read(file_name);
  if (!file) return std::nullopt;
  if (read_as != nullptr) *read_as = drive_file_id_of(*file);
  const data_reader in{*file, tag, file_name};
  score_record record;

  size_t count = 0;
  // A name longer than the line holds (counted, so a zero byte in it does
  // not hide the length): its rest is not read as the numbers.
  if (read_line(in, record.name_line, count) && count == record.name_line.size() - 1 &&
      record.name_line[count - 1] != '\n') {
    skip_rest_of_line(in);
  }

  // As one "%d%d%d%d" read: the first field that holds no number ends the numbers.
  for (int16_t* field :
       {&record.test_value_1, &record.test_value_2, &record.status, &record.slot_number}) {
    long value = 0;
    if (!drive_read_int(*file, value)) break;
    *field = static_cast<int16_t>(value);  // kept as a 16-bit store keeps it
  }
  // The line end after the slot number; a read error among the numbers shows here.
  read_char(in);

  for (int16_t& answer : record.answers) {
    const int ch = read_char(in);
    if (ch == drive_end) break;
    answer = digit_value(ch);
  }
  return record;
}

// The score record takes what was read; it stays as it was when nothing was.
file_status keep_as_score(const std::optional<score_record>& read) {
  if (!read) return file_status::missing;
  score = *read;
  return file_status::present;
}

// Writes the score record with the given slot line, and replaces the file
// only when all of it was written, and with replaces, only when the file
// there is still that one: false when it is not (nothing written).
bool write_score_file(std::string_view file_name, int16_t slot, std::string_view tag,
                      const drive_file_id* replaces = nullptr) {
  drive_handle file = drive_open_write(file_name, disk_label_files);
  if (!file) fatal_file(file_fault::not_created, tag, file_name);

  std::string text(up_to_zero(score.name_line));
  // A name line cut at the reader's limit keeps its own line in the file.
  if (text.empty() || text.back() != '\n') text += '\n';

  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%04d\n%04d\n%d\n%02d\n", score.test_value_1,
                score.test_value_2, score.status, slot);
  text += numbers;
  for (int16_t answer : score.answers) text += std::to_string(answer).front();

  drive_write(*file, text);
  drive_replacing done = drive_replacing::done;
  if (replaces != nullptr) {
    done = drive_commit_replacing(std::move(file), *replaces);
  } else if (!drive_commit(std::move(file))) {
    done = drive_replacing::failed;
  }
  if (done == drive_replacing::failed) fatal_file(file_fault::not_written, tag, file_name);
  return done == drive_replacing::done;
}

}  // namespace

std::string score_file_name(std::string_view prefix, int16_t slot) {
  assert(slot >= 1 && slot <= slot_total);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", slot);
  return std::string(prefix) + digits;
}

std::optional<score_record> read_slot_score(std::string_view prefix, int16_t slot) {
  return read_score_file(score_file_name(prefix, slot), read_x_tag);
}

std::optional<score_record> read_test_disk_score(std::string_view file_name,
                                                 drive_file_id* read_as) {
  std::optional<score_record> read = read_score_file(file_name, read_test_score_tag, read_as);
  if (read) read->slot_number = roster_slot(read->slot_number);
  return read;
}

file_status read_x(std::string_view prefix, int16_t slot) {
  return keep_as_score(read_slot_score(prefix, slot));
}

file_status read_test_score(std::string_view file_name, drive_file_id* read_as) {
  return keep_as_score(read_test_disk_score(file_name, read_as));
}

int16_t roster_slot(int16_t slot_number) {
  return slot_number >= 1 && slot_number <= slot_total ? slot_number : slot_unsaved;
}

void write_score(std::string_view prefix) {
  write_score_file(score_file_name(prefix, current_slot), current_slot, write_score_tag);
}

bool rewrite_score(std::string_view file_name, const drive_file_id& replaces) {
  return write_score_file(file_name, current_slot, rewrite_score_tag, &replaces);
}

void write_x(std::string_view file_name) {
  write_score_file(file_name, score.slot_number, write_x_tag);
}
