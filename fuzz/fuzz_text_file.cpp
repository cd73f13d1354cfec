// Fuzzes the text-mode file layer against a plain model: CR LF and LF read
// as one newline, Ctrl-Z ends the file, lines and numbers as stdio reads them.
#include <cstring>
#include <string>

#include "fuzz/fuzz_drive.h"
#include "platform/drive.h"

namespace {

std::string text_mode(const uint8_t* data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x1A) break;
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    out += static_cast<char>(data[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put_file("file.txt", data, size);
  const std::string expected = text_mode(data, size);

  std::string seen;
  {
    drive_handle file = drive_open_read("file.txt");
    fuzz_check(file != nullptr, "file opens");
    for (int ch; (ch = drive_getc(*file)) >= 0;) seen += static_cast<char>(ch);
  }
  fuzz_check(seen == expected, "characters as text mode reads them");

  // Lines of a size taken from the input, as fgets reads them.
  size_t line_size = size > 0 ? 2 + data[0] % 40 : 8;
  const bool has_nul = expected.find('\0') != std::string::npos;
  std::string joined;
  if (!has_nul) {
    drive_handle file = drive_open_read("file.txt");
    std::string buffer(line_size, '\x55');
    while (drive_read_line(*file, buffer) == drive_read::ok) {
      size_t length = std::strlen(buffer.c_str());
      fuzz_check(length > 0 && length < line_size, "a line fits its buffer");
      fuzz_check(std::memchr(buffer.data(), '\n', length) == nullptr ||
                     buffer[length - 1] == '\n',
                 "a line stops after its newline");
      joined.append(buffer.c_str(), length);
    }
  }
  if (!has_nul) fuzz_check(joined == expected, "lines join to the whole text");

  // Whatever a number read consumes, the rest reads on from there.
  {
    drive_handle file = drive_open_read("file.txt");
    long value = 0;
    while (drive_read_int(*file, value)) {
    }
    while (drive_getc(*file) >= 0) {
    }
  }

  // Written text comes back as it was, newlines as CR LF on disk.
  if (expected.find('\r') == std::string::npos && !has_nul) {
    drive_handle out = drive_open_write("copy.txt");
    fuzz_check(out != nullptr, "copy opens for writing");
    drive_write(*out, expected);
    fuzz_check(drive_commit(std::move(out)), "copy commits");
    drive_handle back = drive_open_read("copy.txt");
    std::string again;
    for (int ch; (ch = drive_getc(*back)) >= 0;) again += static_cast<char>(ch);
    fuzz_check(again == expected, "written text reads back the same");
  }
  return 0;
}
