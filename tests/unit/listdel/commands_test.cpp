// The List/Print and Delete commands run against real roster, score and
// answer key files in a temporary drive, with keys from a scripted queue.
#include "listdel/commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "drive/drive_lock.h"
#include "frame/program.h"
#include "frame/roster_grid.h"
#include "keys/kbd.h"
#include "listdel/listdel_program.h"
#include "listdel/undo.h"
#include "printer/prn.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"
#include "test_drive.h"

namespace {

constexpr std::string_view free_line = "*\r\n";

// A roster file of 32 lines: the given slots hold a name, the rest are free.
std::string roster_file(std::initializer_list<std::pair<int, std::string_view>> used) {
  std::string text;
  for (int slot = 1; slot <= 32; ++slot) {
    std::string line(free_line);
    for (const auto& [s, name] : used) {
      if (s == slot) line = std::string(name) + "\r\n";
    }
    text += line;
  }
  return text;
}

// A score file: name line, the four numbers and 75 answers; answers 1 are
// right against key_file below, 2 wrong.
std::string score_file(std::string_view name, int status, int slot, int right) {
  std::string text = std::string(name) + "\r\n0012\r\n0034\r\n" + std::to_string(status) + "\r\n";
  text += (slot < 10 ? "0" : "") + std::to_string(slot) + "\r\n";
  text += std::string(static_cast<size_t>(right), '1') +
          std::string(75 - static_cast<size_t>(right), '2');
  return text;
}

// Keyed answers all 1; categories 1 to 6 in runs of 16, 12, 12, 12, 12, 11.
std::string key_file() {
  std::string text = "ACT ENGLISH KEY\r\n" + std::string(75, '1');
  const int sizes[] = {16, 12, 12, 12, 12, 11};
  for (int category = 0; category < 6; ++category) {
    text += std::string(static_cast<size_t>(sizes[category]), static_cast<char>('1' + category));
  }
  return text;
}

// The windows main makes at every pass, with window 0 shown, and the
// printer pointed at a file in the drive.
struct ListdelCommandTest : ::testing::Test {
  test_drive drive;
  roster_lines roster{};
  help_lines help_text{};

