// Fuzzes the roster reader and writer: each slot holds its line as a plain
// model of the reader takes it (39 characters at most, the rest of a longer
// line dropped), terminated, with a flag of 0 or 1 that agrees with it; and
// a roster written with one slot emptied reads back the same.
#include <cstring>
#include <string>

#include "fuzz/fuzz_drive.h"
#include "records/roster_file.h"

namespace {

// What roster line k holds as a zero-terminated text.
std::string held(const roster_line& line) {
  return {line.data(), strnlen(line.data(), line.size())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static roster_lines roster{};
  fuzz_put_file("eng1.dat", data, size);
  read_file(roster, "eng1.dat");

  const std::string text = fuzz_text_mode(data, size);
  size_t pos = 0;
  for (int slot = 1; slot <= slot_total; ++slot) {
    const roster_line& line = roster[slot];
    std::string expected = "*\n";
    if (pos < text.size()) {
      expected = fuzz_take_line(text, pos, roster_line_size);
      if (expected.size() == roster_line_size - 1 && expected.back() != '\n')
        fuzz_skip_line(text, pos);
    }
    fuzz_check(std::memchr(line.data(), 0, line.size()) != nullptr, "roster line terminated");
    fuzz_check(std::memcmp(line.data(), expected.c_str(), expected.size() + 1) == 0,
               "roster line as the model reads it");
    const int16_t flag = slot_used[slot - 1];
    fuzz_check(flag == 0 || flag == 1, "slot flag 0 or 1");
    fuzz_check((flag == 1) == (line[0] != '*'), "slot flag agrees with its line");
  }
  const int16_t free_slot = first_free_slot(roster);
  fuzz_check(free_slot >= 0 && free_slot <= slot_total, "first free slot in range");
  if (free_slot > 0) fuzz_check(roster[free_slot][0] == '*', "first free slot is empty");

  // Written back with one slot emptied, each line reads back as it was held,
  // with the line end the writer adds to a line that has none.
  const int16_t emptied = static_cast<int16_t>(size % (slot_total + 2));  // 0 and 33 empty none
  roster_lines before = roster;
  write_file(roster, "eng1.dat", emptied);
  fuzz_check(fuzz_listing() == "eng1.dat\n", "no temporary file left");
  read_file(roster, "eng1.dat");
  for (int slot = 1; slot <= slot_total; ++slot) {
    std::string expected = slot == emptied ? "*\n" : held(before[slot]);
    if (expected.size() < roster_line_size - 1 && (expected.empty() || expected.back() != '\n'))
      expected += '\n';
    fuzz_check(held(roster[slot]) == expected, "written roster reads back the same");
    fuzz_check(slot_used[slot - 1] == (roster[slot][0] != '*'), "reread flag agrees");
  }
  return 0;
}
