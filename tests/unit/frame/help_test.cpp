// The help page: loading the first 74 lines of the help file, and showing
// the range its control line names in window 4 until Space.
#include "frame/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "drive/drive.h"
#include "fatal_report.h"
#include "frame_fixture.h"
#include "test_drive.h"

namespace {

std::string slot(const help_lines& help_text, int n) {
  return help_text[n].data();
}

// A control line: `first` from position 0 and `last` from position 27.
std::string control_line(std::string_view first, std::string_view last) {
  std::string line(first);
  line.resize(27, ' ');
  return line + std::string(last) + "\r\n";
}

// Lines "page line 2" to "page line <count>" in DOS form.
std::string page_lines(int count) {
  std::string text;
  for (int n = 2; n <= count; ++n) text += "page line " + std::to_string(n) + "\r\n";
  return text;
}

// The 20 interior rows of window 4 (screen rows 3 to 22, columns 3 to 75).
std::string help_interior() {
  return page_dump_text(3, 3, 22, 75);
}

// The interior as it shows these lines from its top row down.
std::string interior_with(std::initializer_list<std::string_view> rows) {
  std::string expected;
  for (std::string_view row : rows) {
    std::string line(row);
    line.resize(73, ' ');
    expected += line + "\n";
  }
  for (size_t n = rows.size(); n < 20; ++n) expected += std::string(73, ' ') + "\n";
  return expected;
}

class HelpTest : public MenuWindowsTest {
 protected:
  void load(std::string_view bytes) {
    drive.put("mang2.hlp", bytes);
    help_file(help_text);
  }
  test_drive drive;
  help_lines help_text{};
};

TEST_F(HelpTest, LoadsOnlyTheFirst74Lines) {
  std::string file;
  for (int n = 1; n <= 100; ++n) file += "line " + std::to_string(n) + "\r\n";
  load(file);
  EXPECT_EQ(slot(help_text, 0), "");
  EXPECT_EQ(slot(help_text, 1), "line 1\n");
  EXPECT_EQ(slot(help_text, 74), "line 74\n");
}

TEST_F(HelpTest, LongLinesGoOnInTheNextSlot) {
  const std::string long_line(100, 'a');
  const std::string exact_line(74, 'b');
  load("control\n" + long_line + "\n" + exact_line + "\nlast\n");
  EXPECT_EQ(slot(help_text, 2), std::string(74, 'a'));
  EXPECT_EQ(slot(help_text, 3), std::string(26, 'a') + "\n");
  EXPECT_EQ(slot(help_text, 4), exact_line);
  EXPECT_EQ(slot(help_text, 5), "\n");
  EXPECT_EQ(slot(help_text, 6), "last\n");
}

TEST_F(HelpTest, RangeTwoToTwentyOneFillsTheWindow) {
  load(control_line("2", "21") + page_lines(30));
  draw_help_page(help_text);
  std::string expected;
  for (int n = 2; n <= 21; ++n) {
    std::string row = "page line " + std::to_string(n);
    row.resize(73, ' ');
    expected += row + "\n";
  }
  EXPECT_EQ(help_interior(), expected);
  // The frame of window 4 at rows 2 and 23, columns 2 and 76.
  EXPECT_EQ(screen_text(2, 2, 76), "\xDA" + std::string(73, '\xC4') + "\xBF");
  EXPECT_EQ(screen_text(23, 2, 76), "\xC0" + std::string(73, '\xC4') + "\xD9");
  EXPECT_EQ(cell_char(12, 2), '\xB3');
  EXPECT_EQ(cell_char(12, 76), '\xB3');
}

TEST_F(HelpTest, ShowsTheLoadedLinesOfTheRange) {
  struct range_case {
    std::string control;
    std::string expected;
  };
  const range_case cases[] = {
      // A range longer than 20 rows is cut off at the bottom.
      {control_line("3", "60"),
       interior_with({"page line 3", "page line 4", "page line 5", "page line 6"})},
      {control_line("  +4", "5"), interior_with({"page line 4", "page line 5"})},
      // Lines before line 1 are skipped; line 1 itself is the control line.
      {control_line("-3", "2"), interior_with({"-3                         2", "page line 2"})},
      {control_line("5", "3"), interior_with({})},
      // Text that is no number reads as 0, so the page starts at line 1.
      {control_line("x", "2"), interior_with({"x                          2", "page line 2"})},
      // A control line too short to reach position 27 has no last line.
      {"2     21\r\n", interior_with({})},
  };
  for (const range_case& c : cases) {
    // Stale text in the slots a short file does not reach is never shown.
    for (auto& line : help_text) line.fill(0);
    for (int n = 7; n <= 74; ++n) std::snprintf(help_text[n].data(), help_line_size, "stale\n");
    load(c.control + page_lines(6));
    draw_help_page(help_text);
    EXPECT_EQ(help_interior(), c.expected) << c.control;
    close_window(4, 1);
  }
}

TEST_F(HelpTest, LineOf73CharactersIsTheLastOneSeen) {
  const std::string a72(72, 'a');
  const std::string a73(73, 'a');
  load(control_line("2", "4") + a72 + "\n" + a73 + "\nhidden\n");
  draw_help_page(help_text);
  EXPECT_EQ(help_interior(), interior_with({a72, a73}));
}

TEST_F(HelpTest, EmptyFileShowsTheEmptyFrame) {
  load("");
  draw_help_page(help_text);
  EXPECT_EQ(help_interior(), interior_with({}));
  EXPECT_EQ(screen_text(2, 2, 3), "\xDA\xC4");
}

TEST_F(HelpTest, OnlySpaceClosesThePageAndTheScreenComesBack) {
  load(control_line("2", "21") + page_lines(21));
  window_xy(0, 5, 5);
  window_puts(0, "under the page", attr_prompt);
  const std::string before = page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79);
  const uint16_t after_space = kbd_key_for_char('q');
  term_feed_keys({kbd_escape, kbd_enter, kbd_f1, kbd_key_for_char('x'), kbd_space, after_space});
  show_help(help_text);
  EXPECT_EQ(term_wait_key(), after_space);
  EXPECT_EQ(page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79), before);
  EXPECT_EQ(window_table[4].active, 0);
  EXPECT_EQ(window_table[4].save_buf, nullptr);
}

