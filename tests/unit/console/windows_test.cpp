// Text windows on the text page: making, showing and closing, frames and
// titles, clipped output with highlights, the cursor, and the key readers.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/windows.h"
#include "keys/kbd.h"
#include "console_fixture.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"

namespace {

// The message window as the programs make it.
void show_message_window() {
  // The frame takes rows 17 and 23 and columns 17 and 62, which leaves an interior of 5 rows by 44
  // columns. Window position (r, c) is therefore page cell (18 + r, 18 + c), the sum behind the
  // page coordinates in the tests that use this window.
  make_window(9, "", 17, 17, 23, 62, 1);
  show_window(9);
  clear_window(9);
}

// The frame ends at column 78, so page column 79 lies outside the window, and window position (r,
// c) is page cell (r + 1, c + 1).
void show_full_window(std::string_view title = "") {
  make_window(0, title, 0, 0, 24, 78, 1);
  show_window(0);
  clear_window(0);
}

std::string hex_run(const char* hex, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += hex;
  return run;
}

// A cell is two bytes, character then attribute. The characters repeat after 90 cells and the
// attributes after 96, neither being the row width of 80, so a restore that is shifted by a cell
// or a row shows up in a comparison. No cell is blank or has attribute 07.
void fill_page_with_pattern() {
  for (int i = 0; i < page_bytes; i += 2) {
    screen_base[i] = static_cast<uint8_t>('!' + (i / 2) % 90);
    screen_base[i + 1] = static_cast<uint8_t>(0x10 + (i / 2) % 0x60);
  }
}

std::string whole_page() { return page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79); }

using WindowsTest = SupportTest;

// Two bytes for each cell, frame included: rows 17 to 23 and columns 17 to 62 give 7 * 46 * 2 =
// 644.
TEST_F(WindowsTest, SaveBufferSizesCoverTheWholeRectangle) {
  EXPECT_EQ(save_size(17, 17, 23, 62), 644);
  EXPECT_EQ(save_size(0, 0, 24, 78), 3950);
  EXPECT_EQ(save_size(2, 2, 23, 76), 3300);
}

TEST_F(WindowsTest, MakeWindowFillsTheRecordAndDrawsNothing) {
  const std::string before = whole_page();
  // Stale values are planted first, so that the zeros expected below can only come from
  // make_window.
  window_table[4].row = 3;
  window_table[4].active = 1;
  make_window(4, "HELP", 2, 2, 23, 76, 1);
  const window& w = window_table[4];
  EXPECT_EQ(w.top, 2);
  EXPECT_EQ(w.left, 2);
  EXPECT_EQ(w.bottom, 23);
  EXPECT_EQ(w.right, 76);
  EXPECT_EQ(w.row, 0);
  EXPECT_EQ(w.col, 0);
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(w.framed, 1);
  EXPECT_EQ(w.title, "HELP");
  EXPECT_NE(w.save_buf, nullptr);
  EXPECT_EQ(whole_page(), before);
}

TEST_F(WindowsTest, MakeWindowChecksItsArgumentsInOrder) {
  struct Case {
    int16_t number, top, left, bottom, right;
    const char* line;
  };
  // The number is checked first, then the top left corner, then the bottom right one. Rows that
  // break two rules pin this order: number 10 with right 80 reports the number, and left 79 with
  // right 80 reports the range. Top may be 0 to 24 and left 0 to 78, so left 79 fails even where
  // right is 79.
  const std::vector<Case> cases = {
      {10, 0, 0, 5, 5, "ERROR : too many windows MAKE_WINDOW"},
      {-1, 0, 0, 5, 5, "ERROR : too many windows MAKE_WINDOW"},
      {10, 0, 79, 5, 80, "ERROR : too many windows MAKE_WINDOW"},
      {0, 0, 79, 5, 79, "ERROR : range error MAKE_WINDOW"},
      {0, 0, -1, 5, 5, "ERROR : range error MAKE_WINDOW"},
      {0, 25, 0, 25, 5, "ERROR : range error MAKE_WINDOW"},
      {0, -1, 0, 5, 5, "ERROR : range error MAKE_WINDOW"},
      {0, 0, 79, 25, 80, "ERROR : range error MAKE_WINDOW"},
      {0, 0, 0, 5, 80, "ERROR : window won't fit MAKE_WINDOW"},
      {0, 0, 0, 25, 5, "ERROR : window won't fit MAKE_WINDOW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " " << c.top << "," << c.left << ","
                                    << c.bottom << "," << c.right);
    expect_fatal([&] { make_window(c.number, "", c.top, c.left, c.bottom, c.right, 1); },
                 c.line);
  }
  make_window(9, "", 0, 78, 24, 79, 1);  // the largest accepted corner
  EXPECT_EQ(window_table[9].right, 79);
}

