// Private to terminal/: how each character byte of the page is sent in the
// terminal's character set (UTF-8, or the locale's codeset and the
// terminal's line-drawing set).
#pragma once
#include <array>
#include <string>
#include <string_view>

// The set a glyph's bytes belong to: the terminal's normal characters, its
// line-drawing set (selected by smacs, left by rmacs), or either (a space).
enum class term_set : unsigned char { either, normal, line_drawing };

// One character byte as the terminal is sent it: one cell wide.
struct term_glyph {
  std::string bytes;
  term_set set = term_set::either;
  bool operator==(const term_glyph&) const = default;
};
using term_glyphs = std::array<term_glyph, 256>;

// Every byte by its code page 437 glyph in UTF-8.
term_glyphs term_glyphs_utf8();

// For a locale whose codeset is not UTF-8: the box lines (double ones as
// single) by the terminal's line-drawing set where acsc (the terminfo
// capability, pairs of a VT100 line-drawing letter and the terminal's own
// character; empty when the terminal has no such set) holds them, else by
// "+", "-" and "|"; every other glyph converted to the codeset, "?" where
// the codeset lacks it.
term_glyphs term_glyphs_for(std::string_view codeset, std::string_view acsc);