  void SetUp() override {
    page_reset();
    screen_base = video_memory(colour_segment);
    init_slot_tables();
    frame_use(listdel_program);
    make_window(0, listdel_program.window0_title, 0, 0, 24, 78, 1);
    make_window(1, listdel_program.window1_title, 1, 1, 23, 77, 1);
    make_window(9, "", 17, 17, 23, 62, 1);
    show_window(0);
    clear_window(0);
    setenv("PRN", drive.file("prn.out").c_str(), 1);
    prn_force_status(0x90);
    term_clear_fed_keys();
  }
  void TearDown() override {
    prn_force_status(std::nullopt);
    unsetenv("PRN");
    unsetenv("PRN_PAGE_PER_STUDENT");
    for (int n : {0, 1, 9}) close_window(static_cast<int16_t>(n), 1);
  }
  std::string printed() const { return drive.get("prn.out"); }
  // Test #2 with two finished students, one in progress and one (slot 3)
  // whose score file is missing.
  void put_test_2_class() const {
  drive.put("eng2.dat", roster_file({{3, "CARL"}, {1, "ANN"}, {2, "BEN"}, {32, "ZOE"}}));
  drive.put("ae_ac2.dat", key_file());
  drive.put("se_ac2.x01", score_file("ANN", 4, 1, 75));
  drive.put("se_ac2.x02", score_file("BEN", 1, 2, 10));
  drive.put("se_ac2.x32", score_file("ZOE", 8, 32, 25));  // slot 3 has no score file
  }
};

constexpr std::string_view title_2 =
    "\n\n\n   ACT ENGLISH TEST # 2 SCORES\n   ===========================\n\n";

TEST_F(ListdelCommandTest, Choice4OnlyClosesTheFrameWindow) {
  run_command(4, help_text, roster);  // no files on the drive: none is read
  EXPECT_EQ(window_table[0].active, 0);
  EXPECT_FALSE(drive.exists("prn.out"));
}

TEST_F(ListdelCommandTest, PrintRunInSlotOrderWithMissingAndUnfinishedStudents) {
  put_test_2_class();
  term_feed_keys({kbd_f9});
  run_command(1, help_text, roster);

  const std::string out = printed();
  ASSERT_EQ(out.substr(0, title_2.size()), title_2);
  const size_t ann = out.find("   STUDENT: ANN\n \n   Total Questions");
  const size_t ben = out.find(
      "   STUDENT: BEN\n \n"
      "    Test in Progress \n"
      "  ======================================================================== \n"
      " \n");
  const size_t zoe = out.find("   STUDENT: ZOE\n \n   Total Questions");
  const size_t average = out.find(" \n \n \n   CLASS AVERAGE  \n");
  EXPECT_EQ(ann, title_2.size());
  EXPECT_LT(ann, ben);
  EXPECT_LT(ben, zoe);
  EXPECT_LT(zoe, average);
  EXPECT_EQ(out.find("CARL"), std::string::npos);
  EXPECT_NE(out.find("   Number of Students in Class =   2 \n"
                     "   Questions on Test           =  75 \n"
                     "   Average Correct             =  50.0 \n"),
            std::string::npos);
  EXPECT_TRUE(
      out.ends_with("================================================================= \n \n"));
  EXPECT_EQ(window_table[0].active, 0);
  EXPECT_EQ(window_table[9].active, 0);
}

// With a page per student, a form feed stands before every entry but the
// first and before the class average; the bytes between are the plain run's.
TEST_F(ListdelCommandTest, PagePerStudentStartsEachEntryOnANewPage) {
  put_test_2_class();
  term_feed_keys({kbd_f9});
  run_command(1, help_text, roster);
  const std::string plain = printed();
  drive.put("prn.out", "");

  setenv("PRN_PAGE_PER_STUDENT", "1", 1);
  show_window(0);  // as main does at every pass
  term_feed_keys({kbd_f9});
  run_command(1, help_text, roster);
  std::string paged = printed();
  EXPECT_EQ(paged.find("\f"), paged.find("\f   STUDENT: BEN\n"));
  size_t at = 0;
  int form_feeds = 0;
  for (const char* next : {"\f   STUDENT: BEN\n", "\f   STUDENT: ZOE\n", "\f \n \n \n   CLASS AVERAGE"}) {
    at = paged.find(next, at);
    ASSERT_NE(at, std::string::npos) << next;
    paged.erase(at, 1);
    ++form_feeds;
  }
  EXPECT_EQ(paged, plain);
  EXPECT_EQ(form_feeds, 3);
}

// A printout that lost bytes (here its folder is gone) is reported after
// the run; Space at the notice goes back to the menu.
TEST_F(ListdelCommandTest, IncompletePrintoutIsReportedUntilSpace) {
  drive.put("eng1.dat", roster_file({{1, "ANN"}}));
  drive.put("ae_act.dat", key_file());
  drive.put("se_act.x01", score_file("ANN", 4, 1, 75));
  setenv("PRN", drive.file("gone/prn.out").c_str(), 1);
  term_feed_keys({kbd_f9, kbd_key_for_char('x'), kbd_space});
  run_command(0, help_text, roster);
  EXPECT_FALSE(term_key_waiting());
  EXPECT_EQ(window_table[9].active, 0);
  EXPECT_EQ(window_table[0].active, 0);
}

TEST_F(ListdelCommandTest, EveryStudentInProgressPrintsNoClassAverage) {
  drive.put("eng1.dat", roster_file({{7, "DORA"}}));
  drive.put("ae_act.dat", key_file());
  drive.put("se_act.x07", score_file("DORA", 2, 7, 30));
  term_feed_keys({kbd_f9});
  run_command(0, help_text, roster);
  EXPECT_EQ(printed(),
            "\n\n\n   ACT ENGLISH TEST #1 SCORES\n   ==========================\n\n"
            "   STUDENT: DORA\n \n"
            "    Test in Progress \n"
            "  ======================================================================== \n"
            " \n");
}

TEST_F(ListdelCommandTest, EscapeAtThePrintPromptPrintsNothing) {
  drive.put("eng1.dat", roster_file({{1, "ANN"}}));
  term_feed_keys({kbd_escape});
  run_command(0, help_text, roster);  // the answer key is never read
  EXPECT_FALSE(drive.exists("prn.out"));
  EXPECT_EQ(window_table[0].active, 0);
}

TEST_F(ListdelCommandTest, PrinterNotReadyPrintsNothingAndThePromptWaitsAgain) {
  drive.put("eng1.dat", roster_file({{1, "ANN"}}));
  drive.put("ae_act.dat", key_file());
  drive.put("se_act.x01", score_file("ANN", 4, 1, 75));
  prn_force_status(0x80);
  term_feed_keys({kbd_f9, kbd_space, kbd_escape});
  run_command(0, help_text, roster);
  EXPECT_FALSE(drive.exists("prn.out"));
  EXPECT_EQ(window_table[9].active, 0);
}

TEST_F(ListdelCommandTest, DeletingUntilNoStudentIsLeft) {
  drive.put("eng2.dat", roster_file({{5, "EVE"}, {20, "TOM"}}));
  drive.put("se_ac2.x05", score_file("EVE", 4, 5, 40));
  drive.put("se_ac2.x07", score_file("KEEP", 4, 7, 40));  // not in the roster: stays
  // Slot 20 has no score file: its removal is passed over.
  term_feed_keys({kbd_enter, kbd_enter});
  run_command(3, help_text, roster);

  std::string all_free;
  for (int slot = 0; slot < 32; ++slot) all_free += free_line;
  EXPECT_EQ(drive.get("eng2.dat"), all_free);
  EXPECT_FALSE(drive.exists("se_ac2.x05"));
  EXPECT_TRUE(drive.exists("se_ac2.x07"));
  for (int16_t flag : slot_used) EXPECT_EQ(flag, 0);
  EXPECT_EQ(window_table[0].active, 0);
}

// Each delete keeps the student in the disk's trash: the undo key in the
// grid puts the last one back, at the menu the one before, byte for byte;
// once another command has begun it puts nothing back.
TEST_F(ListdelCommandTest, TheUndoKeyPutsDeletedStudentsBack) {
  const std::string roster_text = roster_file({{1, "ANN"}, {2, "BEN"}, {3, "CY"}});
  drive.put("eng1.dat", roster_text);
  drive.put("se_act.x01", score_file("ANN", 4, 1, 40));
  drive.put("se_act.x02", score_file("BEN", 1, 2, 10));
  // ANN and then BEN deleted, BEN put back.
  term_feed_keys({kbd_enter, kbd_enter, undo_key, kbd_escape});
  run_command(2, help_text, roster);
  EXPECT_FALSE(term_key_waiting());
  EXPECT_EQ(drive.get("eng1.dat"), roster_file({{2, "BEN"}, {3, "CY"}}));
  EXPECT_EQ(drive.get("se_act.x02"), score_file("BEN", 1, 2, 10));
  EXPECT_FALSE(drive.exists("se_act.x01"));
  EXPECT_EQ(drive.listing("trash"), "00000001.dat\n00000001.txt\n");

  undo_at_menu(kbd_key_for_char('x'));
  EXPECT_FALSE(drive.exists("se_act.x01"));
  undo_at_menu(undo_key);
  EXPECT_EQ(drive.get("eng1.dat"), roster_text);
  EXPECT_EQ(drive.get("se_act.x01"), score_file("ANN", 4, 1, 40));
  EXPECT_EQ(drive.listing("trash"), "");

  show_window(0);
  term_feed_keys({kbd_enter, kbd_escape});
  run_command(2, help_text, roster);
  show_window(0);
  term_feed_keys({kbd_escape});
  run_command(0, help_text, roster);
  undo_at_menu(undo_key);
  EXPECT_EQ(drive.get("eng1.dat"), roster_file({{2, "BEN"}, {3, "CY"}}));
  EXPECT_EQ(drive.listing("trash"), "00000001.dat\n00000001.txt\n");
}

TEST_F(ListdelCommandTest, EscapeAtTheSelectionDeletesNothing) {
  const std::string roster_text = roster_file({{32, "LAST"}});
  drive.put("eng1.dat", roster_text);
  drive.put("se_act.x32", score_file("LAST", 4, 32, 40));
  term_feed_keys({kbd_escape});
  run_command(2, help_text, roster);
  EXPECT_EQ(drive.get("eng1.dat"), roster_text);
  EXPECT_TRUE(drive.exists("se_act.x32"));
}

// While another program writes the disk, Escape gives the delete up: nothing
// changes and the grid comes back (its own Escape ends the command).
TEST_F(ListdelCommandTest, ADeleteGivenUpWhileAnotherProgramWritesChangesNothing) {
  const std::string roster_text = roster_file({{5, "EVE"}});
  drive.put("eng1.dat", roster_text);
  drive.put("se_act.x05", score_file("EVE", 4, 5, 40));
  drive_lock other;
  ASSERT_EQ(other.try_lock(), drive_lock_state::held);
  term_feed_keys({kbd_enter, kbd_space, kbd_escape, kbd_escape});
  run_command(2, help_text, roster);
  EXPECT_FALSE(term_key_waiting());
  EXPECT_EQ(drive.get("eng1.dat"), roster_text);
  EXPECT_TRUE(drive.exists("se_act.x05"));
}

TEST_F(ListdelCommandTest, DeleteXRemovesTheSlotFileAndPassesOverAMissingOne) {
  drive.put("se_act.x03", "x");
  delete_x("se_act.x", 3);
  delete_x("se_act.x", 4);
  EXPECT_EQ(drive.listing(), "");
}

TEST_F(ListdelCommandTest, NoStudentsNoticeOnSpaceReturnsToTheMenu) {
  drive.put("eng1.dat", roster_file({}));
  term_feed_keys({kbd_space});
  run_command(0, help_text, roster);  // neither grid nor answer key
  EXPECT_EQ(window_table[9].active, 0);
  EXPECT_EQ(window_table[0].active, 0);
  EXPECT_FALSE(drive.exists("prn.out"));
}

using ListdelCommandDeathTest = ListdelCommandTest;

TEST_F(ListdelCommandDeathTest, EscapeAtTheNoStudentsNoticeEndsTheProgram) {
  drive.put("eng2.dat", roster_file({}));
  EXPECT_EXIT(
      {
        term_feed_keys({kbd_escape});
        run_command(3, help_text, roster);
      },
      ::testing::ExitedWithCode(157), "");
}

TEST_F(ListdelCommandDeathTest, EscapeAtTheIncompletePrintoutNoticeEndsTheProgram) {
  drive.put("eng1.dat", roster_file({{1, "ANN"}}));
  drive.put("ae_act.dat", key_file());
  drive.put("se_act.x01", score_file("ANN", 4, 1, 75));
  setenv("PRN", "/dev/full", 1);
  EXPECT_EXIT(
      {
        term_feed_keys({kbd_f9, kbd_escape});
        run_command(0, help_text, roster);
      },
      ::testing::ExitedWithCode(157), "");
}

}  // namespace
