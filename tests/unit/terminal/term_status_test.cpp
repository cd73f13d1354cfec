// The row below the page and the title: which line they show, the text
// from disks made safe to send, and the bytes that draw the row in the
// page's colours across the whole width and give the pen back.
#include "terminal/term_status.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "terminal/page.h"
#include "terminal/term_notice.h"

namespace {

// xterm's codes; each test case takes out what its terminal lacks.
term_codes xterm_codes() {
  term_codes codes;
  codes.cup = "\033[%i%p1%d;%p2%dH";
  codes.cub1 = "\b";
  codes.sgr0 = "\033(B\033[m";
  codes.bold = "\033[1m";
  codes.setaf = "\033[3%p1%dm";
  codes.setab = "\033[4%p1%dm";
  codes.smacs = "\033(0";
  codes.rmacs = "\033(B";
  codes.el = "\033[K";
  codes.rep = "%p1%c\033[%p2%{1}%-%db";
  codes.rmam = "\033[?7l";
  codes.smam = "\033[?7h";
  codes.smir = "\033[4h";
  codes.rmir = "\033[4l";
  codes.ich = "\033[%p1%d@";
  return codes;
}

// The bytes with ESC written as "\e", for readable expectations.
std::string shown(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    if (ch == '\033') {
      out += "\\e";
    } else if (ch == '\b') {
      out += "\\b";
    } else {
      out += ch;
    }
  }
  return out;
}

class TermStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    screen.rows = page_rows + 1;
    screen.cols = page_cols;
    screen.cursor_row = 4;
    screen.cursor_col = 19;
    // The pen a show left: cyan on black (a marker), at the cursor.
    pen.known = true;
    pen.style = term_colour_style(0x03, 256);
    pen.row = 4;
    pen.col = 19;
  }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
  std::string row(std::string_view line) {
    return shown(term_status_row(codes, screen, line, pen));
  }
  term_codes codes = xterm_codes();
  term_screen screen;
  term_pen pen;
};

