// The save and load commands run in-process on one temporary folder that
// carries the labels of both disks, so the pre-fed keys need no disk swap.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "drive/drive_lock.h"
#include "drive/trash.h"
#include "frame/program.h"
#include "frame/roster_grid.h"
#include "keys/kbd.h"
#include "records/file_tables.h"
#include "saveload/commands.h"
#include "saveload/saveload_program.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"
#include "test_drive.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// 75 answers: the first `right` equal to the key's digit, the rest one off.
std::string answers_against_key(const std::string& key, int right) {
  std::string answers;
  for (int i = 0; i < question_count; ++i) {
    const char k = key[i];
    answers += i < right ? k : static_cast<char>(k == '9' ? '0' : k + 1);
  }
  return answers;
}

std::string key_answers() {
  std::string key;
  for (int i = 0; i < question_count; ++i) key += static_cast<char>('1' + i % 4);
  return key;
}

std::string answer_key_file() {
  std::string categories;
  for (int i = 0; i < question_count; ++i) categories += static_cast<char>('1' + i % 6);
  return "ACT KEY" + std::string(crlf) + key_answers() + categories;
}

std::string score_file(std::string_view name, int status, std::string_view slot, int right) {
  std::string text(name);
  text += crlf;
  text += "0012\r\n0345\r\n";
  text += std::to_string(status) + std::string(crlf);
  text += std::string(slot) + std::string(crlf);
  return text + answers_against_key(key_answers(), right);
}

// 32 roster lines in DOS form; slots not named are empty ("*").
std::string roster_file(const std::map<int, std::string>& used) {
  std::string text;
  for (int slot = 1; slot <= slot_total; ++slot) {
    const auto found = used.find(slot);
    text += (found == used.end() ? std::string("*") : found->second) + std::string(crlf);
  }
  return text;
}

std::string roster_line_of(const std::string& file, int slot) {
  size_t start = 0;
  for (int k = 1; k < slot; ++k) start = file.find(crlf, start) + 2;
  return file.substr(start, file.find(crlf, start) + 2 - start);
}

std::map<int, std::string> students(int first, int last) {
  std::map<int, std::string> used;
  for (int slot = first; slot <= last; ++slot) {
    used[slot] = "STUDENT " + std::to_string(slot) + std::string(15, ' ') + "comp. 40";
  }
  return used;
}

// "%s%02d" of the prefix and the slot.
std::string management_file(std::string_view prefix, int slot) {
  return std::string(prefix) + static_cast<char>('0' + slot / 10) +
         static_cast<char>('0' + slot % 10);
}

class SaveloadTest : public testing::Test {
 protected:
  void SetUp() override {
    page_reset();
    screen_base = video_memory(colour_segment);
    init_slot_tables();
    frame_use(saveload_program);
    make_window(0, saveload_program.window0_title, 0, 0, 24, 78, 1);
    make_window(1, saveload_program.window1_title, 1, 1, 23, 77, 1);
    make_window(9, "", 17, 17, 23, 62, 1);
    // Both disks at once: every label is present.
    for (std::string_view label : {"emang.txt", "english1.txt", "english2.txt"})
      drive.put(label, "");
    drive.put("ae_act.dat", answer_key_file());
    drive.put("ae_ac2.dat", answer_key_file());
  }
  void TearDown() override {
    term_clear_fed_keys();
    for (int16_t number : {9, 1, 0}) close_window(number, 1);
  }

  // One menu choice as main runs it: window 0 shown, the command closes it.
  void run(int16_t choice) {
    show_window(0);
    clear_window(0);
    run_command(choice, help_text, roster);
  }

  test_drive drive;
  roster_lines roster{};
  help_lines help_text{};
};

constexpr uint16_t space = kbd_space;

