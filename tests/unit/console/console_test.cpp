// Console services: the key reader's modes, char_pos, clear_screen and fatal.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "keys/kbd.h"
#include "console_fixture.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"

namespace {

using ConsoleTest = SupportTest;

// Every cell a different character and attribute, so that a blank shows.
void fill_page_with_pattern() {
  // A cell is two bytes, the character and then its attribute. The characters run from '!' to 'z'
  // and the attributes from 10h to 6Fh, so no cell looks like a space in attribute 07h. Cell 90,
  // for example, is '!' again but with attribute 6Ah.
  for (int i = 0; i < page_bytes; i += 2) {
    screen_base[i] = static_cast<uint8_t>('!' + (i / 2) % 90);
    screen_base[i + 1] = static_cast<uint8_t>(0x10 + (i / 2) % 0x60);
  }
}

// Laid out as page_dump_text gives the whole page: 25 rows of 80 characters, each ended by a
// newline.
std::string blank_text() {
  std::string rows;
  for (int row = 0; row < 25; ++row) rows += std::string(80, ' ') + "\n";
  return rows;
}

// hex is the two digits of one cell's attribute, so a row is 160 digits and a newline.
std::string all_attrs(const char* hex) {
  std::string rows;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) rows += hex;
    rows += "\n";
  }
  return rows;
}

TEST_F(ConsoleTest, CharPosFindsTheFirstMatchOrGivesZero) {
  struct Case {
    const char* text;
    char ch;
    int16_t pos;
  };
  // Positions count from 1, which leaves 0 free to mean no match. The terminating zero is not a
  // match either: looking for it in "abcde" gives 0, not 6.
  for (const Case& c : {Case{"abcde", 'c', 3}, Case{"abcde", 'a', 1}, Case{"abcde", 'e', 5},
                        Case{"abcde", 'x', 0}, Case{"", 'a', 0}, Case{"abcde", '\0', 0},
                        Case{"abab", 'b', 2}}) {
    EXPECT_EQ(char_pos(c.text, c.ch), c.pos) << '"' << c.text << "\" '" << c.ch << "'";
  }
  // B3h is negative where char is signed, so the search has to compare both sides as the same type
  // to find it at position 2.
  const char high[] = {'a', static_cast<char>(0xB3), 0};
  EXPECT_EQ(char_pos(high, static_cast<char>(0xB3)), 2);
}

// Mode 1 is asked twice because a first call that took the key would make the second return 0.
// Mode 0 then takes it, and the queue is empty again.
TEST_F(ConsoleTest, GetKeyModeOneReportsAWaitingKeyWithoutTakingIt) {
  EXPECT_EQ(get_key(1), 0);
  const uint16_t q = kbd_key_for_char('q');
  term_feed_keys({q});
  EXPECT_EQ(get_key(1), 255);
  EXPECT_EQ(get_key(1), 255);
  EXPECT_EQ(get_key(0), q);
  EXPECT_EQ(get_key(1), 0);
}

// The result is compared as an unsigned 16-bit value, so mode -1 comes back as FFFFh. The fed F1
// must still be there for mode 0 at the end.
TEST_F(ConsoleTest, GetKeyOtherModesReturnTheModeAndTouchNothing) {
  term_feed_keys({kbd_f1});
  EXPECT_EQ(get_key(5), 5);
  EXPECT_EQ(get_key(2), 2);
  EXPECT_EQ(get_key(-1), 0xFFFF);
  EXPECT_EQ(get_key(0), kbd_f1);
}

TEST_F(ConsoleTest, BothVideoSegmentsAreTheTextPage) {
  EXPECT_EQ(video_memory(colour_segment), page_memory());
  EXPECT_EQ(video_memory(mono_segment), page_memory());
}

// The cursor is first put away from the top left corner, so that a clear which also moved it there
// would be noticed.
TEST_F(ConsoleTest, ClearScreenBlanksEveryCellAndLeavesTheCursor) {
  fill_page_with_pattern();
  set_cursor(5, 7);
  clear_screen();
  EXPECT_EQ(page_dump_text(0, 0, 24, 79), blank_text());
  EXPECT_EQ(page_dump_attrs(0, 0, 24, 79), all_attrs("07"));
  EXPECT_EQ(page_cursor_row(), 5);
  EXPECT_EQ(page_cursor_col(), 7);
}