TEST_F(WindowsTest, AWindowNumberOutsideTheTableEndsWithTheOperationsTag) {
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // The table holds windows 0 to 9, so -1 and 10 are the nearest numbers outside it on either
  // side.
  const std::vector<Case> cases = {
      {[] { show_window(-1); }, "ERROR : too many windows SHOW_WINDOW"},
      {[] { show_window(10); }, "ERROR : too many windows SHOW_WINDOW"},
      {[] { close_window(-3, 1); }, "ERROR : too many windows CLOSE_WINDOW"},
      {[] { clear_window(10); }, "ERROR : too many windows CLEAR_WINDOW"},
      {[] { window_xy(-1, 0, 0); }, "ERROR : too many windows WINDOW_XY"},
      {[] { window_putchar(10, 'a', 7); }, "ERROR : too many windows WINDOW_PUTCHAR"},
      {[] { window_puts(-1, "a", 7); }, "ERROR : too many windows WINDOW_PUTS"},
      {[] { window_getche(-1); }, "ERROR : too many windows WINDOW_GETCHE"},
  };
  for (const Case& c : cases) expect_fatal(c.call, c.line);
}

TEST_F(WindowsTest, OutputAndKeysNeedAShownWindow) {
  make_window(9, "", 17, 17, 23, 62, 1);
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // Window 9 is made but not shown, and window 3 is not even made in this test; both must give the
  // same line.
  const std::vector<Case> cases = {
      {[] { window_puts(9, "a", 7); }, "ERROR : window not active WINDOW_PUTS"},
      {[] { window_putchar(9, 'a', 7); }, "ERROR : window not active WINDOW_PUTCHAR"},
      {[] { window_getche(9); }, "ERROR : window not active WINDOW_GETCHE"},
      {[] { window_getchx(9); }, "ERROR : window not active WINDOW_GETCHX"},
      {[] { window_puts(3, "a", 7); }, "ERROR : window not active WINDOW_PUTS"},
  };
  for (const Case& c : cases) expect_fatal(c.call, c.line);
}

// What make_window and the message lines leave to their callers: a
// rectangle with its corners in order, lines that start inside window 9.
TEST_F(WindowsTest, ARectangleOutOfOrderAndALineOutsideWindow9AreWrongCalls) {
#ifdef NDEBUG
  // With NDEBUG defined, assert compiles to nothing, so the calls below would not die.
  GTEST_SKIP() << "assertions are off in this build";
#endif
  // Equal top and bottom count as out of order too, not just a bottom above the top.
  EXPECT_DEATH(make_window(2, "", 5, 5, 5, 10, 1), "Assertion");
  EXPECT_DEATH(make_window(2, "", 5, 10, 8, 9, 1), "Assertion");
  show_message_window();
  EXPECT_DEATH(put_message_lines({{5, 0, "X", attr_normal}}), "Assertion");
  EXPECT_DEATH(put_message_lines({{0, 44, "X", attr_normal}}), "Assertion");
  // Row 4, column 43 is the last interior cell, page cell (22, 61); the two calls above are each
  // one step beyond a limit, row 5 and column 44.
  put_message_lines({{4, 43, "X", attr_normal}});
  EXPECT_EQ(page_dump_text(22, 61, 22, 61), "X\n");
}

