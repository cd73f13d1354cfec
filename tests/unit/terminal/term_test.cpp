// The terminal's pure parts: attributes as colours, the monochrome rules,
// and which cells a show sends.
#include "terminal/term.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "terminal/page.h"
#include "terminal/term_glyphs.h"
#include "terminal/term_plan.h"

namespace {

// curses colour numbers, which are not CGA's.
constexpr int black = 0, red = 1, green = 2, yellow = 3, blue = 4, magenta = 5, cyan = 6, white = 7;

TEST(TermColour, CgaOrderBecomesCursesOrder) {
  const std::array<int, 8> expected = {black, blue, green, cyan, red, magenta, yellow, white};
  for (int cga = 0; cga < 8; ++cga)
    EXPECT_EQ(term_curses_colour(cga), expected[static_cast<size_t>(cga)]) << cga;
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

// The prices of xterm-256color's codes, as its terminfo spells them: the
// fixed bytes of each code and the digits of its parameter.
int digits(int n) {
  return n < 10 ? 1 : n < 100 ? 2 : 3;
}
term_prices xterm_prices() {
  term_prices p;
  p.cr = p.cud1 = p.cub1 = 1;                      // \r \n ^H
  p.cuu1 = p.cuf1 = p.el = p.smacs = p.rmacs = 3;  // \E[A \E[C \E[K \E(0 \E(B
  p.clear = 7;                                     // \E[H\E[2J
  p.sgr0 = 6;                                      // \E(B\E[m
  p.bold = p.smul = p.rev = 4;                     // \E[1m ...
  for (int i = 0; i <= term_priced_rows; ++i) {
    p.cup_row[static_cast<size_t>(i)] = 4 + digits(i + 1);  // \E[r;cH
    p.vpa[static_cast<size_t>(i)] = 3 + digits(i + 1);      // \E[rd
    if (i > 0) p.cud[static_cast<size_t>(i)] = p.cuu[static_cast<size_t>(i)] = 3 + digits(i);
  }
  for (int i = 0; i <= term_priced_cols; ++i) {
    const auto at = static_cast<size_t>(i);
    p.cup_col[at] = digits(i + 1);
    p.hpa[at] = 3 + digits(i + 1);                                 // \E[cG
    if (i > 0) p.cuf[at] = p.cub[at] = p.ech[at] = 3 + digits(i);  // \E[nC \E[nD \E[nX
    if (i > 1) p.rep[at] = 4 + digits(i - 1);                      // x\E[{n-1}b
  }
  for (size_t colour = 0; colour < 16; ++colour) {
    p.setaf[colour] = 5;                   // \E[3nm, \E[9nm
    p.setab[colour] = colour < 8 ? 5 : 6;  // \E[4nm, \E[10nm
  }
  return p;
}

class TermDiff : public ::testing::Test {
 protected:
  void SetUp() override {
    page_reset();
    shown.assign(page_memory(), page_memory() + page_bytes);
  }
  static void put(int row, int col, uint8_t ch, uint8_t attribute) {
    page_memory()[160 * row + 2 * col] = ch;
    page_memory()[160 * row + 2 * col + 1] = attribute;
  }
  std::vector<uint8_t> shown;
};

// A plan written out short: @row,col for an absolute move, <...> for the
// other moves and the erases (a step sent n times is written n times),
// [...] for a pen change, {glyph*n} for a repeat, text as it is.
std::string describe(const std::vector<term_op>& ops) {
  std::string out;
  using kind = term_op::kind;
  for (const term_op& op : ops) {
    const std::string n = std::to_string(op.n);
    switch (op.what) {
      case kind::text:
        out += op.text;
        break;
      case kind::repeat:
        out += "{" + op.text + "*" + n + "}";
        break;
      case kind::style:
        out += "[";
        if (op.reset) out += "reset ";
        if (op.bold) out += "bold ";
        if (op.underline) out += "underline ";
        if (op.reverse) out += "reverse ";
        if (op.fg >= 0) out += "fg" + std::to_string(op.fg) + " ";
        if (op.bg >= 0) out += "bg" + std::to_string(op.bg) + " ";
        if (out.back() == ' ') out.pop_back();
        out += "]";
        break;
      case kind::line_drawing_on:
        out += "<acs>";
        break;
      case kind::line_drawing_off:
        out += "</acs>";
        break;
      case kind::cup:
        out += "@" + std::to_string(op.row) + "," + std::to_string(op.col);
        break;
      case kind::hpa:
        out += "<col " + n + ">";
        break;
      case kind::vpa:
        out += "<row " + n + ">";
        break;
      case kind::cr:
      case kind::cud1:
      case kind::cuu1:
      case kind::cuf1:
      case kind::cub1:
        for (int i = 0; i < op.n; ++i) {
          out += op.what == kind::cr     ? "<cr>"
                 : op.what == kind::cud1 ? "<nl>"
                 : op.what == kind::cuu1 ? "<up>"
                 : op.what == kind::cuf1 ? "<right>"
                                         : "<bs>";
        }
        break;
      case kind::cud:
        out += "<down " + n + ">";
        break;
      case kind::cuu:
        out += "<up " + n + ">";
        break;
      case kind::cuf:
        out += "<right " + n + ">";
        break;
      case kind::cub:
        out += "<left " + n + ">";
        break;
      case kind::ech:
        out += "<ech " + n + ">";
        break;
      case kind::el:
        out += "<el>";
        break;
      case kind::clear:
        out += "<clear>";
        break;
    }
  }
  return out;
}

std::string times(int n, const std::string& text) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// A show after a show on xterm-256color: the terminal holds `shown`, the
// pen stands in the normal attribute at the cursor (2, 2).
class TermPlan : public TermDiff {
 protected:
  void SetUp() override {
    TermDiff::SetUp();
    pen = term_pen{};
    pen.known = true;
    pen.style = term_colour_style(0x07, 256);
    pen.row = pen.col = 2;
    screen.cursor_row = screen.cursor_col = 2;
    screen.prices = xterm_prices();
  }
  std::string plan() {
    return describe(term_plan(shown, {page_memory(), page_bytes}, screen, pen));
  }
  void show(int row, int col, uint8_t ch, uint8_t attribute) {
    shown[static_cast<size_t>(160 * row + 2 * col)] = ch;
    shown[static_cast<size_t>(160 * row + 2 * col + 1)] = attribute;
  }
  // The terminal without erase characters and repeat.
  void lose_ech_and_rep() {
    screen.prices.ech = term_prices::none<term_priced_cols + 1>();
    screen.prices.rep = term_prices::none<term_priced_cols + 1>();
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
  EXPECT_EQ(plan(), "@5,10 <bs><nl>[fg6]\u25BA@2,2");
}

TEST_F(TermPlan, CheapestMoveToEachRun) {
  struct move_case {
    int row, col;
    std::string expected;
  };
  for (const auto& [row, col, expected] : {
           move_case{3, 0, "<cr><nl>a"},  // the next row's start
           {3, 2, "<nl>a"},               // straight down
           {8, 2, "<down 6>a"},           // several rows down
           {1, 2, "<up>a"},
           {2, 0, "<cr>a"},
           {2, 1, "<bs>a"},
           {2, 30, "<right 28>a"},
           {20, 70, "@20,70a"},  // far: the address is shortest
       }) {
    SetUp();
    put(row, col, 'a', 0x07);
    screen.cursor_row = row;
    screen.cursor_col = col + 1;
    EXPECT_EQ(plan(), expected) << row << "," << col;
  }
}

TEST_F(TermPlan, AttributeAloneCountsAndRunsStopAtRowEnds) {
  for (int col = 3; col < 7; ++col) put(0, col, ' ', 0x70);  // a highlight bar
  put(1, 79, 'x', 0x07);
  put(2, 0, 'y', 0x07);
  put(24, 79, 0xD9, 0x07);
  // Up to row 0, then the blank at column 2 again: cheaper than the address.
  EXPECT_EQ(plan(), "<up 2> [fg0 bg7]    <right 72><nl>[fg7 bg0]x<cr><nl>y@24,79\u2518@2,2");
}

TEST_F(TermPlan, WholeNewPageIsOneRunPerRow) {
  for (int row = 0; row < page_rows; ++row) {
    for (int col = 0; col < page_cols; ++col) put(row, col, 0xC4, 0x07);
  }
  const std::string row_text = times(80, "\u2500");
  EXPECT_EQ(plan(), "<cr><up 2>" + row_text + times(24, "<cr><nl>" + row_text) + "@2,2");
}

TEST_F(TermPlan, RowOfOneGlyphIsOneRepeat) {
  put(5, 10, '*', 0x07);  // six in a row: a repeat pays
  for (int col = 11; col < 16; ++col) put(5, col, '*', 0x07);
  put(6, 10, '=', 0x07);  // five: a repeat costs as much, so the text goes
  for (int col = 11; col < 15; ++col) put(6, col, '=', 0x07);
  for (int col = 20; col < 60; ++col) put(8, col, ' ', 0x70);  // a bar of blanks
  put(8, 60, 'x', 0x70);
  EXPECT_EQ(plan(), "@5,10{**6}<left 6><nl>=====<right 5><nl><nl>[fg0 bg7]{ *40}x@2,2");
  // rep takes one byte: a box line of several UTF-8 bytes is written out,
  // while the line-drawing set's own is repeated.
  SetUp();
  put(3, 2, 0xDA, 0x07);  // the top of a window's frame
  for (int col = 3; col < 76; ++col) put(3, col, 0xC4, 0x07);
  put(3, 76, 0xBF, 0x07);
  EXPECT_EQ(plan(), "<nl>\u250C" + times(73, "\u2500") + "\u2510@2,2");
  const term_glyphs ascii =
      term_glyphs_for("ANSI_X3.4-1968", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  screen.glyphs = &ascii;
  EXPECT_EQ(plan(), "<nl><acs>l{q*73}k@2,2");
}

TEST_F(TermPlan, BlankRunsInAColouredAttribute) {
  // Text in a blue window turns to blanks: the pen takes the window's
  // colours first, then an erase fills the run with its background.
  for (int col = 10; col < 40; ++col) {
    show(6, col, 'n', 0x07);
    put(6, col, ' ', 0x1F);
  }
  put(6, 60, 'z', 0x1F);
  // Blanks in the normal attribute between frame lines that stay.
  for (int col = 2; col < 77; ++col) show(9, col, 'h', 0x07);
  for (const int col : {0, 79}) {
    put(9, col, 0xB3, 0x07);
    show(9, col, 0xB3, 0x07);
  }
  // The rest of a row blank in blue.
  for (int col = 40; col < 80; ++col) put(12, col, ' ', 0x10);
  EXPECT_EQ(plan(),
            "@6,10[fg15 bg4]<ech 30><right 50>z"
            "@9,1[fg7 bg0]<ech 76>"
            "@12,40[fg0 bg4]<el>@2,2");
}

TEST_F(TermPlan, WithoutEchOrRepBlanksAndLinesAreWritten) {
  lose_ech_and_rep();
  for (int col = 10; col < 40; ++col) {
    show(6, col, 'n', 0x07);
    put(6, col, ' ', 0x1F);
  }
  put(6, 60, 'z', 0x1F);
  put(8, 2, 0xDA, 0x07);
  for (int col = 3; col < 20; ++col) put(8, col, 0xC4, 0x07);
  for (int col = 40; col < 80; ++col) put(12, col, ' ', 0x10);
  EXPECT_EQ(plan(), "@6,10[fg15 bg4]" + times(30, " ") +
                        "<right 20>z<cr><nl><nl>[fg7 bg0]  \u250C" + times(17, "\u2500") +
                        "@12,40[fg0 bg4]<el>@2,2");
  // Without an erase to the end of the row either, every blank is sent.
  screen.prices.el = term_missing;
  shown.assign(page_memory(), page_memory() + page_bytes);
  for (int col = 70; col < 80; ++col) put(12, col, ' ', 0x07);
  EXPECT_EQ(plan(), "@12,70[fg7 bg0]" + times(10, " ") + "@2,2");
}

TEST_F(TermPlan, MarkerMoveSwitchesOnlyTheForeground) {
  show(11, 16, 'X', 0x03);
  put(12, 16, 'X', 0x03);
  EXPECT_EQ(plan(), "@11,16 <bs><nl>[fg6]X@2,2");
  // The pen is left cyan, and a blank of a black background takes any pen
  // of that background: the way back needs no switch.
  shown.assign(page_memory(), page_memory() + page_bytes);
  put(12, 16, ' ', 0x07);
  put(11, 16, 'X', 0x03);
  EXPECT_EQ(plan(), "@11,16X<bs><nl> @2,2");
}

TEST_F(TermPlan, ShortGapsAreWrittenAgainLongOnesJumped) {
  put(4, 10, 'a', 0x07);
  put(4, 13, 'b', 0x07);  // two unchanged blanks between: cheaper to write
  put(4, 20, 'c', 0x07);  // six: a move
  put(4, 23, 'd', 0x03);
  put(4, 25, 'e', 0x03);  // the gap cell is a blank: the cyan pen draws it too
  EXPECT_EQ(plan(), "<right 8><nl><nl>a  b<right 6>c  [fg6]d e@2,2");
}

TEST_F(TermPlan, AttributesOffNeedAReset) {
  show(3, 3, 'x', 0x70);
  put(3, 3, 'x', 0x0C);
  put(3, 4, 'y', 0x07);
  EXPECT_EQ(plan(), "<nl> [fg9]x[fg7]y@2,2");
  screen.mono = true;
  pen.style = term_mono_style(0x07);
  show(3, 3, 'x', 0x07);
  put(3, 3, 'x', 0x70);
  show(3, 4, 'y', 0x07);
  put(3, 4, 'y', 0x01);
  put(3, 5, 'z', 0x09);
  put(3, 6, 'w', 0x07);
  EXPECT_EQ(plan(), "<nl> [reverse]x[reset underline]y[bold]z[reset]w@2,2");
}

TEST_F(TermPlan, BlankRowEndIsClearedAtOnce) {
  for (int col = 30; col < 79; ++col) show(7, col, 'n', 0x07);
  put(7, 30, 'n', 0x07);  // the row's new text keeps its first letter
  EXPECT_EQ(plan(), "@7,31<el>@2,2");
}

TEST_F(TermPlan, FewBlankCellsAreWrittenNotCleared) {
  for (int col = 30; col < 33; ++col) show(9, col, 'n', 0x07);
  for (int col = 20; col < 30; ++col) {  // the text before them stays, and what follows
    show(9, col, 'n', 0x07);
    put(9, col, 'n', 0x07);
  }
  show(9, 40, 'm', 0x07);
  put(9, 40, 'm', 0x07);
  EXPECT_EQ(plan(), "@9,30   @2,2");
}

TEST_F(TermPlan, FullShowClearsThenDrawsWhatIsNotBlank) {
  screen.full = true;
  put(0, 0, 0xDA, 0x07);
  put(0, 1, 0xC4, 0x07);
  put(1, 5, 'A', 0x03);
  page_set_cursor(1, 6);
  screen.cursor_row = 1;
  screen.cursor_col = 6;
  EXPECT_EQ(plan(), "[reset fg7 bg0]<clear>\u250C\u2500   <nl>[fg6]A");
}

TEST_F(TermPlan, FullShowWithoutColourClearDrawsEveryCell) {
  screen.full = true;
  screen.erase_keeps_colour = false;
  std::string text;
  for (const term_op& op : term_plan(shown, {page_memory(), page_bytes}, screen, pen)) {
    if (op.what == term_op::kind::text) text += op.text;
    if (op.what == term_op::kind::repeat) text += times(op.n, op.text);
    EXPECT_NE(op.what, term_op::kind::clear);
    EXPECT_NE(op.what, term_op::kind::el);
    EXPECT_NE(op.what, term_op::kind::ech);
  }
  EXPECT_EQ(text, std::string(page_rows * page_cols, ' '));
}

TEST_F(TermPlan, AfterTheLastColumnOnlyTheRowIsKnown) {
  put(6, 79, 'r', 0x07);
  put(7, 0, 's', 0x07);
  EXPECT_EQ(plan(), "@6,79r<cr><nl>s <up 5>");
  // A terminal that wraps at once leaves the cursor's place unknown.
  shown.assign(page_memory(), page_memory() + page_bytes);
  put(6, 79, 'R', 0x07);
  put(7, 0, 'S', 0x07);
  screen.margin_waits = false;
  EXPECT_EQ(plan(), "@6,79R@7,0S <up 5>");
}

TEST_F(TermPlan, BottomRightCellSkippedWhereItWouldScroll) {
  put(24, 79, 0xD9, 0x07);
  screen.last_cell_scrolls = true;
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
  EXPECT_EQ(plan(), "@10,59a@19,59");
}

TEST_F(TermPlan, LineDrawingSetAroundTheBoxLines) {
  const term_glyphs ascii =
      term_glyphs_for("ANSI_X3.4-1968", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  screen.glyphs = &ascii;
  put(4, 2, 0xDA, 0x07);
  for (int col = 3; col < 10; ++col) put(4, col, 0xC4, 0x07);
  put(4, 10, 0xBF, 0x07);
  put(4, 11, 'A', 0x07);
  put(5, 2, 0xB3, 0x07);  // a blank between lines needs no switch
  put(5, 4, 0xB3, 0x07);
  EXPECT_EQ(plan(), "<nl><nl><acs>l{q*7}k</acs>A<cr><nl>  <acs>x x@2,2");
  // A reset leaves the set where sgr0 holds rmacs, and only there.
  struct reset_case {
    bool reset_ends;
    std::string expected;
  };
  for (const auto& [reset_ends, expected] : {
           reset_case{true, "<acs>q[reset fg7 bg0]A<bs><bs>"},
           {false, "<acs>q[reset fg7 bg0]</acs>A<bs><bs>"},
       }) {
    SetUp();
    screen.glyphs = &ascii;
    screen.colours = 8;
    screen.reset_ends_line_drawing = reset_ends;
    pen.style = term_colour_style(0x0F, 8);  // bright: bold on eight colours
    put(2, 2, 0xC4, 0x0F);
    put(2, 3, 'A', 0x07);
    EXPECT_EQ(plan(), expected) << reset_ends;
  }
}

// A terminal that does what each op says: cells of one glyph each, the
// cursor (col == cols: waiting at the margin), the pen. An erase leaves
// blanks in the pen's background and nothing else of it.
struct played_cell {
  std::string glyph = " ";
  term_style style;
  bool line_drawing = false;
};
struct played_screen {
  std::vector<std::vector<played_cell>> cells;
  term_style pen;
  bool line_drawing = false;
  int row = 0, col = 0;
  int written_bottom_right = 0;

  explicit played_screen(const term_screen& s)
      : cells(static_cast<size_t>(s.rows), std::vector<played_cell>(static_cast<size_t>(s.cols))) {}

  void put(const term_screen& s, const std::string& glyph) {
    if (col >= s.cols) {  // the wrap that waited at the margin
      col = 0;
      ++row;
    }
    ASSERT_LT(row, s.rows);
    if (row == s.rows - 1 && col == s.cols - 1) ++written_bottom_right;
    cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = {glyph, pen, line_drawing};
    ++col;
  }
  void erase(int from, int to) {
    played_cell blank;
    blank.style.bg = pen.bg;
    for (int c = from; c < to && c < static_cast<int>(cells[0].size()); ++c) {
      cells[static_cast<size_t>(row)][static_cast<size_t>(c)] = blank;
    }
  }
  void play(const term_screen& s, const std::vector<term_op>& ops) {
    using kind = term_op::kind;
    for (const term_op& op : ops) {
      switch (op.what) {
        case kind::text:
          for (size_t i = 0; i < op.text.size();) {  // one UTF-8 glyph at a time
            const auto lead = static_cast<uint8_t>(op.text[i]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            put(s, op.text.substr(i, length));
            i += length;
          }
          break;
        case kind::repeat:
          for (int i = 0; i < op.n; ++i) put(s, op.text);
          break;
        case kind::style:
          if (op.reset) {
            pen = term_style{};
            if (s.reset_ends_line_drawing) line_drawing = false;
          }
          pen.bold = pen.bold || op.bold;
          pen.underline = pen.underline || op.underline;
          pen.reverse = pen.reverse || op.reverse;
          if (op.fg >= 0) pen.fg = op.fg;
          if (op.bg >= 0) pen.bg = op.bg;
          break;
        case kind::line_drawing_on:
        case kind::line_drawing_off:
          line_drawing = op.what == kind::line_drawing_on;
          break;
        case kind::cup:
          row = op.row, col = op.col;
          break;
        case kind::hpa:
          col = op.n;
          break;
        case kind::vpa:
          row = op.n;
          break;
        case kind::cr:
          col = 0;
          break;
        case kind::cud1:
        case kind::cud:
          ASSERT_LT(col, s.cols) << "a row down from the margin";
          row += op.n;
          break;
        case kind::cuu1:
        case kind::cuu:
          ASSERT_LT(col, s.cols) << "a row up from the margin";
          row -= op.n;
          break;
        case kind::cuf1:
        case kind::cuf:
          ASSERT_LT(col, s.cols) << "right from the margin";
          col += op.n;
          break;
        case kind::cub1:
        case kind::cub:
          ASSERT_LT(col, s.cols) << "left from the margin";
          col -= op.n;
          break;
        case kind::ech:
          erase(col, col + op.n);
          break;
        case kind::el:
          erase(col, s.cols);
          break;
        case kind::clear:
          for (row = 0; row < s.rows; ++row) erase(0, s.cols);
          row = col = 0;
          break;
      }
      ASSERT_TRUE(row >= 0 && row < s.rows && col >= 0 && col <= s.cols) << describe({op});
    }
  }
};

// Random pages of frames, text and blank runs in a few attributes, shown
// over random earlier pages on terminals with and without each code: the
// plan played on a model terminal gives the page, cell by cell as a user
// sees it, and leaves the cursor in its place.
TEST_F(TermPlan, EveryPlanGivesThePage) {
  std::mt19937 random(12);
  const std::array<uint8_t, 6> attributes = {0x07, 0x03, 0x0C, 0x70, 0x1F, 0x00};
  const std::array<uint8_t, 8> glyphs = {' ', ' ', ' ', 0xC4, 0xB3, 'a', 'X', 0x82};
  const term_glyphs ascii =
      term_glyphs_for("ANSI_X3.4-1968", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~");
  const term_glyphs utf8 = term_glyphs_utf8();
  auto fill = [&](auto&& set) {  // runs of one cell each
    for (int row = 0; row < page_rows; ++row) {
      for (int col = 0; col < page_cols;) {
        const int run = 1 + static_cast<int>(random() % 30);
        const uint8_t ch = glyphs[random() % glyphs.size()];
        const uint8_t attribute = attributes[random() % attributes.size()];
        for (int i = 0; i < run && col < page_cols; ++i, ++col) set(row, col, ch, attribute);
      }
    }
  };
  for (int round = 0; round < 300; ++round) {
    SetUp();
    screen.mono = round % 5 == 1;
    screen.colours = round % 7 == 2 ? 8 : 256;
    screen.erase_keeps_colour = round % 4 != 3;
    screen.glyphs = round % 3 == 0 ? &ascii : &utf8;
    screen.reset_ends_line_drawing = round % 2 == 0;
    screen.last_cell_scrolls = round % 6 == 5;
    screen.margin_waits = !screen.last_cell_scrolls;
    screen.full = round % 8 == 0;
    if (round % 5 == 3) lose_ech_and_rep();
    if (round % 9 == 4) screen.prices.el = term_missing;
    if (round % 11 == 6) screen.prices.hpa = term_prices::none<term_priced_cols + 1>();
    pen.style = screen.mono ? term_mono_style(0x07) : term_colour_style(0x07, screen.colours);
    fill([&](int row, int col, uint8_t ch, uint8_t attribute) { show(row, col, ch, attribute); });
    if (round % 2 == 1) {
      shown.assign(page_memory(), page_memory() + page_bytes);  // only some cells change
      for (int row = 0; row < page_rows; ++row) {
        const int from = static_cast<int>(random() % page_cols);
        for (int col = from; col < std::min(page_cols, from + 12); ++col) {
          put(row, col, glyphs[random() % glyphs.size()], attributes[random() % 3]);
        }
      }
    } else {
      fill(put);
    }
    screen.cursor_row = static_cast<int>(random() % page_rows);
    screen.cursor_col = static_cast<int>(random() % page_cols);

    // The terminal shows `shown` as a show would have left it, the cursor at (2, 2).
    played_screen terminal(screen);
    for (int row = 0; row < page_rows; ++row) {
      for (int col = 0; col < page_cols; ++col) {
        const uint8_t ch = shown[static_cast<size_t>(160 * row + 2 * col)];
        const uint8_t attribute = shown[static_cast<size_t>(160 * row + 2 * col + 1)];
        term_style style =
            screen.mono ? term_mono_style(attribute) : term_colour_style(attribute, screen.colours);
        const term_glyph& g = (*screen.glyphs)[style.blank ? ' ' : ch];
        style.blank = false;
        terminal.cells[static_cast<size_t>(row)][static_cast<size_t>(col)] = {
            g.bytes, style, g.set == term_set::line_drawing};
      }
    }
    terminal.pen = pen.style;
    terminal.row = terminal.col = 2;
    const auto ops = term_plan(shown, {page_memory(), page_bytes}, screen, pen);
    if (screen.full) terminal.pen = term_style{};
    terminal.play(screen, ops);
    ASSERT_FALSE(HasFatalFailure()) << "round " << round << ": " << describe(ops);

    for (int row = 0; row < page_rows; ++row) {
      for (int col = 0; col < page_cols; ++col) {
        if (screen.last_cell_scrolls && row == page_rows - 1 && col == page_cols - 1) continue;
        const uint8_t ch = page_memory()[160 * row + 2 * col];
        const uint8_t attribute = page_memory()[160 * row + 2 * col + 1];
        term_style want =
            screen.mono ? term_mono_style(attribute) : term_colour_style(attribute, screen.colours);
        const term_glyph& g = (*screen.glyphs)[want.blank ? ' ' : ch];
        want.blank = false;
        const played_cell& got = terminal.cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
        const bool plain_blank = g.bytes == " " && !want.underline && !want.reverse;
        const bool looks_right =
            got.glyph == g.bytes &&
            (g.set == term_set::either || got.line_drawing == (g.set == term_set::line_drawing)) &&
            (plain_blank ? got.style.bg == want.bg && !got.style.underline && !got.style.reverse
                         : got.style == want);
        ASSERT_TRUE(looks_right) << "round " << round << " cell " << row << "," << col << ": "
                                 << describe(ops);
      }
    }
    EXPECT_EQ(terminal.row, screen.cursor_row) << round;
    EXPECT_EQ(terminal.col, screen.cursor_col) << round;
    if (screen.last_cell_scrolls) {
      EXPECT_EQ(terminal.written_bottom_right, 0) << round;
    }
  }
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
