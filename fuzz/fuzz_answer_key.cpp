// Fuzzes the answer key reader: every entry is a digit's value or 0.
#include "fuzz/fuzz_drive.h"
#include "records/answer_key.h"
#include "records/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A key with no readable first line is a fatal error by design.
  if (size == 0 || data[0] == 0x1A) return 0;
  fuzz_put_file("ae_act.dat", data, size);
  read_scores("ae_act.dat");
  for (int16_t entry : answer_key) fuzz_check(entry >= 0 && entry <= 9, "key entry 0 to 9");
  return 0;
}
