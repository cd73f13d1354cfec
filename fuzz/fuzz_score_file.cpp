// Fuzzes the score-file reader: answers are digits' values, and a record
// whose name line ends with its newline reads back the same once written.
#include <cstring>

#include "fuzz/fuzz_drive.h"
#include "records/score_file.h"

namespace {

bool same(const score_record& a, const score_record& b) {
  return std::strcmp(a.name_line.data(), b.name_line.data()) == 0 &&
         a.test_value_1 == b.test_value_1 && a.test_value_2 == b.test_value_2 &&
         a.status == b.status && a.slot_number == b.slot_number && a.answers == b.answers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put_file("se_act.dat", data, size);
  if (read_test_score("se_act.dat") != file_ok) return 0;
  const char* name = score.name_line.data();
  fuzz_check(std::memchr(name, 0, score.name_line.size()) != nullptr, "name line terminated");
  for (int16_t answer : score.answers) fuzz_check(answer >= 0 && answer <= 9, "answer 0 to 9");

  size_t length = std::strlen(name);
  if (length == 0 || name[length - 1] != '\n') return 0;
  const score_record first = score;
  write_x("copy.dat");
  fuzz_check(read_test_score("copy.dat") == file_ok, "written copy opens");
  fuzz_check(same(first, score), "written score file reads back the same record");
  return 0;
}
