// The escape of the report page and its charts.
#include "listdel/html_text.h"

#include <algorithm>

#include "platform/utf8.h"

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Characters that HTML does not allow in a page's text.
bool refused(char32_t code) {
  const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
  const bool noncharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
  return control || noncharacter;
}

}  // namespace

// Sequence by sequence: the five markup characters as references, the
// refused ones and broken bytes as U+FFFD (a broken byte alone, so the
// text after it stays as it was), the direction controls left out.
std::string html_escaped(std::string_view text) {
  // Most texts are plain printable ASCII with nothing to escape.
  const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
    return ch >= 0x20 && ch < 0x7F && ch != '&' && ch != '<' && ch != '>' && ch != '"' &&
           ch != '\'';
  });
  if (plain) return std::string(text);
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const utf8_char ch = utf8_decode_at(text, 0);
    const size_t length = ch.length;
    const char32_t code = ch.code;
    if (length == 0) {
      out += replacement;
      text.remove_prefix(1);
      continue;
    }
    switch (code) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if (refused(code)) {
          out += replacement;
        } else if (!utf8_is_direction_control(code)) {
          out += text.substr(0, length);
        }
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string html_isolated(std::string_view text) {
  return "<bdi>" + html_escaped(text) + "</bdi>";
}
