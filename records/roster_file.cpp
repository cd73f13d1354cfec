// The roster files: reading them (into a roster record, and into roster and
// slot_used), the summary line of a saved student, and writing the roster
// back with one slot changed.
#include "records/roster_file.h"

#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "drive/drive.h"
#include "records/file_fault.h"
#include "records/file_tables.h"
#include "records/reading.h"

namespace {

constexpr std::string_view read_file_tag = "READ_FILE";
constexpr std::string_view write_file_tag = "WRITE_FILE";
constexpr std::string_view empty_slot_line = "*\n";

bool slot_in_roster(int16_t slot) {
  return slot >= 1 && slot <= slot_total;
}

void set_line(roster_line& line, std::string_view text) {
  const size_t length = std::min(text.size(), line.size() - 1);
  std::copy_n(text.begin(), length, line.begin());
  line[length] = '\0';
}

// Writes roster lines 1 to 32 and replaces the roster file only when all of
// it was written. A line held without its line end (cut at the reader's
// limit, or the last line of a file) gets one, so the file keeps one line per slot.
void write_roster(drive_handle file, std::string_view file_name, const roster_lines& roster) {
  std::string text;
  for (int k = 1; k <= slot_total; ++k) {
    const std::string_view line = up_to_zero(roster[static_cast<size_t>(k)]);
    text += line;
    if (line.empty() || line.back() != '\n') text += '\n';
  }
  drive_write(*file, text);
  if (!drive_commit(std::move(file))) fatal_file(file_fault::not_written, write_file_tag, file_name);
}

drive_handle open_roster_for_writing(std::string_view file_name) {
  drive_handle file = drive_open_write(file_name, disk_label_files);
  if (!file) fatal_file(file_fault::not_created, write_file_tag, file_name);
  return file;
}

}  // namespace

// Reads up to 32 roster lines and nothing after them; slots after the last
// line of a short file are empty.
roster_record read_roster(std::string_view file_name) {
  drive_handle file = drive_open_read(file_name);
  if (!file) fatal_file(file_fault::not_opened, read_file_tag, file_name);
  const data_reader in{*file, read_file_tag, file_name};
  roster_record roster;
  int k = 1;
  for (; k <= slot_total; ++k) {
    roster_line& line = roster.lines[static_cast<size_t>(k)];
    size_t count = 0;
    if (!read_line(in, line, count)) break;
    // Counted, not measured to the first zero: a zero byte in a long line
    // must not let its rest become the next slot.
    if (count == line.size() - 1 && line[count - 1] != '\n') skip_rest_of_line(in);
    if (line[0] != '*') roster.used[static_cast<size_t>(k - 1)] = 1;
  }
  for (; k <= slot_total; ++k) set_line(roster.lines[static_cast<size_t>(k)], empty_slot_line);
  return roster;
}

void read_file(roster_lines& roster, std::string_view file_name) {
  const roster_record read = read_roster(file_name);
  roster = read.lines;
  slot_used = read.used;
}

int16_t first_free_slot(const roster_lines& roster) {
  for (int k = 1; k <= slot_total; ++k) {
    if (roster[static_cast<size_t>(k)][0] == '*') return static_cast<int16_t>(k);
  }
  return 0;
}

// Empties one slot (roster line "*", flag cleared) and rewrites the roster file.
void write_file(roster_lines& roster, std::string_view file_name, int16_t slot) {
  drive_handle file = open_roster_for_writing(file_name);
  if (slot_in_roster(slot)) {
    set_line(roster[static_cast<size_t>(slot)], empty_slot_line);
    slot_used[static_cast<size_t>(slot - 1)] = 0;
  }
  write_roster(std::move(file), file_name, roster);
}

// Stores the score record's summary line as roster line current_slot and
// rewrites the roster file; slot_used stays as it is.
void write_file(roster_lines& roster, std::string_view file_name) {
  drive_handle file = open_roster_for_writing(file_name);
  if (slot_in_roster(current_slot))
    set_line(roster[static_cast<size_t>(current_slot)], summary_line());
  write_roster(std::move(file), file_name, roster);
}

void write_roster_file(const roster_lines& roster, std::string_view file_name) {
  write_roster(open_roster_for_writing(file_name), file_name, roster);
}

std::string summary_line() {
  return summary_line(score, answer_key_record{answer_key});
}

// The name field (23 characters, blank-filled, a first * as +), the status
// label and the number of answers equal to the key, counted for a finished
// test only.
std::string summary_line(const score_record& record, const answer_key_record& key) {
  const std::string field = roster_name_field(up_to_zero(record.name_line));
  int correct = 0;
  if (status_finished(record.status)) {
    for (int i = 0; i < question_count; ++i) {
      if (record.answers[static_cast<size_t>(i)] == key.keyed_answer(i)) ++correct;
    }
  }
  const std::string label(status_label(record.status));
  char text[roster_line_size + 8];
  std::snprintf(text, sizeof text, "%s %s %2d\n", field.c_str(), label.c_str(), correct);
  return text;
}

std::string name_field(std::string_view text) {
  std::string field(text.substr(0, std::min(text.find('\n'), name_field_size)));
  field.resize(name_field_size, ' ');
  return field;
}

std::string roster_name_field(std::string_view name_line) {
  std::string field = name_field(name_line);
  if (field.front() == '*') field.front() = roster_star_stand_in;
  return field;
}
