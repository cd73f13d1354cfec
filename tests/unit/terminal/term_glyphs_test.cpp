// The terminal's character set: code page 437 in UTF-8, or in a locale's
// codeset with the box lines in the line-drawing set or ASCII.
#include "terminal/term_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::string_view vt100_acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr std::string_view ascii = "ANSI_X3.4-1968";  // the codeset of LC_ALL=C
constexpr std::string_view latin1 = "ISO-8859-1";

TEST(TermGlyphs, Utf8IsTheGlyphOfEachByte) {
  const term_glyphs glyphs = term_glyphs_utf8();
  EXPECT_EQ(glyphs[0xC4], (term_glyph{"\u2500", term_set::normal}));
  EXPECT_EQ(glyphs[0x10], (term_glyph{"\u25BA", term_set::normal}));
  EXPECT_EQ(glyphs['A'], (term_glyph{"A", term_set::normal}));
  EXPECT_EQ(glyphs[' '], (term_glyph{" ", term_set::either}));
  EXPECT_EQ(glyphs[0x00], (term_glyph{" ", term_set::either}));
}

TEST(TermGlyphs, BoxLinesByTheLineDrawingSetOrAsciiStandIns) {
  struct line_case {
    uint8_t byte;
    char letter;    // in the line-drawing set
    char stand_in;  // without one
  };
  for (const auto& [byte, letter, stand_in] : {
           line_case{0xC4, 'q', '-'},
           {0xB3, 'x', '|'},
           {0xDA, 'l', '+'},
           {0xBF, 'k', '+'},
           {0xC0, 'm', '+'},
           {0xD9, 'j', '+'},
           {0xC5, 'n', '+'},
           {0xC3, 't', '+'},
           {0xB4, 'u', '+'},
           {0xC1, 'v', '+'},
           {0xC2, 'w', '+'},
           {0xCD, 'q', '-'},  // double lines become single ones
           {0xBA, 'x', '|'},
           {0xC9, 'l', '+'},
           {0xD8, 'n', '+'},
       }) {
    for (const std::string_view codeset : {ascii, latin1}) {
      EXPECT_EQ(term_glyphs_for(codeset, vt100_acsc)[byte],
                (term_glyph{std::string(1, letter), term_set::line_drawing}))
          << std::hex << int{byte} << " " << codeset;
      EXPECT_EQ(term_glyphs_for(codeset, "")[byte],
                (term_glyph{std::string(1, stand_in), term_set::normal}))
          << std::hex << int{byte} << " " << codeset;
    }
  }
  // A line-drawing set that lacks a shape has its stand-in; acsc may map a
  // letter to another character of the terminal's own.
  const term_glyphs partial = term_glyphs_for(ascii, "qqxR");
  EXPECT_EQ(partial[0xC4], (term_glyph{"q", term_set::line_drawing}));
  EXPECT_EQ(partial[0xB3], (term_glyph{"R", term_set::line_drawing}));
  EXPECT_EQ(partial[0xDA], (term_glyph{"+", term_set::normal}));
}

TEST(TermGlyphs, OtherGlyphsInTheCodesetOrAQuestionMark) {
  struct glyph_case {
    uint8_t byte;
    std::string in_ascii;
    std::string in_latin1;
  };
  for (const auto& [byte, in_ascii, in_latin1] : {
           glyph_case{'A', "A", "A"},
           {'~', "~", "~"},
           {0x82, "?", "\xE9"},  // é
           {0x9A, "?", "\xDC"},  // Ü
           {0xE1, "?", "\xDF"},  // ß
           {0xF8, "?", "\xB0"},  // °
           {0xFF, "?", "\xA0"},  // no-break space
           {0x14, "?", "\xB6"},  // ¶
           {0x01, "?", "?"},     // ☺
           {0x10, "?", "?"},     // ►
           {0x7F, "?", "?"},     // ⌂
           {0xB0, "?", "?"},     // ░
           {0xFB, "?", "?"},     // √
       }) {
    EXPECT_EQ(term_glyphs_for(ascii, vt100_acsc)[byte].bytes, in_ascii) << std::hex << int{byte};
    EXPECT_EQ(term_glyphs_for(latin1, vt100_acsc)[byte].bytes, in_latin1) << std::hex << int{byte};
  }
  EXPECT_EQ(term_glyphs_for("NO-SUCH-CODESET", "")[0x82].bytes, "?");
}

TEST(TermGlyphs, EveryByteOneCellTheCodesetCanShow) {
  // Nothing in C1 (80h to 9Fh), which a Latin-1 terminal takes as controls,
  // nothing above 7Fh in ASCII, nothing below 20h anywhere.
  for (const std::string_view codeset : {ascii, latin1}) {
    for (const std::string_view acsc : {vt100_acsc, std::string_view()}) {
      const term_glyphs glyphs = term_glyphs_for(codeset, acsc);
      for (int byte = 0; byte < 256; ++byte) {
        const std::string& bytes = glyphs[static_cast<size_t>(byte)].bytes;
        ASSERT_EQ(bytes.size(), size_t{1}) << std::hex << byte << " " << codeset;
        const auto sent = static_cast<uint8_t>(bytes[0]);
        EXPECT_GE(sent, 0x20) << std::hex << byte;
        EXPECT_NE(sent, 0x7F) << std::hex << byte;
        EXPECT_FALSE(sent >= 0x80 && sent < 0xA0) << std::hex << byte;
        if (codeset == ascii) {
          EXPECT_LT(sent, 0x80) << std::hex << byte;
        }
      }
    }
  }
}

}  // namespace