using HelpDeathTest = HelpTest;

// The help file is the first file read at the start: when it fails, the
// line on standard error says which disk is in the drive and what to do.
TEST_F(HelpDeathTest, AHelpFileThatFailsEndsTheStartWithItsCause) {
  const test_drive reports;
  drive_set_path(drive.path);
  fatal_program("listdel");
  const std::string again = ", then start listdel again";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string line;
    std::string cause;
  } cases[] = {
      {"no help file in a folder that is no disk", [] {}, "ERROR : can't open file HELP_FILE",
       "mang2.hlp is not in the folder " + drive.path +
           ", which is no MANAGEMENT disk (it has no emang.txt): start listdel in the folder "
           "of the MANAGEMENT disk"},
      // A FIFO in the help file's place would block the start for ever.
      {"a FIFO in its place on the management disk",
       [&] {
         drive.put("emang.txt", "");
         ASSERT_EQ(mkfifo(drive.file("mang2.hlp").c_str(), 0644), 0);
       },
       "ERROR : can't open file HELP_FILE",
       "mang2.hlp is missing from the MANAGEMENT disk: copy it onto the disk from a backup" +
           again},
      {"a test disk left in the drive", [&] { drive.put("english2.txt", ""); },
       "ERROR : can't open file HELP_FILE",
       "mang2.hlp is not here: TEST disk #2 is in the drive (it carries english2.txt): put the "
       "MANAGEMENT disk in the drive" +
           again},
      // The file opens, and the disk fails every read (EIO).
      {"a read error",
       [&] {
         drive.put("emang.txt", "");
         drive.put("mang2.hlp", "2 3\r\nHELP\r\n");
         drive_fail_reads(EIO);
       },
       "ERROR : I/O error HELP_FILE",
       "mang2.hlp on the MANAGEMENT disk cannot be read to its end: the disk reports an I/O error "
       "and may be damaged: copy its files to a sound disk" +
           again},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(drive.path);
    std::filesystem::create_directory(drive.path);
    c.make();
    expect_fatal_report(
        reports.path, [&] { help_file(help_text); }, c.line, "listdel: " + c.cause + "\n");
    drive_fail_reads(0);
  }
}

}  // namespace
