// The terminal's pure parts: attributes as colours, the monochrome rules,
// and which cells a show sends.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/page.h"
#include "platform/term.h"
#include "platform/term_codes.h"

namespace {

// curses colour numbers, which are not CGA's.
constexpr int black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6, white = 7;

TEST(TermColour, CgaOrderBecomesCursesOrder) {
  const std::array<int, 8> expected = {black, blue, green, cyan, red, magenta, yellow, white};
  for (int cga = 0; cga < 8; ++cga) EXPECT_EQ(term_curses_colour(cga), expected[static_cast<size_t>(cga)]) << cga;
}

TEST(TermColour, AttributesOnSixteenAndEightColours) {
  struct colour_case {
    uint8_t attribute;
    term_style sixteen;
    term_style eight;
  };
  for (const auto& [attribute, sixteen, eight] : {
           colour_case{0x07, {white, black}, {white, black}},
           {0x03, {cyan, black}, {cyan, black}},
           {0x04, {red, black}, {red, black}},
           {0x70, {black, white}, {black, white}},
           {0x0C, {red + 8, black}, {red, black, true}},
           {0x0A, {green + 8, black}, {green, black, true}},
           {0x0E, {yellow + 8, black}, {yellow, black, true}},
           {0x1F, {white + 8, blue}, {white, blue, true}},
           {0xC1, {blue, red + 8}, {blue, red}},
       }) {
    EXPECT_EQ(term_colour_style(attribute, 256), sixteen) << std::hex << int{attribute};
    EXPECT_EQ(term_colour_style(attribute, 16), sixteen) << std::hex << int{attribute};
    EXPECT_EQ(term_colour_style(attribute, 8), eight) << std::hex << int{attribute};
  }
}

TEST(TermMono, MdaRules) {
  term_style plain, bright, underline, bright_underline, reverse, bright_reverse, blank;
  bright.bold = bright_underline.bold = bright_reverse.bold = true;
  underline.underline = bright_underline.underline = true;
  reverse.reverse = bright_reverse.reverse = true;
  blank.blank = true;
  struct mono_case {
    uint8_t attribute;
    term_style style;
  };
  for (const auto& [attribute, style] : {
           mono_case{0x07, plain}, {0x03, plain}, {0x04, plain}, {0x0F, bright}, {0x0C, bright},
           {0x0E, bright}, {0x01, underline}, {0x09, bright_underline}, {0x70, reverse},
           {0x78, bright_reverse}, {0x00, blank}, {0x08, blank}, {0x80, blank}, {0x88, blank},
           {0x11, plain}, {0x71, plain},
       }) {
    EXPECT_EQ(term_mono_style(attribute), style) << std::hex << int{attribute};
  }
}

class TermDiff : public ::testing::Test {
 protected:
  void SetUp() override {
    page_reset();
    shown.assign(page_memory(), page_memory() + page_bytes);
  }
  std::vector<term_run> runs() const { return term_changed_runs(shown, {page_memory(), page_bytes}); }
  static void put(int row, int col, uint8_t ch, uint8_t attribute) {
    page_memory()[160 * row + 2 * col] = ch;
    page_memory()[160 * row + 2 * col + 1] = attribute;
  }
  std::vector<uint8_t> shown;
};

TEST_F(TermDiff, UnchangedPageSendsNothing) { EXPECT_TRUE(runs().empty()); }

TEST_F(TermDiff, MarkerMoveSendsTwoCells) {
  shown[160 * 5 + 2 * 10] = 0x10;  // the marker was shown at (5, 10)
  put(6, 10, 0x10, 0x03);          // and now stands at (6, 10)
  EXPECT_EQ(runs(), (std::vector<term_run>{{5, 10, 1}, {6, 10, 1}}));
}

TEST_F(TermDiff, AttributeAloneCountsAndRunsStopAtRowEnds) {
  for (int col = 3; col < 7; ++col) put(0, col, ' ', 0x70);  // a highlight bar
  put(1, 79, 'x', 0x07);
  put(2, 0, 'y', 0x07);
  put(24, 79, 0xD9, 0x07);
  EXPECT_EQ(runs(), (std::vector<term_run>{{0, 3, 4}, {1, 79, 1}, {2, 0, 1}, {24, 79, 1}}));
}

TEST_F(TermDiff, WholeNewPageIsOneRunPerRow) {
  for (int row = 0; row < page_rows; ++row) {
    for (int col = 0; col < page_cols; ++col) put(row, col, 0xC4, 0x07);
  }
  const auto all = runs();
  ASSERT_EQ(all.size(), size_t{page_rows});
  for (int row = 0; row < page_rows; ++row) EXPECT_EQ(all[static_cast<size_t>(row)], (term_run{row, 0, page_cols}));
}

TEST(TermClosed, ShowAndSuspendDoNothingWithoutTerminal) {
  // The unit tests run without a terminal: the page calls must be harmless.
  EXPECT_FALSE(term_is_open());
  term_show();
  term_suspend();
  term_resume();
  EXPECT_FALSE(term_is_open());
}

}  // namespace