TEST_F(WindowsTest, ShowDrawsFrameAndTitleAndPlacesTheCursor) {
  make_window(2, "AB", 3, 10, 6, 17, 1);
  // The position is set after make_window, which zeroes it. show_window must keep it and put the
  // page cursor there: row 3 + 1 + 1 = 5, column 10 + 1 + 2 = 13.
  window_table[2].row = 1;
  window_table[2].col = 2;
  show_window(2);
  EXPECT_EQ(window_table[2].active, 1);
  EXPECT_EQ(page_dump_text(3, 10, 6, 17),
            "\xDA\xC4" "AB" "\xC4\xC4\xC4\xBF\n"
            "\xB3      \xB3\n"
            "\xB3      \xB3\n"
            "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9\n");
  EXPECT_EQ(page_dump_attrs(3, 10, 6, 17), hex_run("07", 8) + "\n" + hex_run("07", 8) + "\n" +
                                               hex_run("07", 8) + "\n" + hex_run("07", 8) + "\n");
  EXPECT_EQ(page_cursor_row(), 5);
  EXPECT_EQ(page_cursor_col(), 13);
}

TEST_F(WindowsTest, AnUnframedWindowGetsItsTitleButNoFrame) {
  // The title lands in the same columns as in a framed window, two cells from the left edge, with
  // blanks where the frame line would be.
  make_window(2, "AB", 3, 10, 6, 17, 0);
  show_window(2);
  EXPECT_EQ(page_dump_text(3, 10, 4, 17), "  AB    \n        \n");
}

TEST_F(WindowsTest, TitlesAreCentredAndDroppedWhenTooLong) {
  struct Case {
    int length;
    int start;  // -1: not drawn
  };
  // The expected start is (right - left - length) / 2, rounded towards zero: 57 characters give
  // (78 - 57) / 2 = 10. A title of 79 fills the whole top row, corners included; one of 80 no
  // longer fits the 79 columns and leaves the plain frame.
  for (const Case& c : {Case{57, 10}, Case{52, 13}, Case{79, 0}, Case{80, -1}, Case{90, -1},
                        Case{1, 38}, Case{0, -1}}) {
    SCOPED_TRACE(c.length);
    reset_console();
    const std::string title(static_cast<size_t>(c.length), 'T');
    show_full_window(title);
    const std::string top = page_dump_text(0, 0, 0, 79);
    if (c.start < 0) {
      EXPECT_EQ(top, "\xDA" + std::string(77, '\xC4') + "\xBF \n");
    } else {
      EXPECT_EQ(top.find('T'), static_cast<size_t>(c.start));
      EXPECT_EQ(top.rfind('T'), static_cast<size_t>(c.start + c.length - 1));
    }
  }
}

TEST_F(WindowsTest, ShowingTwiceAndClosingOnceGivesBackTheScreen) {
  fill_page_with_pattern();
  const std::string before = whole_page();
  const std::string interior_attrs = page_dump_attrs(18, 18, 22, 61);
  make_window(9, "MSG", 17, 17, 23, 62, 1);
  show_window(9);
  // The save blanks the interior's characters but keeps their attributes.
  EXPECT_EQ(page_dump_text(18, 18, 18, 61), std::string(44, ' ') + "\n");
  EXPECT_EQ(page_dump_attrs(18, 18, 22, 61), interior_attrs);
  clear_window(9);
  window_puts(9, "first", attr_normal);
  // Showing a window that is already up must not save the page again. A second save would hold the
  // frame and "first", and closing would bring those back instead of the pattern.
  show_window(9);
  window_puts(9, "second", attr_warning);
  close_window(9, 0);
  EXPECT_EQ(whole_page(), before);
  EXPECT_EQ(window_table[9].active, 0);
  // A second argument of 0 keeps the save buffer for the next show; the next test passes 1, which
  // gives it up.
  EXPECT_NE(window_table[9].save_buf, nullptr);
}