// Written at exit by the child of the fatal death test, after fatal's lines.
std::string page_after_exit_path;

// The child's page is lost when it exits, so an exit handler writes it to a file for the parent to
// read. The path is a global because std::atexit takes a plain function, which cannot capture. The
// cursor ends at 20,21: window 9 has its corner at 17,17, its interior starts at 18,18, and
// window_xy adds 2 rows and 3 columns.
TEST_F(ConsoleTest, FatalBlanksTheScreenPrintsTheLine23TimesAndExits99) {
  page_after_exit_path = test_file("page");
  std::remove(page_after_exit_path.c_str());
  expect_fatal(
      [] {
        fill_page_with_pattern();
        make_window(0, " TITLE ", 0, 0, 24, 78, 1);
        show_window(0);
        make_window(9, "", 17, 17, 23, 62, 1);
        show_window(9);
        window_xy(9, 2, 3);
        std::atexit([] {
          std::ofstream out(page_after_exit_path);
          out << page_dump_text(0, 0, 24, 79) << page_dump_attrs(0, 0, 24, 79)
              << page_cursor_row() << "," << page_cursor_col() << "\n";
        });
        fatal(7, "READ_FILE");
      },
      "ERROR : can't open file READ_FILE");
  EXPECT_EQ(read_text(page_after_exit_path), blank_text() + all_attrs("07") + "20,21\n");
  std::remove(page_after_exit_path.c_str());
}

// The tag follows the error text after one space, and that space stays when the tag is empty.
TEST_F(ConsoleTest, FatalShowsEachErrorTextWithItsTag) {
  expect_fatal([] { fatal(5, "main"); }, "ERROR : video must be in 80 column text mode main");
  expect_fatal([] { fatal(0, ""); }, "ERROR : RECORD ZERO NOT USED ");
}

// The line on standard error after the 23 lines: the caller's cause, else
// the start-up's hint for that error number; without the screen, the cause
// or the error text and tag alone, and exit status 1.
TEST_F(ConsoleTest, FatalTellsTheCauseOnStandardErrorAfterItsLines) {
  // Eq compares all of the child's standard error, so a missing or additional line fails the test.
  const std::string line = "ERROR : can't open file READ_FILE";
  EXPECT_EXIT(
      {
        std::freopen("/dev/null", "w", stdout);
        fatal_program("listdel");
        fatal(7, "READ_FILE", "eng1.dat is missing");
      },
      testing::ExitedWithCode(99), testing::Eq("listdel: eng1.dat is missing\n"));
  // A cause must leave the 23 lines on standard output as they are without one.
  expect_fatal([] { fatal(7, "READ_FILE", "eng1.dat is missing"); }, line);
  // The hint is registered for error 5 only. It is printed as it stands, so it carries the
  // program's name itself, while a cause gets the name put before it.
  const auto hinted = [](int16_t number, std::string_view cause) {
    std::freopen("/dev/null", "w", stdout);
    fatal_program("listdel");
    fatal_hint(5, "listdel: no terminal");
    fatal(number, "main", cause);
  };
  EXPECT_EXIT(hinted(5, ""), testing::ExitedWithCode(99), testing::Eq("listdel: no terminal\n"));
  EXPECT_EXIT(hinted(5, "the cause"), testing::ExitedWithCode(99),
              testing::Eq("listdel: the cause\n"));
  // Error 4 has neither a cause nor a hint, so standard error stays empty.
  EXPECT_EXIT(hinted(4, ""), testing::ExitedWithCode(99), testing::Eq(""));

  const auto screenless = [](std::string_view cause) {
    fatal_without_screen("listdel");
    fatal(8, "READ_X", cause);
  };
  EXPECT_EXIT(screenless("se_act.x03 cannot be read"), testing::ExitedWithCode(exit_run_failed),
              testing::Eq("listdel: se_act.x03 cannot be read\n"));
  // With no cause, the error text stands in for it and the tag goes in brackets after it.
  EXPECT_EXIT(screenless(""), testing::ExitedWithCode(exit_run_failed),
              testing::Eq("listdel: I/O error (READ_X)\n"));
}

}  // namespace