// A first save takes the lowest free slot, in the roster and under the
// score file prefix of its test; the other test's files stay as they were.
TEST_F(SaveloadTest, FirstSaveTakesTheLowestFreeSlot) {
  struct case_t {
    int16_t choice;
    std::string_view roster;
    std::string_view prefix;
    std::string_view other_roster;
    std::string_view other_prefix;
    std::string_view name;
    int status;
    int right;
    std::string_view line;  // the roster line of slot 5
  };
  const case_t cases[] = {
      {0, "eng1.dat", "se_act.x", "eng2.dat", "se_ac2.x", "BOB SMITH", 8, 60,
       "BOB SMITH               comp. 60"},
      {1, "eng2.dat", "se_ac2.x", "eng1.dat", "se_act.x", "CY TWO", 4, 75,
       "CY TWO                  comp. 75"},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(std::string(c.roster));
    drive.put(c.roster, roster_file(students(1, 4)));
    drive.put(c.other_roster, roster_file({}));
    drive.put("se_act.dat", score_file(c.name, c.status, "99", c.right));
    // Test disk request, management disk request.
    term_feed_keys({space, space});
    run(c.choice);

    EXPECT_EQ(drive.get(management_file(c.prefix, 5)), score_file(c.name, c.status, "05", c.right));
    EXPECT_EQ(drive.get("se_act.dat"), score_file(c.name, c.status, "05", c.right));
    const std::string written = drive.get(c.roster);
    EXPECT_EQ(roster_line_of(written, 5), std::string(c.line) + "\r\n");
    std::map<int, std::string> expected = students(1, 4);
    expected[5] = c.line;
    EXPECT_EQ(written, roster_file(expected));
    EXPECT_EQ(drive.get(c.other_roster), roster_file({}));
    EXPECT_FALSE(drive.exists(management_file(c.other_prefix, 5)));
    std::remove(drive.file(management_file(c.prefix, 5)).c_str());
  }
}

// The slot the score file carries wins over the first free one, also when
// the roster is full, while it is empty or holds the same student (whatever
// the rest of the line says); a test in progress shows "*****" and " 0".
TEST_F(SaveloadTest, ASavedDiskReturnsToItsOwnSlot) {
  struct case_t {
    std::map<int, std::string> used;
    std::string_view carried;
    int slot;
    int status;
    std::string_view tail;
  };
  const std::string ann_before = "ANN LEE" + std::string(16, ' ') + " *****  0";
  std::map<int, std::string> all_but_12 = students(1, 32);
  all_but_12[12] = "*";
  std::map<int, std::string> all_with_ann = students(1, 32);
  all_with_ann[7] = ann_before;
  std::map<int, std::string> with_gap = students(1, 32);
  with_gap.erase(3);
  with_gap[5] = "ANN LEE";  // a short line made by hand: the same name field
  const case_t cases[] = {
      {all_but_12, "12", 12, 1, " *****  0\r\n"},
      {all_with_ann, "07", 7, 4, " comp. 33\r\n"},
      {with_gap, "05", 5, 8, " comp. 33\r\n"},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(std::string(c.carried));
    drive.put("eng1.dat", roster_file(c.used));
    drive.put("se_act.dat", score_file("ANN LEE", c.status, c.carried, 33));
    term_feed_keys({space, space});
    run(0);
    const std::string file = management_file("se_act.x", c.slot);
    EXPECT_EQ(drive.get(file), score_file("ANN LEE", c.status, c.carried, 33));
    EXPECT_EQ(drive.get("se_act.dat"), score_file("ANN LEE", c.status, c.carried, 33));
    EXPECT_EQ(roster_line_of(drive.get("eng1.dat"), c.slot),
              "ANN LEE" + std::string(16, ' ') + std::string(c.tail));
    drive.put(file, "");
  }
}

// A student whose name begins with '*' is listed with a '+' there, so the
// slot is never taken for an empty one: the next new student gets another,
// and the student's own disk comes back to it. The score files keep the
// name as typed.
TEST_F(SaveloadTest, ANameWithAStarFirstKeepsItsSlot) {
  drive.put("eng1.dat", roster_file(students(1, 3)));
  drive.put("se_act.dat", score_file("*STAR, SAM", 8, "99", 30));
  term_feed_keys({space, space});
  run(0);
  const std::string listed = "+STAR, SAM" + std::string(13, ' ') + " comp. 30\r\n";
  EXPECT_EQ(roster_line_of(drive.get("eng1.dat"), 4), listed);
  EXPECT_EQ(drive.get("se_act.x04"), score_file("*STAR, SAM", 8, "04", 30));
  EXPECT_EQ(drive.get("se_act.dat"), score_file("*STAR, SAM", 8, "04", 30));

  drive.put("se_act.dat", score_file("NEW ONE", 8, "99", 10));
  term_feed_keys({space, space});
  run(0);
  EXPECT_EQ(drive.get("se_act.x04"), score_file("*STAR, SAM", 8, "04", 30));
  EXPECT_EQ(drive.get("se_act.x05"), score_file("NEW ONE", 8, "05", 10));

  drive.put("se_act.dat", score_file("*STAR, SAM", 8, "04", 40));
  term_feed_keys({space, space});
  run(0);
  EXPECT_EQ(drive.get("se_act.x04"), score_file("*STAR, SAM", 8, "04", 40));
  EXPECT_EQ(roster_line_of(drive.get("eng1.dat"), 4),
            "+STAR, SAM" + std::string(13, ' ') + " comp. 40\r\n");
  EXPECT_FALSE(drive.exists("se_act.x06"));
}