TEST_F(WindowsTest, AWindowClosedWithReleaseGetsANewBufferWhenShownAgain) {
  fill_page_with_pattern();
  const std::string before = whole_page();
  make_window(9, "", 17, 17, 23, 62, 1);
  show_window(9);
  close_window(9, 1);
  EXPECT_EQ(window_table[9].save_buf, nullptr);
  EXPECT_EQ(whole_page(), before);
  // The record still has its rectangle but no buffer, so show_window has to get one. The last
  // comparison then shows that the new buffer held the complete save.
  show_window(9);
  EXPECT_NE(window_table[9].save_buf, nullptr);
  EXPECT_EQ(window_table[9].active, 1);
  close_window(9, 1);
  EXPECT_EQ(whole_page(), before);
}

TEST_F(WindowsTest, ClosingAHiddenWindowOnlyResetsItsCursor) {
  fill_page_with_pattern();
  const std::string before = whole_page();
  make_window(9, "", 17, 17, 23, 62, 1);
  window_xy(9, 2, 5);
  // window_xy moves the page cursor even for a hidden window, so the cursor is put somewhere else
  // first; a move made by close_window would then be seen.
  set_cursor(1, 1);
  close_window(9, 0);
  EXPECT_EQ(window_table[9].row, 0);
  EXPECT_EQ(window_table[9].col, 0);
  EXPECT_EQ(whole_page(), before);
  EXPECT_EQ(page_cursor_row(), 1);
  EXPECT_EQ(page_cursor_col(), 1);
}

TEST_F(WindowsTest, ALineIsClippedAtTheRightEdgeWithItsLineFeed) {
  show_message_window();
  // Exactly as long as the interior is wide. After it the cursor stands at column 44, on the right
  // frame, where everything is dropped, the line feed included; so the row stays 0 and "next"
  // appears nowhere.
  const std::string line = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
  ASSERT_EQ(line.size(), 44u);
  window_puts(9, line + "\nnext", attr_normal);
  EXPECT_EQ(page_dump_text(18, 17, 19, 62),
            "\xB3" + line + "\xB3\n\xB3" + std::string(44, ' ') + "\xB3\n");
  EXPECT_EQ(window_table[9].row, 0);
  EXPECT_EQ(window_table[9].col, 44);
  EXPECT_EQ(page_cursor_row(), 18);
  EXPECT_EQ(page_cursor_col(), 62);
}

TEST_F(WindowsTest, ALineFeedOnTheLastRowDropsOutputUntilTheCursorIsMoved) {
  show_message_window();
  window_xy(9, 4, 0);
  // The line feed moves the cursor from row 4 to row 5, the bottom frame. Nothing scrolls, and
  // "cd" is dropped rather than drawn over the frame.
  window_puts(9, "ab\ncd", attr_normal);
  EXPECT_EQ(page_dump_text(22, 18, 23, 21), "ab  \n\xC4\xC4\xC4\xC4\n");
  EXPECT_EQ(window_table[9].row, 5);
  EXPECT_EQ(window_table[9].col, 0);
  window_xy(9, 3, 0);
  window_puts(9, "ef", attr_normal);
  EXPECT_EQ(page_dump_text(21, 18, 21, 19), "ef\n");
}

TEST_F(WindowsTest, ControlCharactersOtherThanLineFeedTakeACell) {
  show_message_window();
  window_puts(9, "a\rb\tc", attr_normal);
  EXPECT_EQ(page_dump_text(18, 18, 18, 22), "a\rb\tc\n");
}