TEST_F(TermStatus, PrintableDropsControlsAndInvalidUtf8) {
  struct printable_case {
    std::string text;
    bool utf8;
    std::string sent;
  };
  const printable_case cases[] = {
      {"Drive: test1", true, "Drive: test1"},
      {"a\x01q\x1b[31mq\n\t\x7fq", true, "aq[31mqq"},
      {"caf\xC3\xA9 \xE6\x97\xA5", true, "caf\xC3\xA9 \xE6\x97\xA5"},
      // C1 controls raw and as U+0080-U+009F: never a CSI (9Bh) or an ST (9Ch).
      {"x\x9b[1m\x9cy", true, "x[1my"},
      {"x\xC2\x9b[1m\xC2\x80\xC2\x9Fy", true, "x[1my"},
      {"\xC2\xA0no-break", true, "\xC2\xA0no-break"},
      // Invalid UTF-8: a lead byte cut short or followed by no continuation,
      // overlong forms, a surrogate, beyond U+10FFFF, a stray continuation.
      {"a\xC3", true, "a"},
      {"a\xC3(b", true, "a(b"},
      {"\xC0\xAF\xE0\x80\xAF|", true, "|"},
      {"\xED\xA0\x80|\xF4\x90\x80\x80|\x80", true, "||"},
      // Outside UTF-8 all above 7Fh is '?' (a character of UTF-8 one), the
      // controls still go.
      {"caf\xC3\xA9\xE6\x97\xA5\x9b\xC2\x9b\x1b!", false, "caf?\?\?!"},
      // The direction controls, which would reverse or move what follows
      // (an override U+202E, an embedding U+202A, the isolates U+2066 to
      // U+2069), go in both; the mark beside them (U+200F) stays.
      {"Drive: \u202Ekrow\u202C - \u202Ax\u2066y\u2067z\u2068w\u2069|\u200F", true,
       "Drive: krow - xyzw|\u200F"},
      {"a\u202Eb\u2069c\u2029d", false, "abc?d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(term_status_printable(c.text, c.utf8), c.sent) << shown(c.text);
  }
}

// A wait comes first, then a notice, then the disk in the drive; a line that
// is nothing once made printable is no line.
TEST_F(TermStatus, WaitThenNoticeThenTheDisk) {
  const disks_drive swappable{"test1", disk_label{"english1.txt", "ENGLISH TEST #1 disk", false},
                              true, 0, ""};
  const disks_drive plain{"mgmt", disk_label{"emang.txt", "MANAGEMENT disk", true}, false, 0,
                          "Period 3"};
  const disks_drive control{"x\x9b[2J", std::nullopt, true, 0, ""};
  const std::string swappable_text = "Drive: test1 - ENGLISH TEST #1 disk";
  const std::string plain_text = "Drive: mgmt - MANAGEMENT disk of Period 3";
  struct choice_case {
    std::string wait;
    std::string done;
    disks_drive drive;
    std::string title;
    std::string row;
  };
  const choice_case cases[] = {
      {"Waiting", "Saved", swappable, "Waiting", "Waiting"},
      {"", "Saved", swappable, "Saved", "Saved"},
      {"", "", swappable, swappable_text, swappable_text + "   Ctrl-F4: next disk"},
      {"", "", plain, plain_text, plain_text + "   (disks are swapped by hand here)"},
      {"\x1b\x9b", "", plain, plain_text, plain_text + "   (disks are swapped by hand here)"},
      {"", "", control, "Drive: x[2J - no disk label",
       "Drive: x[2J - no disk label   Ctrl-F4: next disk"},
  };
  for (const auto& c : cases) {
    const term_status_lines lines = term_status_choose(c.wait, c.done, c.drive, true);
    EXPECT_EQ(lines.title, c.title) << c.wait << "|" << c.done;
    EXPECT_EQ(lines.row, c.row) << c.wait << "|" << c.done;
  }
}

// A name off a disk as the page shows it: each byte its code page 437 glyph.
TEST_F(TermStatus, NoticeTextOfANameIsItsGlyphs) {
  EXPECT_EQ(term_notice_text_of("FOSTER, KIM   \n"), "FOSTER, KIM");
  EXPECT_EQ(term_notice_text_of("M\x9ALLER\x1b\n0012"), "M\xC3\x9CLLER\xE2\x86\x90");
}

// In the page's colours from the pen the show left (only the foreground
// differs), erased to the end where the erase keeps the colour, and the
// pen and cursor given back: the page's next change costs what it would.
TEST_F(TermStatus, RowIsDrawnInThePageColoursAndThePenIsGivenBack) {
  const term_pen before = pen;
  EXPECT_EQ(row("Saved FOSTER, KIM"), "\\e[37m\\e[26;1HSaved FOSTER, KIM\\e[K\\e[36m\\e[5;20H");
  EXPECT_TRUE(pen.known);
  EXPECT_EQ(pen.style, before.style);
  EXPECT_FALSE(pen.line_drawing);
  EXPECT_EQ(pen.row, 4);
  EXPECT_EQ(pen.col, 19);
}

// Not known (curses drew the screen): every attribute reset, both colours
// set, and the pen then known in the normal attribute.
TEST_F(TermStatus, UnknownPenIsResetAndThenKnown) {
  pen = term_pen{};
  EXPECT_EQ(row("x"), "\\e(B\\e[m\\e[37m\\e[40m\\e[26;1Hx\\e[K\\e[5;20H");
  EXPECT_TRUE(pen.known);
  EXPECT_EQ(pen.style, term_colour_style(0x07, 256));
  EXPECT_EQ(pen.row, 4);
  EXPECT_EQ(pen.col, 19);
}

// Outside UTF-8 the pen may stand in the line-drawing set: the row is written
// in the normal set, and the pen goes back into the line-drawing one.
TEST_F(TermStatus, LineDrawingPenComesBack) {
  pen.style = term_colour_style(0x07, 256);
  pen.line_drawing = true;
  screen.reset_ends_line_drawing = true;
  EXPECT_EQ(row("x"), "\\e(B\\e[26;1Hx\\e[K\\e(0\\e[5;20H");
  EXPECT_TRUE(pen.line_drawing);
}

// Monochrome: the normal attribute is no attribute at all, so the erase of
// the terminal's own colours is the page's blank.
TEST_F(TermStatus, MonochromeRowIsPlain) {
  screen.mono = true;
  pen.style = term_mono_style(0x0F);
  // Back to bright after the row.
  EXPECT_EQ(row("x"), "\\e(B\\e[m\\e[26;1Hx\\e[K\\e[1m\\e[5;20H");
  EXPECT_EQ(pen.style, term_mono_style(0x0F));
}

// Without bce an erase would show the terminal's default colours (white on
// a light terminal): blanks in the pen's colours fill the row instead, by a
// repeat where that is shorter. Where writing the last cell scrolls (am
// without xenl) and the row is the screen's last, the last cell is reached
// with the margins off, else by a blank inserted before it; a terminal with
// neither leaves it alone. The text then stops one cell earlier.
TEST_F(TermStatus, RowFillsTheWholeWidthWithoutBce) {
  screen.erase_keeps_colour = false;
  pen.style = term_colour_style(0x07, 256);
  const std::string text = "Drive: a";  // 8 columns
  EXPECT_EQ(row(text), "\\e[26;1HDrive: a \\e[71b\\e[5;20H");
  codes.rep = nullptr;
  EXPECT_EQ(row(text), "\\e[26;1HDrive: a" + std::string(72, ' ') + "\\e[5;20H");

  screen.last_cell_scrolls = true;
  struct last_cell_case {
    const char* name;
    void (*lose)(term_codes&);
    std::string last;
  };
  const last_cell_case cases[] = {
      {"margins off", [](term_codes&) {}, "\\e[?7l \\e[?7h"},
      {"insert mode", [](term_codes& c) { c.rmam = nullptr; }, "\\b\\e[4h \\e[4l"},
      {"insert a blank",
       [](term_codes& c) {
         c.rmam = nullptr;
         c.smir = nullptr;
       },
       "\\b\\e[1@ "},
      {"none",
       [](term_codes& c) {
         c.rmam = nullptr;
         c.smir = nullptr;
         c.ich = nullptr;
       },
       ""},
  };
  for (const auto& c : cases) {
    term_codes kept = codes;
    c.lose(codes);
    EXPECT_EQ(row(text), "\\e[26;1HDrive: a" + std::string(71, ' ') + c.last + "\\e[5;20H")
        << c.name;
    codes = kept;
  }
  // A row that is not the screen's last is written to its end.
  screen.rows = page_rows + 2;
  EXPECT_EQ(row(text), "\\e[26;1HDrive: a" + std::string(72, ' ') + "\\e[5;20H");
}

// The text is cut to the width by columns: a wide character takes two and is
// never split, the last cell is left for the fill.
TEST_F(TermStatus, LongTextIsCutByColumns) {
  pen.style = term_colour_style(0x07, 256);
  EXPECT_EQ(row(std::string(100, 'x')), "\\e[26;1H" + std::string(79, 'x') + "\\e[K\\e[5;20H");
  std::string wide;
  for (int i = 0; i < 45; ++i) wide += "\xE6\x97\xA5";  // 90 columns
  std::string fits;
  for (int i = 0; i < 39; ++i) fits += "\xE6\x97\xA5";  // 78 columns
  EXPECT_EQ(row(wide), "\\e[26;1H" + fits + "\\e[K\\e[5;20H");
  screen.cols = 100;  // a wider terminal: the row is as wide
  EXPECT_EQ(row(std::string(100, 'x')), "\\e[26;1H" + std::string(99, 'x') + "\\e[K\\e[5;20H");
}

}  // namespace
