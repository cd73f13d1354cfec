// Fuzzes the answer key reader: after the title line (23 characters at
// most), each character gives one entry, its digit's value or 0, and the
// entries the file does not reach are 0.
#include <array>

#include "fuzz/fuzz_drive.h"
#include "records/answer_key.h"
#include "records/file_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz_text_mode(data, size);
  // A key with no readable title line is a fatal error by design.
  if (text.empty()) return 0;
  fuzz_put_file("ae_act.dat", data, size);
  answer_key.fill(7);  // nothing of an earlier key may show through
  read_scores("ae_act.dat");

  size_t pos = 0;
  fuzz_take_line(text, pos, 24);
  std::array<int16_t, answer_key_size> expected{};
  for (size_t n = 0; n < expected.size() && pos < text.size(); ++n, ++pos)
    expected[n] = text[pos] >= '0' && text[pos] <= '9' ? static_cast<int16_t>(text[pos] - '0') : 0;
  for (int16_t entry : answer_key) fuzz_check(entry >= 0 && entry <= 9, "key entry 0 to 9");
  fuzz_check(answer_key == expected, "key as the model reads it");
  return 0;
}
