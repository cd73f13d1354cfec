// Texts for the user put together from parts, in one place out of line: the
// notices and causes are built of many parts, and std::string's operator+
// inlined at each of them would cost the programs' code (and memory) dearly.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The parts one after the other.
std::string text_join(std::initializer_list<std::string_view> parts);
// The text with its ASCII letters in upper case, as window 9 gives a cause.
std::string text_upper(std::string_view text);
// A name from a disk (a folder's, a path) as a line on the terminal shows
// it: a control character (C0, DEL, C1) or a byte that is no UTF-8 as '?',
// a direction control left out, so that no name acts on the terminal or
// reorders the line it stands in.
std::string text_shown(std::string_view name);
// Where the system's words for an error stand: inside a sentence, in lower
// case ("permission denied"), or after a colon, as the system spells them
// ("Permission denied").
enum class words_place : uint8_t { in_sentence, after_colon };
// The system's own words for an error number; for 0, that it gave no reason.
std::string system_words(int error, words_place place = words_place::in_sentence);
// printf-style formatting into a string, for the texts that carry numbers:
// all of it, however long; "" for a pattern the C library refuses. The
// compiler checks the arguments against the pattern.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
