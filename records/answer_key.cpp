// The answer key files: a title line, then the 75 keyed answers and the 75
// item categories, one digit each, read into an answer key record and into
// answer_key.
#include "records/answer_key.h"

#include "drive/drive.h"
#include "records/file_fault.h"
#include "records/file_tables.h"
#include "records/reading.h"

namespace {

constexpr std::string_view read_scores_tag = "READ_SCORES";
constexpr int title_line_size = 24;  // 23 characters and the zero

}  // namespace

// Every character after the title line is one entry; entries the file does
// not reach are 0, and nothing is read beyond the table. An empty file, or
// a read error anywhere, is fatal.
answer_key_record read_answer_key(std::string_view file_name) {
  drive_handle file = drive_open_read(file_name);
  if (!file) fatal_file(file_fault::not_opened, read_scores_tag, file_name);
  const data_reader in{*file, read_scores_tag, file_name};
  std::array<char, title_line_size> title{};
  size_t count = 0;
  if (!read_line(in, title, count)) fatal_file(file_fault::empty, read_scores_tag, file_name);

  answer_key_record key;
  for (int16_t& entry : key.entries) {
    const int ch = read_char(in);
    if (ch == drive_end) break;
    entry = ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : 0;
  }
  return key;
}

void read_scores(std::string_view file_name) {
  answer_key = read_answer_key(file_name).entries;
}
