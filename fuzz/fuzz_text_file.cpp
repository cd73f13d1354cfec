// Fuzzes the text-mode file layer against a plain model. The input is the
// file; read backwards, its bytes also pick a run of reads (characters,
// lines of a given buffer size, numbers, a character put back) that must
// give what the model gives. Written text lands on disk in DOS form and
// reads back the same; a writer dropped without commit changes nothing.
#include <cstring>
#include <string>

#include "drive/drive.h"
#include "fuzz/fuzz_drive.h"

namespace {

// One read chosen by an input byte, done on the file and on the model (text
// from pos); false when the two differ.
bool same_read(uint8_t pick, drive_file& file, std::string_view text, size_t& pos) {
  switch (pick % 4) {
    case 0: {  // one character
      const int ch = drive_getc(file);
      if (pos == text.size()) return ch == drive_end;
      return ch == static_cast<unsigned char>(text[pos++]);
    }
    case 1: {  // a character read and put back
      const int ch = drive_getc(file);
      drive_ungetc(file, ch);
      return ch == (pos == text.size() ? drive_end : static_cast<unsigned char>(text[pos]));
    }
    case 2: {  // a line, into a buffer of 1 to 64 bytes
      std::string buffer(1 + pick / 4, '\x55');
      const drive_read result = drive_read_line(file, buffer);
      const std::string_view expected = fuzz_take_line(text, pos, buffer.size());
      if (expected.empty() && buffer.size() > 1) return result == drive_read::end;
      return result == drive_read::ok &&
             std::memcmp(buffer.data(), expected.data(), expected.size()) == 0 &&
             buffer[expected.size()] == '\0';
    }
    default: {  // a number
      long value = 0;
      long expected = 0;
      const bool read = drive_read_int(file, value);
      if (read != fuzz_scan_int(text, pos, expected)) return false;
      return !read || value == expected;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put_file("file.txt", data, size);
  const std::string text = fuzz_text_mode(data, size);

  {
    drive_handle file = drive_open_read("file.txt");
    fuzz_check(file != nullptr, "file opens");
    size_t pos = 0;
    for (size_t i = 0; i < size && pos < text.size(); ++i)
      fuzz_check(same_read(data[size - 1 - i], *file, text, pos), "a read as the model gives it");
    // What is left reads to the end, and the end stays the end.
    for (; pos < text.size(); ++pos)
      fuzz_check(drive_getc(*file) == static_cast<unsigned char>(text[pos]),
                 "the rest as the model");
    fuzz_check(drive_getc(*file) == drive_end && drive_getc(*file) == drive_end, "the end stays");
  }

  // The text written lands on disk with CR LF line ends and reads back as
  // written; no temporary file stays behind.
  {
    drive_handle out = drive_open_write("copy.txt");
    fuzz_check(out != nullptr, "copy opens for writing");
    drive_write(*out, text);
    fuzz_check(drive_commit(std::move(out)), "copy commits");
  }
  fuzz_check(fuzz_get_file("copy.txt") == fuzz_dos_form(text), "written text in DOS form");
  {
    drive_handle back = drive_open_read("copy.txt");
    std::string again;
    for (int ch; (ch = drive_getc(*back)) >= 0;) again += static_cast<char>(ch);
    fuzz_check(again == text, "written text reads back the same");
  }
  {
    drive_handle dropped = drive_open_write("copy.txt");
    fuzz_check(dropped != nullptr, "copy opens for writing again");
    drive_write(*dropped, "lost\n");
  }
  fuzz_check(fuzz_get_file("copy.txt") == fuzz_dos_form(text), "a dropped writer changes nothing");
  fuzz_check(fuzz_listing() == "copy.txt\nfile.txt\n", "no temporary file left");
  return 0;
}
