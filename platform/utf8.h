// UTF-8: the one encoder of code points, for the terminal and the printer,
// and the one decoder, for the texts sent to the terminal and the report page.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Appends one code point below 10000h (every glyph the programs show) as UTF-8.
inline void utf8_append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A character of UTF-8 text: its code point and its length in bytes; length
// 0 where the bytes are no valid character (a stray or missing continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF).
struct utf8_char {
  char32_t code = 0;
  size_t length = 0;
};
inline utf8_char utf8_decode_at(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// The explicit direction controls: the embeddings and overrides (U+202A to
// U+202E) and the isolates (U+2066 to U+2069). In a name from a disk one
// of them reverses or moves whatever is shown after it (a date, the rest of
// a line), so every text from a disk is shown without them.
inline bool utf8_is_direction_control(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}