TEST_F(WindowsTest, BracesShowTextInReverseWithoutTakingCells) {
  show_message_window();
  // Six characters go in but only four cells are used, so the column ends at 4. The closing brace
  // sets the mode back to 0, which is why d has the plain attribute again.
  window_puts(9, "{abc}d", attr_normal);
  EXPECT_EQ(page_dump_text(18, 18, 18, 21), "abcd\n");
  EXPECT_EQ(page_dump_attrs(18, 18, 18, 21), "70707007\n");
  EXPECT_EQ(window_table[9].col, 4);
  EXPECT_EQ(highlight_mode, 0);
}

TEST_F(WindowsTest, AnAtSignTurnsAllLaterOutputYellowUntilABrace) {
  show_full_window();
  show_message_window();
  // The highlight mode is one global shared by all windows, not part of a window's record. An at
  // sign written in window 9 therefore still colours the z written in window 0, over the attribute
  // passed with it, until the brace before w ends the mode.
  window_puts(9, "x@y", attr_warning);
  EXPECT_EQ(highlight_mode, 2);
  window_xy(0, 1, 0);
  window_puts(0, "z", attr_prompt);
  window_puts(0, "}w", attr_prompt);
  EXPECT_EQ(page_dump_attrs(18, 18, 18, 19), "0C0E\n");
  EXPECT_EQ(page_dump_text(2, 1, 2, 2), "zw\n");
  EXPECT_EQ(page_dump_attrs(2, 1, 2, 2), "0E03\n");
}

// Typed text is never markup: every character takes a cell, the switch
// characters too, in the attribute a highlight mode in force gives it, and
// the mode stays as it was; a line feed moves the cursor as in window_puts.
TEST_F(WindowsTest, TypedTextShowsEveryCharacterInTheModeInForce) {
  show_message_window();
  // Nine characters before the line feed fill nine cells, ESC, carriage return and form feed among
  // them.
  window_puts_typed(9, "@A{B}\x1B\r\f\x9A\n", attr_prompt);
  EXPECT_EQ(page_dump_text(18, 18, 18, 26), "@A{B}\x1B\r\f\x9A\n");
  EXPECT_EQ(page_dump_attrs(18, 18, 18, 26), hex_run("03", 9) + "\n");
  EXPECT_EQ(highlight_mode, 0);
  EXPECT_EQ(window_table[9].row, 1);
  EXPECT_EQ(window_table[9].col, 0);

  // Mode 1 is reverse and mode 2 yellow; each wins over the attribute passed in. The typed brace
  // would end the mode in window_puts, so the mode is compared again afterwards.
  for (const auto& [mode, attrs] : {std::pair{1, "7070"}, std::pair{2, "0E0E"}}) {
    window_xy(9, 2, 0);
    highlight_mode = static_cast<int16_t>(mode);
    window_puts_typed(9, "}@", attr_prompt);
    EXPECT_EQ(page_dump_text(20, 18, 20, 19), "}@\n");
    EXPECT_EQ(page_dump_attrs(20, 18, 20, 19), std::string(attrs) + "\n");
    EXPECT_EQ(highlight_mode, mode);
  }
}

TEST_F(WindowsTest, WindowXyAcceptsPositionsPastTheInterior) {
  make_window(9, "", 17, 17, 23, 62, 1);
  // Only negative positions are refused, so the page cursor can land off the page: 17 + 1 + 30 =
  // 48 and 17 + 1 + 100 = 118. Output must then be dropped, since those cells do not exist.
  EXPECT_EQ(window_xy(9, 30, 100), 1);
  EXPECT_EQ(window_table[9].row, 30);
  EXPECT_EQ(window_table[9].col, 100);
  EXPECT_EQ(page_cursor_row(), 48);
  EXPECT_EQ(page_cursor_col(), 118);
  show_window(9);
  const std::string before = whole_page();
  window_puts(9, "dropped\n", attr_normal);
  EXPECT_EQ(whole_page(), before);
}

