// The items the commands keep in the trash before they take a score file
// away, and what a command shows when an item cannot be kept.
#include "frame/trash_keep.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/windows.h"
#include "drive/drive.h"
#include "drive/trash.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

constexpr std::string_view cannot_keep_text = "CANNOT KEEP ";
constexpr std::string_view in_trash_text = " in the TRASH";
constexpr char ctrl_z = 0x1A;
constexpr std::size_t name_read_size = 23;  // what the reader takes of a name line
// Where a roster line a save wrote holds the status label and the number
// correct (columns 25-29 and 31-32).
constexpr std::size_t label_at = 24;
constexpr std::size_t label_size = 5;
constexpr std::size_t count_at = 30;
constexpr std::size_t count_size = 2;

// A name as the row shows it: without the blanks that fill its field.
std::string without_blanks_after(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

std::string without_line_end(std::string_view line) {
  return std::string(line.substr(0, line.find('\n')));
}

std::string part_of(std::string_view line, std::size_t at, std::size_t size) {
  return at < line.size() ? trimmed(line.substr(at, size)) : std::string();
}

// The description of an item: the file and where it stood, and the state
// and score as the roster line shows them (or, with none, the state that
// the file's status gives).
std::vector<trash_field> fields_of(std::string_view file_name, int16_t test, int16_t slot,
                                   std::string_view roster_text, std::string_view name,
                                   int16_t status, std::string_view by) {
  const std::string line = without_line_end(roster_text);
  const std::string state =
      line.empty() ? trimmed(status_label(status)) : part_of(line, label_at, label_size);
  return {{"file", std::string(file_name)},
          {"test", std::to_string(test + 1)},
          {"slot", std::to_string(slot)},
          {"roster", line},
          {"name", std::string(name)},
          {"state", state},
          {"score", part_of(line, count_at, count_size)},
          {"by", std::string(by)}};
}

// Keeps the bytes (none: no file to copy) as an item described by fields.
kept_file keep(const std::optional<std::string>& bytes, const std::vector<trash_field>& fields,
               kept_file kept) {
  const std::optional<uint32_t> id = trash_keep(bytes, fields, disk_label_files);
  if (!id) {
    kept.outcome = drive_error() == EROFS ? keeping::write_protected : keeping::failed;
    return kept;
  }
  kept.outcome = keeping::kept;
  kept.id = *id;
  if (bytes) kept.bytes = *bytes;
  return kept;
}

// The file's bytes; none with ENOENT when it is not there.
std::optional<std::string> file_bytes(std::string_view file_name, bool& missing) {
  std::optional<std::string> bytes = drive_read_bytes(file_name);
  missing = !bytes && drive_error() == ENOENT;
  return bytes;
}

// The roster line a kept file stands for: what line_for gives for the
// file's own bytes.
template <typename LineFor>
kept_file keep_file(std::string_view file_name, int16_t test, int16_t slot, std::string_view by,
                    LineFor line_for) {
  bool missing = false;
  const std::optional<std::string> bytes = file_bytes(file_name, missing);
  kept_file kept;
  if (!bytes) {
    kept.outcome = missing ? keeping::nothing_to_keep : keeping::failed;
    return kept;
  }
  const score_bytes held = score_bytes_of(*bytes);
  kept.name = without_blanks_after(held.name);
  kept.slot = slot != 0 ? slot : held.slot;
  const std::string line = line_for(held, kept);
  return keep(bytes, fields_of(file_name, test, kept.slot, line, kept.name, held.status, by), kept);
}

}  // namespace

kept_file keep_deleted_student(int16_t test, int16_t slot, std::string_view roster_text) {
  const std::string file_name = score_file_name(score_prefixes[test], slot);
  bool missing = false;
  const std::optional<std::string> bytes = file_bytes(file_name, missing);
  kept_file kept;
  kept.name = without_blanks_after(name_field(roster_text));
  kept.slot = slot;
  if (!bytes && !missing) {
    kept.outcome = keeping::failed;
    return kept;
  }
  const int16_t status = bytes ? score_bytes_of(*bytes).status : 0;
  return keep(bytes,
              fields_of(file_name, test, slot, roster_text, kept.name, status, kept_by_delete),
              kept);
}

kept_file keep_replaced_file(std::string_view file_name, int16_t test, int16_t slot,
                             std::string_view roster_text, std::string_view by) {
  return keep_file(file_name, test, slot, by,
                   [&](const score_bytes&, kept_file&) { return std::string(roster_text); });
}

kept_file keep_test_disk_file(std::string_view file_name, int16_t test,
                              const roster_lines& roster) {
  return keep_file(file_name, test, 0, kept_by_load, [&](const score_bytes& held, kept_file& kept) {
    const bool in_roster = kept.slot >= 1 && kept.slot <= slot_total;
    const std::string_view line =
        in_roster ? up_to_zero(roster[static_cast<size_t>(kept.slot)]) : std::string_view();
    kept.on_roster =
        !line.empty() && line.front() != '*' && name_field(line) == roster_name_field(held.name);
    return kept.on_roster ? std::string(line) : std::string();
  });
}

void drop_if_unchanged(kept_file& kept, std::string_view file_name) {
  if (kept.outcome != keeping::kept || drive_read_bytes(file_name) != kept.bytes) return;
  if (trash_remove(kept.id)) kept.outcome = keeping::nothing_to_keep;
}

// As the reader takes a score file: text mode (CR LF one line end, Ctrl-Z
// the end), the name line up to its line end and at most 23 characters of
// it, then the numbers as "%d" reads them.
score_bytes score_bytes_of(std::string_view bytes) {
  std::string text;
  for (std::size_t k = 0; k < bytes.size() && bytes[k] != ctrl_z; ++k) {
    if (bytes[k] == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n') continue;
    text += bytes[k];
  }
  score_bytes held;
  const std::size_t line_end = text.find('\n');
  held.name = text.substr(0, std::min(line_end, name_read_size));
  // The rest of a name line too long for the record is no number.
  std::size_t at = line_end == std::string::npos ? text.size() : line_end;
  std::array<long, 4> numbers{};
  for (long& number : numbers) {
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9') break;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      number = std::min(number * 10 + (text[at] - '0'), 99999L);
    }
    if (negative) number = -number;
  }
  held.status = static_cast<int16_t>(numbers[2]);
  held.slot = static_cast<int16_t>(numbers[3]);
  return held;
}

std::string tell_not_kept(std::string_view file_name, std::string_view what_stays) {
  const std::string cause = system_words(drive_error());
  std::string shown_cause = text_upper(cause);
  shown_cause.resize(std::min<size_t>(shown_cause.size(), 40));  // what fits from column 4
  show_message_lines({{0, 4, text_join({cannot_keep_text, file_name, in_trash_text}), attr_warning},
                      {1, 4, shown_cause, attr_warning},
                      {2, 4, what_stays, attr_normal},
                      {3, 4, continue_prompt_text, attr_normal}});
  return cause;
}
