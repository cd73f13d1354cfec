// Fuzzes the score-file readers and writer: the record is what a plain model
// of the reader takes from the text, the save's read keeps the slot inside
// the roster or 99, the summary line fits a roster line, and a written score
// file reads back the same record.
#include <cstring>
#include <string>

#include "fuzz/fuzz_drive.h"
#include "records/file_tables.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

// The record a reader should build from the file's text.
score_record model_record(std::string_view text) {
  score_record record;
  size_t pos = 0;
  const std::string_view name = fuzz_take_line(text, pos, name_line_size);
  std::memcpy(record.name_line.data(), name.data(), name.size());
  if (name.size() == name_line_size - 1 && name.back() != '\n') fuzz_skip_line(text, pos);
  for (int16_t* field :
       {&record.test_value_1, &record.test_value_2, &record.status, &record.slot_number}) {
    long value = 0;
    if (!fuzz_scan_int(text, pos, value)) break;
    *field = static_cast<int16_t>(value);
  }
  if (pos < text.size()) ++pos;  // the line end after the slot number
  for (size_t n = 0; n < record.answers.size() && pos < text.size(); ++n, ++pos) {
    const char ch = text[pos];
    record.answers[n] = ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : 0;
  }
  return record;
}

bool same(const score_record& a, const score_record& b) {
  return a.name_line == b.name_line && a.test_value_1 == b.test_value_1 &&
         a.test_value_2 == b.test_value_2 && a.status == b.status &&
         a.slot_number == b.slot_number && a.answers == b.answers;
}

// The name line as held: its text up to the zero.
std::string_view name_text(const score_record& record) {
  return {record.name_line.data(), strnlen(record.name_line.data(), record.name_line.size())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put_file("se_act.x01", data, size);
  fuzz_put_file("se_act.dat", data, size);

  score = score_record{};
  score.name_line.fill('?');  // nothing of an earlier record may show through
  fuzz_check(read_x("se_act.x", 1) == file_status::present, "management score file opens");
  const score_record management = score;
  fuzz_check(std::memchr(management.name_line.data(), 0, name_line_size) != nullptr,
             "name line terminated");
  for (int16_t answer : management.answers) fuzz_check(answer >= 0 && answer <= 9, "answer 0 to 9");
  fuzz_check(same(management, model_record(fuzz_text_mode(data, size))),
             "record as the model reads it");

  fuzz_check(read_test_score("se_act.dat") == file_status::present, "test disk score file opens");
  score_record expected = management;
  expected.slot_number = roster_slot(management.slot_number);
  fuzz_check(score.slot_number == 99 || (score.slot_number >= 1 && score.slot_number <= 32),
             "test disk slot in the roster or 99");
  fuzz_check(same(score, expected),
             "test disk read differs from the management read only in the slot");

  // The roster line a save makes of the record fits a roster line.
  const std::string summary = summary_line();
  fuzz_check(summary.size() == 33 && summary.back() == '\n', "summary line of 33 characters");

  // Written and read back, the record is the same but for the line end the
  // writer gives a name line that has none and room for one; a name line
  // goes to the file up to its zero.
  score = management;
  write_x("se_act.x02");
  fuzz_check(fuzz_listing() == "se_act.dat\nse_act.x01\nse_act.x02\n", "no temporary file left");
  fuzz_check(read_x("se_act.x", 2) == file_status::present, "written copy opens");
  expected = management;
  std::string name(name_text(management));
  if (name.size() < name_line_size - 1 && (name.empty() || name.back() != '\n')) name += '\n';
  expected.name_line = {};
  std::memcpy(expected.name_line.data(), name.data(), name.size());
  fuzz_check(same(score, expected), "written score file reads back the same record");
  return 0;
}