TEST_F(WindowsTest, WindowXyRejectsNegativePositionsAndWindowsWithoutInterior) {
  make_window(9, "", 17, 17, 23, 62, 1);
  make_window(2, "", 5, 5, 6, 20, 1);  // no interior row
  make_window(3, "", 5, 5, 20, 6, 1);  // no interior column
  // Windows 2 and 3 pass make_window because their corners are in order, but their frames leave no
  // room inside, so even position (0, 0) is out of range there.
  expect_fatal([] { window_xy(9, -1, 0); }, "ERROR : range error WINDOW_XY");
  expect_fatal([] { window_xy(9, 0, -1); }, "ERROR : range error WINDOW_XY");
  expect_fatal([] { window_xy(2, 0, 0); }, "ERROR : range error WINDOW_XY");
  expect_fatal([] { window_xy(3, 0, 0); }, "ERROR : range error WINDOW_XY");
}

TEST_F(WindowsTest, GetcheReturnsExtendedKeysWithoutMovingTheCursor) {
  show_full_window();
  window_xy(0, 3, 5);
  // Moves the page cursor away without touching the window's record; window_getche must bring it
  // back to the recorded place, page cell (4, 6), before it reads. Escape is returned here like
  // any other key, whereas window_gets ends the process on it.
  set_cursor(0, 0);
  term_feed_keys({kbd_f1, kbd_escape, kbd_key_for_char('a')});
  EXPECT_EQ(window_getche(0), 0x3B00);
  EXPECT_EQ(window_table[0].row, 3);
  EXPECT_EQ(window_table[0].col, 5);
  EXPECT_EQ(page_cursor_row(), 4);
  EXPECT_EQ(page_cursor_col(), 6);
  EXPECT_EQ(window_getche(0), 0x011B);
  EXPECT_EQ(window_getche(0), kbd_key_for_char('a'));
  EXPECT_EQ(window_table[0].col, 5);
  EXPECT_EQ(page_dump_text(4, 6, 4, 6), " \n");  // no echo
}

TEST_F(WindowsTest, GetcheBringsACursorBelowTheInteriorBackUpOneRow) {
  show_message_window();
  window_xy(9, 4, 0);
  // A line feed on the last row is the way a cursor gets below the interior. The k then pulls it
  // back from row 5 to row 4, page row 22, while F1 leaves the row where it is.
  window_puts(9, "\n", attr_normal);
  ASSERT_EQ(window_table[9].row, 5);
  term_feed_keys({kbd_key_for_char('k'), kbd_f1});
  window_getche(9);
  EXPECT_EQ(window_table[9].row, 4);
  EXPECT_EQ(page_cursor_row(), 22);
  EXPECT_EQ(page_cursor_col(), 18);
  window_xy(9, 6, 0);
  window_getche(9);  // an extended key leaves the row alone
  EXPECT_EQ(window_table[9].row, 6);
}

TEST_F(WindowsTest, GetsEchoesAndStoresTheLine) {
  show_message_window();
  term_feed_keys({kbd_key_for_char('a'), kbd_key_for_char('b'), kbd_backspace, kbd_key_for_char('c'),
            kbd_enter});
  std::array<char, 10> buffer;
  // The filler makes sure that the terminating zero is written by window_gets. The result 13 is
  // the Enter character, not a length.
  buffer.fill('#');
  EXPECT_EQ(window_gets(9, buffer), 13);
  EXPECT_STREQ(buffer.data(), "ac");
  EXPECT_EQ(page_dump_text(18, 18, 18, 20), "ac \n");
  EXPECT_EQ(window_table[9].col, 2);
}