// A disk that carries a slot another student holds by now (its save was
// broken off, or its student deleted, and the slot given to someone else) is
// saved as a first save: into the lowest free slot, which the test disk then
// carries, or not at all when the roster is full. A name that only begins
// like the other is another student.
TEST_F(SaveloadTest, ASlotAnotherStudentHoldsIsNeverWrittenOver) {
  const std::string gil = "GIL" + std::string(20, ' ') + " comp. 75";
  struct case_t {
    std::string_view name;
    std::map<int, std::string> used;
    int slot;  // 0: DATABASE FULL
  };
  std::map<int, std::string> gil_in_5 = students(1, 4);
  gil_in_5[5] = gil;
  std::map<int, std::string> gil_in_5_full = students(1, 32);
  gil_in_5_full[5] = gil;
  const case_t cases[] = {
      {"FAY", gil_in_5, 6},
      {"FAY", gil_in_5_full, 0},
      {"GI", gil_in_5, 6},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    for (int slot : {5, 6}) std::remove(drive.file(management_file("se_act.x", slot)).c_str());
    drive.put("eng1.dat", roster_file(c.used));
    drive.put("se_act.x05", "the other student's file");
    drive.put("se_act.dat", score_file(c.name, 8, "05", 20));
    const std::string before = drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat");
    // Test disk request, then management disk request or DATABASE FULL.
    term_feed_keys({space, space});
    run(0);
    EXPECT_EQ(drive.get("se_act.x05"), "the other student's file");
    if (c.slot == 0) {
      EXPECT_EQ(drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat"), before);
      continue;
    }
    EXPECT_EQ(drive.get("se_act.x06"), score_file(c.name, 8, "06", 20));
    EXPECT_EQ(drive.get("se_act.dat"), score_file(c.name, 8, "06", 20));
    std::map<int, std::string> expected = c.used;
    std::string line(c.name);
    line.resize(23, ' ');
    expected[6] = line + " comp. 20";
    EXPECT_EQ(drive.get("eng1.dat"), roster_file(expected));
  }
}

// Another program that holds the disk's lock until it goes: a process of
// its own, as it is, so that the folder this one keeps to stays its own.
class other_program {
 public:
  other_program() {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      char byte = 'n';
      {
        drive_lock lock;
        if (lock.try_lock() == drive_lock_state::held) byte = 'y';
        if (write(ready[1], &byte, 1) != 1 || read(release_[0], &byte, 1) < 0) byte = 'n';
      }
      std::_Exit(0);
    }
    char byte = 'n';
    if (child_ > 0 && read(ready[0], &byte, 1) == 1) holds_lock = byte == 'y';
    close(ready[0]);
    close(ready[1]);
  }
  ~other_program() {
    if (child_ > 0 && write(release_[1], "x", 1) == 1) waitpid(child_, nullptr, 0);
    close(release_[0]);
    close(release_[1]);
  }
  other_program(const other_program&) = delete;
  other_program& operator=(const other_program&) = delete;
  bool holds_lock = false;

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
};

