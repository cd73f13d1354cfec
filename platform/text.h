// Texts for the user put together from parts, in one place out of line: the
// notices and causes are built of many parts, and std::string's operator+
// inlined at each of them would cost the programs' code (and memory) dearly.
#pragma once
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

// The parts one after the other.
std::string text_join(std::initializer_list<std::string_view> parts);
// The system's own words for an error number, in lower case, to stand
// inside a sentence ("permission denied"); for 0, that it gave no reason.
std::string system_words(int error);

// printf-style formatting into a string, for the texts that carry numbers.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[256];
  const int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
  if (length < 0) return {};
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
}
