// Code page 437 as Unicode: the glyphs the programs draw with and the
// UTF-8 that reaches the terminal and the printer.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp437, BoxLinesAndGlyphs) {
  struct glyph_case {
    uint8_t byte;
    char32_t glyph;
  };
  for (const auto& [byte, glyph] : {
           glyph_case{0xB3, U'\u2502'},
           {0xC4, U'\u2500'},
           {0xDA, U'\u250C'},
           {0xBF, U'\u2510'},
           {0xC0, U'\u2514'},
           {0xD9, U'\u2518'},
           {0xCD, U'\u2550'},
           {0xBA, U'\u2551'},
           {0x01, U'\u263A'},
           {0x02, U'\u263B'},
           {0x10, U'\u25BA'},
           {0x1F, U'\u25BC'},
           {0x7F, U'\u2302'},
           {0x00, U' '},
           {0x80, U'\u00C7'},
           {0xFF, U'\u00A0'},
       }) {
    EXPECT_EQ(cp437_to_unicode(byte), glyph) << std::hex << int{byte};
  }
}

TEST(Cp437, AsciiIsItself) {
  for (int byte = 0x20; byte < 0x7F; ++byte)
    EXPECT_EQ(cp437_to_unicode(static_cast<uint8_t>(byte)), char32_t(byte));
}

TEST(Cp437, EveryByteHasItsOwnGlyph) {
  // Apart from 00h, shown as the blank that 20h is, no two bytes look alike.
  for (int a = 1; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      EXPECT_NE(cp437_to_unicode(static_cast<uint8_t>(a)),
                cp437_to_unicode(static_cast<uint8_t>(b)))
          << std::hex << a << " " << b;
    }
  }
}

TEST(Cp437, Utf8KeepsLineAndFormFeedAndConvertsTheRest) {
  EXPECT_EQ(cp437_to_utf8("ab\n"), "ab\n");
  EXPECT_EQ(cp437_to_utf8(""), "");
  EXPECT_EQ(cp437_to_utf8("\xDA\xC4\xBF"), "\u250C\u2500\u2510");
  EXPECT_EQ(cp437_to_utf8("\r\n"), "\u266A\n");  // only the paper moves stay controls
  EXPECT_EQ(cp437_to_utf8("\f\t"), "\f\u25CB");
  EXPECT_EQ(cp437_to_utf8(std::string("\x00\x01", 2)), " \u263A");
  EXPECT_EQ(cp437_to_utf8("\x82t\xE9"), "\u00E9t\u0398");  // one, two and three UTF-8 bytes
  // Typed text keeps no control at all, the paper's own two neither.
  EXPECT_EQ(cp437_glyphs_to_utf8("\n\f\x1B\r\x7F\x9A"), "\u25D9\u2640\u2190\u266A\u2302\u00DC");
  EXPECT_EQ(cp437_glyphs_to_utf8(std::string("A\x00", 2)), "A ");
}

// Text for the page: each character by its byte, what the page has not as
// '?', and the glyph of 0Ah too, which a window would take for a line feed.
TEST(Cp437, Utf8ForThePageTakesEachGlyphsByte) {
  EXPECT_EQ(cp437_from_utf8("Period 3"), "Period 3");
  EXPECT_EQ(cp437_from_utf8("Fran\u00E7ais \u00DC\u263A\u2302\u00A0"),
            "Fran\x87"
            "ais \x9A\x01\x7F\xFF");
  EXPECT_EQ(cp437_from_utf8("\u4E2D\u25D9\xFF!"), "\?\?\?!");
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\n') continue;
    const std::string glyph = cp437_glyphs_to_utf8(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(cp437_from_utf8(glyph), std::string(1, static_cast<char>(byte))) << byte;
  }
}

}  // namespace
