// The terminal's pure parts: attributes as colours, the monochrome rules,
// and which cells a show sends.
#include "platform/term.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/page.h"
#include "platform/term_plan.h"

namespace {

// curses colour numbers, which are not CGA's.
constexpr int black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6, white = 7;

TEST(TermColour, CgaOrderBecomesCursesOrder) {
  // Both orders give each colour one bit, with red and blue trading places, so 1 and 4 swap, 3 and
  // 6 swap, and 0, 2, 5 and 7 keep their numbers.
  const std::array<int, 8> expected = {black, blue, green, cyan, red, magenta, yellow, white};
  for (int cga = 0; cga < 8; ++cga)
    EXPECT_EQ(term_curses_colour(cga), expected[static_cast<size_t>(cga)]) << cga;
}

TEST(TermColour, AttributesOnSixteenAndEightColours) {
  // At sixteen colours brightness adds 8 to the colour number; at eight, a bright foreground
  // becomes bold instead. 1Fh is white + 8 on blue, or bold white on blue. A bright background is
  // just dimmed at eight: C1h keeps plain red, since bold would brighten the text.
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
    // The int cast makes a failure print the attribute as a number, not as a character.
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
  // Only 00h, 08h, 80h and 88h are blank, even with the bright bit set. Blue text underlines on
  // black alone: 01h does, 11h and 71h are plain. Other colours look like 07h.
  for (const auto& [attribute, style] : {
           mono_case{0x07, plain},
           {0x03, plain},
           {0x04, plain},
           {0x0F, bright},
           {0x0C, bright},
           {0x0E, bright},
           {0x01, underline},
           {0x09, bright_underline},
           {0x70, reverse},
           {0x78, bright_reverse},
           {0x00, blank},
           {0x08, blank},
           {0x80, blank},
           {0x88, blank},
           {0x11, plain},
           {0x71, plain},
       }) {
    EXPECT_EQ(term_mono_style(attribute), style) << std::hex << int{attribute};
  }
}

class TermDiff : public ::testing::Test {
 protected:
  // The page is global and outlives each test, so it is reset first; the copy then makes terminal
  // and page agree until a test changes one.
  void SetUp() override {
    page_reset();
    shown.assign(page_memory(), page_memory() + page_bytes);
  }
  // Changes what the program wants on screen. A row is 160 bytes, two per cell, so (5, 10) has its
  // character at 820 and its attribute at 821. Nothing checks the range.
  static void put(int row, int col, uint8_t ch, uint8_t attribute) {
    page_memory()[160 * row + 2 * col] = ch;
    page_memory()[160 * row + 2 * col + 1] = attribute;
  }
  std::vector<uint8_t> shown;
};

// A plan written out short: @row,col for a move, [...] for a pen change,
// <eol> and <clear> for the clears, text as it is.
std::string describe(const std::vector<term_op>& ops) {
  std::string out;
  for (const term_op& op : ops) {
    switch (op.what) {
      case term_op::kind::move:
        out += "@" + std::to_string(op.row) + "," + std::to_string(op.col);
        break;
      case term_op::kind::style:
        out += "[";
        if (op.reset) out += "reset ";
        if (op.bold) out += "bold ";
        if (op.underline) out += "underline ";
        if (op.reverse) out += "reverse ";
        // A negative colour means the pen change leaves that colour alone, so it is not written
        // out.
        if (op.fg >= 0) out += "fg" + std::to_string(op.fg) + " ";
        if (op.bg >= 0) out += "bg" + std::to_string(op.bg) + " ";
        // Every part ends in a space; the last one goes, so "[fg0 bg7 " closes as "[fg0 bg7]".
        if (out.back() == ' ') out.pop_back();
        out += "]";
        break;
      case term_op::kind::text:
        out += op.text;
        break;
      case term_op::kind::clear_to_eol:
        out += "<eol>";
        break;
      case term_op::kind::clear_screen:
        out += "<clear>";
        break;
    }
  }
  return out;
}

// A show after a show: the terminal holds `shown`, the pen stands in the
// normal attribute at the cursor (2, 2).
class TermPlan : public TermDiff {
 protected:
  // With the pen already at the cursor and in 07h, an unchanged page needs neither a move nor a
  // pen change.
  void SetUp() override {
    TermDiff::SetUp();
    pen.known = true;
    pen.style = term_colour_style(0x07, 256);
    pen.row = pen.col = 2;
    screen.cursor_row = screen.cursor_col = 2;
  }
  // Planning moves the pen on, so a second call starts from where the first ended. It does not
  // bring the shown copy up to date here; a test that needs that copies the page itself.
  std::string plan() {
    return describe(term_plan(shown, {page_memory(), page_bytes}, screen, pen));
  }
  // Changes only what the terminal is taken to hold. Where the page stays blank, the plan has to
  // write a space over it.
  void show(int row, int col, uint8_t ch, uint8_t attribute) {
    shown[static_cast<size_t>(160 * row + 2 * col)] = ch;
    shown[static_cast<size_t>(160 * row + 2 * col + 1)] = attribute;
  }
  term_screen screen;
  term_pen pen;
};

TEST_F(TermPlan, NothingChangedSendsNothing) {
  EXPECT_EQ(plan(), "");
}

TEST_F(TermPlan, MarkerMoveSendsTwoCells) {
  show(5, 10, 0x10, 0x07);  // the marker was shown at (5, 10)
  put(6, 10, 0x10, 0x03);   // and now stands at (6, 10)
  EXPECT_EQ(plan(), "@5,10 @6,10[fg6]\u25BA@2,2");
}

TEST_F(TermPlan, AttributeAloneCountsAndRunsStopAtRowEnds) {
  for (int col = 3; col < 7; ++col) put(0, col, ' ', 0x70);  // a highlight bar
  // (1, 79) and (2, 0) are neighbours in memory, yet each gets its own move because a run ends
  // with its row.
  put(1, 79, 'x', 0x07);
  put(2, 0, 'y', 0x07);
  put(24, 79, 0xD9, 0x07);
  EXPECT_EQ(plan(), "@0,3[fg0 bg7]    @1,79[fg7 bg0]x@2,0y@24,79\u2518@2,2");
}

TEST_F(TermPlan, WholeNewPageIsOneRunPerRow) {
  for (int row = 0; row < page_rows; ++row) {
    for (int col = 0; col < page_cols; ++col) put(row, col, 0xC4, 0x07);
  }
  std::string row_text;
  for (int col = 0; col < page_cols; ++col) row_text += "\u2500";
  std::string expected;
  for (int row = 0; row < page_rows; ++row) expected += "@" + std::to_string(row) + ",0" + row_text;
  EXPECT_EQ(plan(), expected + "@2,2");
}

TEST_F(TermPlan, MarkerMoveSwitchesOnlyTheForeground) {
  // The old X is wiped with the 07h pen. Both attributes have a black background, so only fg6 is
  // sent for the new one.
  show(11, 16, 'X', 0x03);
  put(12, 16, 'X', 0x03);
  EXPECT_EQ(plan(), "@11,16 @12,16[fg6]X@2,2");
  // The pen is left cyan: the next move back needs one switch each way.
  shown.assign(page_memory(), page_memory() + page_bytes);
  put(12, 16, ' ', 0x07);
  put(11, 16, 'X', 0x03);
  EXPECT_EQ(plan(), "@11,16X@12,16[fg7] @2,2");
}

TEST_F(TermPlan, MovesRecordWhereTheCursorStood) {
  put(5, 10, 'a', 0x07);
  const auto ops = term_plan(shown, {page_memory(), page_bytes}, screen, pen);
  // The three are move, text, move. Writing one letter at column 10 leaves the cursor at 11, where
  // the last move starts.
  ASSERT_EQ(ops.size(), size_t{3});
  EXPECT_EQ(ops[0].from_row, 2);
  EXPECT_EQ(ops[0].from_col, 2);
  EXPECT_EQ(ops[2].from_row, 5);
  EXPECT_EQ(ops[2].from_col, 11);
}

TEST_F(TermPlan, ShortGapsAreWrittenAgainLongOnesJumped) {
  put(4, 10, 'a', 0x07);
  put(4, 13, 'b', 0x07);  // three unchanged blanks between: cheaper to write
  put(4, 20, 'c', 0x07);  // six: a move
  // Columns 21 and 22 are blanks in 07h, the pen's own attribute, so they are written through
  // before the switch to cyan.
  put(4, 23, 'd', 0x03);
  put(4, 25, 'e', 0x03);  // the gap cell is in 07h, the pen in 03h: a move
  EXPECT_EQ(plan(), "@4,10a  b@4,20c  [fg6]d@4,25e@2,2");
}

TEST_F(TermPlan, AttributesOffNeedAReset) {
  show(3, 3, 'x', 0x70);
  put(3, 3, 'x', 0x0C);
  put(3, 4, 'y', 0x07);
  EXPECT_EQ(plan(), "@3,3[fg9]x[fg7]y@2,2");
  // Reverse, underline and bold can only be switched off together. Going from reverse to underline
  // therefore resets first, adding bold does not, and returning to plain is a bare reset.
  screen.mono = true;
  pen.style = term_mono_style(0x07);
  // Without this the terminal copy would still hold x in 70h, the same as the new cell, and
  // nothing would be sent for it.
  show(3, 3, 'x', 0x07);
  put(3, 3, 'x', 0x70);
  show(3, 4, 'y', 0x07);
  put(3, 4, 'y', 0x01);
  put(3, 5, 'z', 0x09);
  put(3, 6, 'w', 0x07);
  EXPECT_EQ(plan(), "@3,3[reverse]x[reset underline]y[bold]z[reset]w@2,2");
}

TEST_F(TermPlan, BlankRowEndIsClearedAtOnce) {
  // Columns 31 to 78 must become blank and 79 already is, so erasing to the row's end harms
  // nothing.
  for (int col = 30; col < 79; ++col) show(7, col, 'n', 0x07);
  put(7, 30, 'n', 0x07);  // the row's new text keeps its first letter
  EXPECT_EQ(plan(), "@7,31<eol>@2,2");
}

TEST_F(TermPlan, FewBlankCellsAreWrittenNotCleared) {
  // The rest of this row is blank too, but three spaces are sent rather than an erase.
  for (int col = 30; col < 33; ++col) show(9, col, 'n', 0x07);
  EXPECT_EQ(plan(), "@9,30   @2,2");
}

TEST_F(TermPlan, ClearKeepsTheBackgroundOfTheRowEnd) {
  // The erase fills with the pen's background, so the pen must turn blue (curses 4) before it.
  for (int col = 40; col < 80; ++col) put(8, col, ' ', 0x10);
  EXPECT_EQ(plan(), "@8,40[fg0 bg4]<eol>@2,2");
}

TEST_F(TermPlan, FullShowClearsThenDrawsWhatIsNotBlank) {
  screen.full = true;
  put(0, 0, 0xDA, 0x07);
  put(0, 1, 0xC4, 0x07);
  put(1, 5, 'A', 0x03);
  // The cursor belongs just after the A, where writing it leaves the pen, so no closing move
  // follows.
  page_set_cursor(1, 6);
  screen.cursor_row = 1;
  screen.cursor_col = 6;
  EXPECT_EQ(plan(), "[reset fg7 bg0]<clear>\u250C\u2500@1,5[fg6]A");
}

TEST_F(TermPlan, FullShowWithoutColourClearDrawsEveryCell) {
  screen.full = true;
  // Here an erase cannot be relied on to paint the background, so all 2000 cells go out as text,
  // even though the terminal copy already matches the page.
  screen.erase_in_colour = false;
  std::string text;
  for (const term_op& op : term_plan(shown, {page_memory(), page_bytes}, screen, pen)) {
    if (op.what == term_op::kind::text) text += op.text;
    EXPECT_NE(op.what, term_op::kind::clear_screen);
    EXPECT_NE(op.what, term_op::kind::clear_to_eol);
  }
  EXPECT_EQ(text, std::string(page_rows * page_cols, ' '));
}

TEST_F(TermPlan, AfterTheLastColumnTheCursorIsUnknown) {
  put(6, 79, 'r', 0x07);
  put(7, 0, 's', 0x07);
  const auto ops = term_plan(shown, {page_memory(), page_bytes}, screen, pen);
  ASSERT_EQ(describe(ops), "@6,79r@7,0s@2,2");
  // Whether a terminal wraps after column 79 varies, so the move to (7, 0) records -1 instead of a
  // starting place.
  EXPECT_EQ(ops[2].from_row, -1);
}

TEST_F(TermPlan, BottomRightCellSkippedWhereItWouldScroll) {
  put(24, 79, 0xD9, 0x07);
  screen.last_cell_scrolls = true;
  // The skipped cell still differs from the terminal copy, so the second plan sends it once
  // scrolling is no concern.
  EXPECT_EQ(plan(), "");
  screen.last_cell_scrolls = false;
  EXPECT_EQ(plan(), "@24,79\u2518@2,2");
}

TEST_F(TermPlan, SmallerTerminalGetsWhatFitsAndACursorInside) {
  screen.rows = 20;
  screen.cols = 60;
  screen.cursor_row = 22;
  screen.cursor_col = 70;
  put(10, 59, 'a', 0x07);
  put(10, 60, 'b', 0x07);
  put(21, 0, 'c', 0x07);
  // Rows 0 to 19 and columns 0 to 59 exist: b and c fall outside, and the cursor (22, 70) is
  // pulled in to (19, 59).
  EXPECT_EQ(plan(), "@10,59a@19,59");
}

TEST(TermClosed, ShowAndSuspendDoNothingWithoutTerminal) {
  // The unit tests run without a terminal: the page calls must be harmless.
  EXPECT_FALSE(term_is_open());
  term_show();
  term_suspend();
  // Resuming must not open a terminal that was never open.
  term_resume();
  EXPECT_FALSE(term_is_open());
}

}  // namespace