// While another program writes the management disk, Escape gives the save
// up with nothing written there; the test disk carries its slot, so the next
// save goes to that slot.
TEST_F(SaveloadTest, ASaveGivenUpWhileAnotherProgramWritesGoesToItsSlotLater) {
  const std::string roster_text = roster_file(students(1, 4));
  drive.put("eng1.dat", roster_text);
  drive.put("se_act.dat", score_file("KIM", 8, "99", 20));
  {
    const other_program other;
    ASSERT_TRUE(other.holds_lock);
    term_feed_keys({space, space, kbd_enter, kbd_escape});
    run(0);
    EXPECT_FALSE(term_key_waiting());
    EXPECT_EQ(window_table[9].active, 0);
    EXPECT_EQ(drive.get("eng1.dat"), roster_text);
    EXPECT_FALSE(drive.exists("se_act.x05"));
    EXPECT_EQ(drive.get("se_act.dat"), score_file("KIM", 8, "05", 20));
  }
  drive.put("eng1.dat", roster_file(students(1, 3)));  // slot 4 freed meanwhile
  term_feed_keys({space, space});
  run(0);
  EXPECT_EQ(drive.get("se_act.x05"), score_file("KIM", 8, "05", 20));
  EXPECT_EQ(roster_line_of(drive.get("eng1.dat"), 5),
            "KIM" + std::string(20, ' ') + " comp. 20\r\n");
}

TEST_F(SaveloadTest, AFullRosterAndAnUnsavedDiskWriteNothing) {
  // A slot number outside 1 to 32 counts as never saved.
  for (std::string_view carried : {"99", "45", "00"}) {
    SCOPED_TRACE(std::string(carried));
    drive.put("eng1.dat", roster_file(students(1, 32)));
    drive.put("se_act.dat", score_file("ANN LEE", 8, carried, 10));
    const std::string before = drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat");
    // Test disk request, DATABASE FULL.
    term_feed_keys({space, space});
    run(0);
    EXPECT_EQ(drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat"), before);
  }
}

TEST_F(SaveloadTest, AnOutOfRangeSlotNumberSavesLikeAnUnsavedDisk) {
  for (std::string_view carried : {"45", "00", "33"}) {
    SCOPED_TRACE(std::string(carried));
    std::map<int, std::string> used = students(1, 32);
    used.erase(3);
    drive.put("eng1.dat", roster_file(used));
    drive.put("se_act.dat", score_file("ANN LEE", 1, carried, 10));
    term_feed_keys({space, space});
    run(0);
    EXPECT_EQ(drive.get("se_act.x03"), score_file("ANN LEE", 1, "03", 10));
    EXPECT_EQ(drive.get("se_act.dat"), score_file("ANN LEE", 1, "03", 10));
    EXPECT_EQ(drive.listing(),
              "ae_ac2.dat\nae_act.dat\nemang.txt\neng1.dat\nenglish1.txt\nenglish2.txt\n"
              "se_act.dat\nse_act.x03\n");
    std::remove(drive.file("se_act.x03").c_str());
  }
}

// Escape at a prompt ends the program at once: at the test disk request
// nothing is written; at the management request only the test disk has the slot.
TEST_F(SaveloadTest, EscapeAtASavePromptEndsTheProgram) {
  drive.put("eng1.dat", roster_file(students(1, 4)));
  drive.put("se_act.dat", score_file("BOB SMITH", 8, "99", 60));
  const std::string before = drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat");
  EXPECT_EXIT(
      {
        term_feed_keys({kbd_escape});
        run(0);
      },
      testing::ExitedWithCode(157), "");
  EXPECT_EQ(drive.listing() + drive.get("eng1.dat") + drive.get("se_act.dat"), before);

  EXPECT_EXIT(
      {
        term_feed_keys({space, kbd_escape});
        run(0);
      },
      testing::ExitedWithCode(157), "");
  EXPECT_EQ(drive.get("se_act.dat"), score_file("BOB SMITH", 8, "05", 60));
  EXPECT_FALSE(drive.exists("se_act.x05"));
  EXPECT_EQ(drive.get("eng1.dat"), roster_file(students(1, 4)));
}

// The load copies the management score file to se_act.dat byte for byte; the
// test program is missing here, so the command says so and returns to the menu.
TEST_F(SaveloadTest, ALoadWritesTheStoredScoreFileToTheTestDisk) {
  struct case_t {
    int16_t choice;
    std::string_view roster;
    std::string_view prefix;
    int slot;
  };
  const case_t cases[] = {{2, "eng1.dat", "se_act.x", 5},
                          {3, "eng2.dat", "se_ac2.x", 5},
                          {2, "eng1.dat", "se_act.x", 32}};
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.slot);
    std::remove(drive.file("se_act.dat").c_str());
    const std::string roster_text = roster_file(students(c.slot, c.slot));
    drive.put(c.roster, roster_text);
    const std::string stored = score_file("DEE LOADED", 8, c.slot == 5 ? "05" : "32", 20);
    drive.put(management_file(c.prefix, c.slot), stored);
    // Enter on the only student, Space at the test disk request and at the
    // message that the test program did not start.
    term_feed_keys({kbd_enter, space, space});
    run(c.choice);
    EXPECT_EQ(drive.get("se_act.dat"), stored);
    EXPECT_EQ(drive.get(management_file(c.prefix, c.slot)), stored);
    EXPECT_EQ(drive.get(c.roster), roster_text);
  }
}

