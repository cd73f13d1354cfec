// Texts for the user put together from parts, in one place out of line: the
// notices and causes are built of many parts, and std::string's operator+
// inlined at each of them would cost the programs' code (and memory) dearly.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// The parts one after the other.
std::string text_join(std::initializer_list<std::string_view> parts);
// The system's own words for an error number, in lower case, to stand
// inside a sentence ("permission denied"); for 0, that it gave no reason.
std::string system_words(int error);
// printf-style formatting into a string, for the texts that carry numbers:
// all of it, however long; "" for a pattern the C library refuses. The
// compiler checks the arguments against the pattern.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