TEST_F(WindowsTest, GetsStoresNoMoreThanTheBufferHolds) {
  show_message_window();
  term_feed_keys({kbd_key_for_char('a'), kbd_key_for_char('b'), kbd_key_for_char('c'),
            kbd_key_for_char('d'), kbd_key_for_char('e'), kbd_backspace, kbd_key_for_char('f'),
            kbd_enter});
  // Only the first four elements are handed over, room for three characters and the zero; the
  // filler behind them shows any write past the span. Keys beyond the third are still echoed. The
  // backspace takes e off the page but frees the third place in the buffer, so f follows d on the
  // page and b in the buffer.
  std::array<char, 6> guarded;
  guarded.fill('#');
  EXPECT_EQ(window_gets(9, std::span<char>(guarded).first(4)), 13);
  EXPECT_STREQ(guarded.data(), "abf");
  EXPECT_EQ(guarded[4], '#');
  EXPECT_EQ(page_dump_text(18, 18, 18, 22), "abcdf\n");
}

TEST_F(WindowsTest, GetsStoresKeysWhoseEchoWasDroppedAtTheEdge) {
  show_message_window();
  // Column 43 is the last interior one: x is echoed there, and the echo of y would fall on the
  // frame and is dropped. Storing does not depend on the echo.
  window_xy(9, 0, 43);
  term_feed_keys({kbd_key_for_char('x'), kbd_key_for_char('y'), kbd_f1, kbd_enter});
  std::array<char, 8> buffer;
  buffer.fill('#');
  window_gets(9, buffer);
  // Two zeros follow the text, not just the terminator, when F1, whose code 0x3B00 has a zero low
  // byte, is pressed before Enter.
  EXPECT_EQ(std::string(buffer.data(), 4), std::string("xy\0\0", 4));
  EXPECT_EQ(page_dump_text(18, 61, 18, 62), "x\xB3\n");
}

TEST_F(WindowsTest, GetsEndsTheProcessOnEscape) {
  show_message_window();
  const auto escape = [] {
    term_feed_keys({kbd_key_for_char('a'), kbd_escape});
    std::array<char, 8> buffer{};
    window_gets(9, buffer);
  };
  // The status differs from the 157 that continue_or_exit gives on Escape, so it tells which
  // reader ended the process.
  EXPECT_EXIT(escape(), testing::ExitedWithCode(179), "");
}

TEST_F(WindowsTest, ClearToEndOfLineAndFillToEndOfLine) {
  show_message_window();
  window_puts(9, std::string(44, 'q'), attr_warning);
  // Clearing covers columns 40 to 43, page columns 58 to 61, with blanks in the normal attribute,
  // and leaves the cursor at 40. Filling, by contrast, writes through to the edge and takes the
  // cursor along to column 44.
  window_xy(9, 0, 40);
  window_clreol(9);
  EXPECT_EQ(page_dump_text(18, 55, 18, 62), "qqq    \xB3\n");
  EXPECT_EQ(page_dump_attrs(18, 55, 18, 61), "0C0C0C07070707\n");
  EXPECT_EQ(window_table[9].col, 40);
  window_xy(9, 1, 42);
  window_fill_eol(9, attr_reverse);
  EXPECT_EQ(page_dump_attrs(19, 58, 19, 62), "0707707007\n");
  EXPECT_EQ(window_table[9].col, 44);
}

TEST_F(WindowsTest, ContinueOrExitIgnoresOtherKeysUntilSpace) {
  show_full_window();
  // The z behind the Space must still be in the queue afterwards: the wait reads no further than
  // the key that ends it.
  term_feed_keys({kbd_key_for_char('a'), kbd_f1, kbd_enter, kbd_space, kbd_key_for_char('z')});
  EXPECT_EQ(continue_or_exit(), 32);
  EXPECT_EQ(get_key(0), kbd_key_for_char('z'));
}

TEST_F(WindowsTest, ContinueOrExitEndsTheProcessOnEscape) {
  show_full_window();
  const auto escape = [] {
    // F10 goes first to show that an ignored key does not keep the Escape after it from ending the
    // process.
    term_feed_keys({kbd_f10, kbd_escape});
    continue_or_exit();
  };
  EXPECT_EXIT(escape(), testing::ExitedWithCode(157), "");
}

}  // namespace