TEST_F(SaveloadTest, ALoadWithoutStudentsOrTheirFileWritesNothing) {
  drive.put("eng1.dat", roster_file({}));
  // NO STUDENTS on FILE, then back to the menu.
  term_feed_keys({space});
  run(2);
  EXPECT_FALSE(drive.exists("se_act.dat"));

  drive.put("eng1.dat", roster_file(students(7, 7)));
  // Enter on slot 7, whose file is missing: the message, the grid again, Escape.
  term_feed_keys({kbd_enter, space, kbd_escape});
  run(2);
  EXPECT_FALSE(drive.exists("se_act.dat"));
}

// A save that replaces a slot's score file keeps the old one in the trash,
// with the slot's roster line; one that writes the very same bytes keeps none.
TEST_F(SaveloadTest, ASaveKeepsTheScoreFileItReplaces) {
  std::map<int, std::string> used = students(1, 4);
  drive.put("eng1.dat", roster_file(used));
  drive.put("se_act.x04", score_file("STUDENT 4", 8, "04", 40));
  drive.put("se_act.dat", score_file("STUDENT 4", 8, "04", 70));
  term_feed_keys({space, space});
  run(0);
  EXPECT_EQ(drive.get("se_act.x04"), score_file("STUDENT 4", 8, "04", 70));
  const std::optional<std::vector<trash_item>> items = trash_items();
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(trash_copy(items->front().id), score_file("STUDENT 4", 8, "04", 40));
  EXPECT_EQ(items->front().field("roster"), used[4]);
  EXPECT_EQ(items->front().field("slot"), "4");
  EXPECT_EQ(items->front().field("by"), "save");

  term_feed_keys({space, space});
  run(0);
  EXPECT_EQ(trash_items()->size(), 1u);
}

// A load keeps the se_act.dat it replaces; one that is not on the roster
// (never saved) is told of in window 9, with the student's name, before
// the test program starts.
TEST_F(SaveloadTest, ALoadKeepsTheTestDiskFileAndTellsOfAnUnsavedOne) {
  drive.put("eng1.dat", roster_file(students(5, 5)));
  drive.put("se_act.x05", score_file("DEE LOADED", 8, "05", 20));
  drive.put("se_act.dat", score_file("UNSAVED UNA", 8, "99", 60));
  // Enter on the student, Space at the request, at the unsaved test (which
  // waits for it, whatever else is pressed) and at the test program that
  // did not start: every key taken.
  term_feed_keys({kbd_enter, space, kbd_key_for_char('x'), space, space});
  run(2);
  EXPECT_EQ(drive.get("se_act.dat"), score_file("DEE LOADED", 8, "05", 20));
  const std::optional<std::vector<trash_item>> items = trash_items();
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(trash_copy(items->front().id), score_file("UNSAVED UNA", 8, "99", 60));
  EXPECT_EQ(items->front().field("slot"), "99");
  EXPECT_EQ(items->front().field("roster"), "");
  EXPECT_EQ(items->front().field("by"), "load");
  EXPECT_FALSE(term_key_waiting());
}

TEST_F(SaveloadTest, EscapeAtTheLoadRequestEndsTheProgramWithoutWriting) {
  drive.put("eng1.dat", roster_file(students(5, 5)));
  drive.put("se_act.x05", score_file("DEE LOADED", 1, "05", 20));
  EXPECT_EXIT(
      {
        term_feed_keys({kbd_enter, kbd_escape});
        run(2);
      },
      testing::ExitedWithCode(157), "");
  EXPECT_FALSE(drive.exists("se_act.dat"));
}

}  // namespace
