// The glyph table of the terminal's character set: UTF-8, or the locale's
// codeset (through iconv) with the box lines in the line-drawing set.
#include "terminal/term_glyphs.h"

#include <iconv.h>

#include <string>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

// The box lines B3h to DAh as the VT100 line-drawing letters of their
// single-line shapes (j lower right, k upper right, l upper left, m lower
// left, n cross, q horizontal, t u v w the tees, x vertical).
constexpr uint8_t first_line = 0xB3;
constexpr std::string_view line_letters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(line_letters.size() == 0xDA - first_line + 1);

// The ASCII stand-in of a line-drawing letter.
char stand_in(char letter) {
  if (letter == 'q') return '-';
  if (letter == 'x') return '|';
  return '+';
}

// The terminal's character for a line-drawing letter, or 0 when acsc has none.
char acs_char(std::string_view acsc, char letter) {
  for (size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == letter) return acsc[i + 1];
  }
  return 0;
}

// A converter from UTF-8 to one codeset; converts nothing when the codeset
// is unknown to iconv.
class to_codeset {
 public:
  explicit to_codeset(std::string_view codeset)
      : handle_(iconv_open(std::string(codeset).c_str(), "UTF-8")) {}
  ~to_codeset() {
    if (open()) iconv_close(handle_);
  }
  to_codeset(const to_codeset&) = delete;
  to_codeset& operator=(const to_codeset&) = delete;

  // The character in the codeset, or "?" when the codeset lacks it.
  std::string convert(const std::string& utf8) {
    if (!open()) return "?";
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    std::string in = utf8;
    char out[16];
    char* in_at = in.data();
    size_t in_left = in.size();
    char* out_at = out;
    size_t out_left = sizeof out;
    if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) ||
        iconv(handle_, nullptr, nullptr, &out_at, &out_left) == static_cast<size_t>(-1) ||
        out_at == out) {
      return "?";
    }
    return std::string(out, static_cast<size_t>(out_at - out));
  }

 private:
  bool open() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t handle_;
};

}  // namespace

term_glyphs term_glyphs_utf8() {
  term_glyphs glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    term_glyph& glyph = glyphs[static_cast<size_t>(byte)];
    const char32_t code = cp437_to_unicode(static_cast<uint8_t>(byte));
    utf8_append(glyph.bytes, code);
    glyph.set = code == U' ' ? term_set::either : term_set::normal;
  }
  return glyphs;
}

term_glyphs term_glyphs_for(std::string_view codeset, std::string_view acsc) {
  term_glyphs glyphs;
  to_codeset converter(codeset);
  for (int byte = 0; byte < 256; ++byte) {
    term_glyph& glyph = glyphs[static_cast<size_t>(byte)];
    const char32_t code = cp437_to_unicode(static_cast<uint8_t>(byte));
    glyph.set = term_set::normal;
    if (byte >= first_line && byte < first_line + static_cast<int>(line_letters.size())) {
      const char letter = line_letters[static_cast<size_t>(byte - first_line)];
      const char acs = acs_char(acsc, letter);
      glyph.bytes = acs != 0 ? acs : stand_in(letter);
      if (acs != 0) glyph.set = term_set::line_drawing;
    } else if (code == U' ') {
      glyph.bytes = " ";
      glyph.set = term_set::either;
    } else if (code < 0x80) {
      glyph.bytes = static_cast<char>(code);
    } else {
      std::string utf8;
      utf8_append(utf8, code);
      glyph.bytes = converter.convert(utf8);
    }
  }
  return glyphs;
}
