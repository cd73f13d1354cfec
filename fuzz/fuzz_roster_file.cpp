// Fuzzes the roster reader: every line stays terminated inside its 40
// bytes, the flags are 0 or 1 and agree with the lines.
#include <cstring>

#include "fuzz/fuzz_drive.h"
#include "records/roster_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static roster_lines roster{};
  fuzz_put_file("eng1.dat", data, size);
  read_file(roster, "eng1.dat");
  for (int slot = 1; slot <= slot_total; ++slot) {
    const roster_line& line = roster[slot];
    fuzz_check(std::memchr(line.data(), 0, line.size()) != nullptr, "roster line terminated");
    fuzz_check(slot_used[slot - 1] == 0 || slot_used[slot - 1] == 1, "slot flag 0 or 1");
    fuzz_check((slot_used[slot - 1] == 1) == (line[0] != '*'), "slot flag agrees with its line");
  }
  int16_t free_slot = first_free_slot(roster);
  fuzz_check(free_slot >= 0 && free_slot <= slot_total, "first free slot in range");
  if (free_slot > 0) fuzz_check(roster[free_slot][0] == '*', "first free slot is empty");
  return 0;
}
