// Texts put together from parts.
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/utf8.h"

// Joins, upper-cases, words system errors, filters names for display and formats numbers; the
// functions work independently, and each returns a new string.
std::string text_join(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  std::string text;
  text.reserve(size);
  for (std::string_view part : parts) text += part;
  return text;
}

std::string text_upper(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char keeps bytes of 80h and above from reaching toupper as negative
  // values, which it does not define.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

std::string system_words(int error, words_place place) {
  std::string words = error == 0 ? "The system gave no reason" : std::strerror(error);
  if (place == words_place::in_sentence && !words.empty())
    words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

std::string text_shown(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const utf8_char ch = utf8_decode_at(name, i);
    const bool control = ch.code < 0x20 || (ch.code >= 0x7F && ch.code <= 0x9F);
    if (ch.length == 0 || control) {
      out += '?';
      // An invalid byte has length 0, so at least one byte is skipped or the loop would never end;
      // the two-byte control C2h 85h gives a single '?'.
      i += std::max<size_t>(ch.length, 1);
    } else {
      if (!utf8_is_direction_control(ch.code)) out += name.substr(i, ch.length);
      i += ch.length;
    }
  }
  return out;
}

// Most texts fit the buffer on the stack; a longer one is formatted again
// into a string of its length.
std::string format(const char* pattern, ...) {
  char buffer[256];
  std::va_list args;
  va_start(args, pattern);
  std::va_list again;
  // The first vsnprintf uses up args, so the copy for a second pass must be taken before it.
  va_copy(again, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  std::string text;
  // The length excludes the terminating null: 255 characters fit the buffer, 256 take the second
  // pass.
  if (length >= 0 && static_cast<size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<size_t>(length));
  } else if (length >= 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  }
  va_end(again);
  return text;
}
