// The answer key files: a title line, then the 75 keyed answers and the 75
// item categories, one digit each, read into answer_key.
#include "records/answer_key.h"

#include "platform/drive.h"
#include "records/tables.h"
#include "support/console.h"

namespace {

constexpr std::string_view read_scores_tag = "READ_SCORES";
constexpr int title_line_size = 24;  // 23 characters and the zero

}  // namespace

// Reads the answer key afresh: every character after the title line is one
// entry; entries the file does not reach are 0, characters beyond the table are dropped.
void read_scores(std::string_view file_name) {
  drive_handle file = drive_open_read(file_name);
  if (!file) fatal(error_open, read_scores_tag);
  std::array<char, title_line_size> title{};
  if (drive_read_line(*file, title) != drive_read::ok) fatal(error_io, read_scores_tag);

  answer_key.fill(0);
  size_t n = 0;
  for (int ch = drive_getc(*file); ch != drive_end && ch != drive_fault;
       ch = drive_getc(*file), ++n) {
    if (n < answer_key.size())
      answer_key[n] = ch >= '0' && ch <= '9' ? static_cast<int16_t>(ch - '0') : 0;
  }
}
