// The roster files: reading slots and flags, the free slot, both writers and
// the summary line.
#include "records/roster_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "drive/drive.h"
#include "records_fixture.h"

namespace {

// A roster file of 32 lines: the given used lines at their slots, "*" elsewhere.
std::string roster_text(std::initializer_list<std::pair<int, std::string>> used) {
  std::string text;
  for (int k = 1; k <= slot_total; ++k) {
    std::string line = "*";
    for (const auto& [slot, name] : used) {
      if (slot == k) line = name;
    }
    text += line + "\n";
  }
  return text;
}

std::string line(const roster_lines& roster, int k) {
  return roster[static_cast<size_t>(k)].data();
}

int used_count() {
  int count = 0;
  for (int16_t flag : slot_used) count += flag;
  return count;
}

class RosterFileTest : public RecordsTest {
 protected:
  roster_lines roster{};

  // A finished or running test of 75 answers, `right` of them equal to the key.
  void set_score(std::string_view name_line, int16_t status, int right) {
    score = score_record{};
    std::copy(name_line.begin(), name_line.end(), score.name_line.begin());
    score.status = status;
    for (int i = 0; i < question_count; ++i) {
      answer_key[static_cast<size_t>(i)] = static_cast<int16_t>(1 + i % 4);
      score.answers[static_cast<size_t>(i)] = i < right ? answer_key[static_cast<size_t>(i)] : 0;
    }
  }
};

TEST_F(RosterFileTest, ReadsLinesAndFlagsUsedSlotsUpToSlot32) {
  drive.put("eng1.dat", dos(roster_text({{32, "LAST STUDENT"}})));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(line(roster, 32), "LAST STUDENT\n");
  EXPECT_EQ(line(roster, 1), "*\n");
  EXPECT_EQ(slot_used[31], 1);
  EXPECT_EQ(used_count(), 1);
}

TEST_F(RosterFileTest, EachReadReplacesTheFlagsOfTheRosterBefore) {
  drive.put("eng1.dat", dos(roster_text({{1, "ANN"}, {2, "BEN"}})));
  drive.put("eng2.dat", dos(roster_text({{3, "CAL"}})));
  read_file(roster, "eng1.dat");
  read_file(roster, "eng2.dat");
  EXPECT_EQ(slot_used[0], 0);
  EXPECT_EQ(slot_used[1], 0);
  EXPECT_EQ(slot_used[2], 1);
  EXPECT_EQ(used_count(), 1);
  EXPECT_EQ(line(roster, 1), "*\n");
}

// read_roster returns the roster, each read on its own, and leaves roster
// and slot_used as they were.
TEST_F(RosterFileTest, ReadRosterReturnsTheRosterAndLeavesTheTablesAlone) {
  drive.put("eng1.dat", dos(roster_text({{1, "ANN"}, {32, "ZOE"}})));
  drive.put("eng2.dat", dos("CAL\n*\nDAN"));
  slot_used.fill(1);
  const roster_record first = read_roster("eng1.dat");
  const roster_record second = read_roster("eng2.dat");
  EXPECT_TRUE(first.in_use(1));
  EXPECT_FALSE(first.in_use(2));
  EXPECT_TRUE(first.in_use(32));
  EXPECT_EQ(first.line(32), "ZOE\n");
  EXPECT_EQ(second.line(1), "CAL\n");
  EXPECT_FALSE(second.in_use(2));
  EXPECT_EQ(second.line(3), "DAN");
  EXPECT_TRUE(second.in_use(3));
  EXPECT_FALSE(second.in_use(32));
  EXPECT_EQ(second.line(32), "*\n");
  EXPECT_EQ(used_count(), slot_total);
  EXPECT_EQ(line(roster, 1), "");
}

// A short file leaves no slot holding the lines of the roster read before.
TEST_F(RosterFileTest, SlotsAfterTheLastLineOfAShortFileAreEmpty) {
  drive.put("eng1.dat", dos(roster_text({{5, "EVE"}, {20, "TOM"}})));
  read_file(roster, "eng1.dat");
  drive.put("eng2.dat", dos("ANN\n*\nBEN"));
  read_file(roster, "eng2.dat");
  EXPECT_EQ(line(roster, 1), "ANN\n");
  EXPECT_EQ(line(roster, 3), "BEN");
  for (int k = 4; k <= slot_total; ++k) EXPECT_EQ(line(roster, k), "*\n") << "slot " << k;
  EXPECT_EQ(used_count(), 2);
  EXPECT_EQ(first_free_slot(roster), 2);

  // Written back, every slot is a line of its own.
  write_file(roster, "eng2.dat", 1);
  std::string expected = "*\n*\nBEN\n";
  for (int k = 4; k <= slot_total; ++k) expected += "*\n";
  EXPECT_EQ(drive.get("eng2.dat"), dos(expected));
}

TEST_F(RosterFileTest, AnEmptyRosterFileHasOnlyEmptySlots) {
  drive.put("eng1.dat", "");
  read_file(roster, "eng1.dat");
  EXPECT_EQ(used_count(), 0);
  EXPECT_EQ(first_free_slot(roster), 1);
}

// The reader keeps 39 characters of a line; the rest is not the next slot.
TEST_F(RosterFileTest, TheRestOfALongLineIsDropped) {
  const std::string long_name(45, 'X');
  const std::string exact(39, 'Y');  // 39 characters and the newline: one too many
  drive.put("eng1.dat", dos(roster_text({{1, long_name}, {2, exact}, {3, "CAL"}})));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(line(roster, 1), std::string(39, 'X'));
  EXPECT_EQ(line(roster, 2), exact);
  EXPECT_EQ(line(roster, 3), "CAL\n");
  EXPECT_EQ(line(roster, 4), "*\n");
  EXPECT_EQ(used_count(), 3);

  // Rewritten, the cut lines keep their own line; a 39-character line comes back whole.
  write_file(roster, "eng1.dat", 3);
  EXPECT_EQ(drive.get("eng1.dat"), dos(roster_text({{1, std::string(39, 'X')}, {2, exact}})));
}

// A zero byte in a long line (a damaged file) does not hide its length:
// its rest is still dropped, so the slots after it stay in place.
TEST_F(RosterFileTest, TheRestOfALongLineWithAZeroByteIsDropped) {
  std::string damaged = "ANN" + std::string(1, '\0') + std::string(45, 'X');
  drive.put("eng1.dat", dos(roster_text({{1, damaged}, {2, "BEN"}})));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(std::string(roster[1].data(), 39), damaged.substr(0, 39));
  EXPECT_EQ(line(roster, 2), "BEN\n");
  EXPECT_EQ(line(roster, 3), "*\n");
  EXPECT_EQ(used_count(), 2);
}

TEST_F(RosterFileTest, FirstFreeSlotReadsTheLinesNotTheFlags) {
  drive.put("eng1.dat", dos(roster_text({{1, "ANN"}})));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(first_free_slot(roster), 2);
  slot_used.fill(1);
  EXPECT_EQ(first_free_slot(roster), 2);

  std::string full;
  for (int k = 1; k <= slot_total; ++k) full += "S" + std::to_string(k) + "\n";
  drive.put("eng1.dat", dos(full));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(first_free_slot(roster), 0);
  EXPECT_EQ(used_count(), 32);
}

TEST_F(RosterFileTest, EmptyingASlotRewritesTheFileByteForByte) {
  const std::string text =
      roster_text({{1, "ANN                     comp. 60"}, {2, "BEN"}, {32, "ZED"}});
  drive.put("eng1.dat", dos(text));
  read_file(roster, "eng1.dat");
  write_file(roster, "eng1.dat", 2);
  EXPECT_EQ(drive.get("eng1.dat"),
            dos(roster_text({{1, "ANN                     comp. 60"}, {32, "ZED"}})));
  EXPECT_EQ(line(roster, 2), "*\n");
  EXPECT_EQ(slot_used[1], 0);
  EXPECT_EQ(slot_used[0], 1);
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
}

TEST_F(RosterFileTest, SummaryLines) {
  const std::string name_field = "JOHN Q STUDENT         ";  // 23 characters
  struct summary_case {
    int16_t status;
    int right;
    std::string tail;
  };
  const summary_case cases[] = {
      {8, 60, " comp. 60\n"},
      {4, 75, " comp. 75\n"},
      {4, 3, " comp.  3\n"},
      {1, 75, " *****  0\n"},
      {5, 10, " *****  0\n"},
      {0, 75, "        0\n"},
      // No label for a status outside 0 to 8, and the test counts as running.
      {9, 75, "        0\n"},
      {-1, 75, "        0\n"},
      {60, 75, "        0\n"},
  };
  for (const auto& c : cases) {
    set_score("JOHN Q STUDENT\n", c.status, c.right);
    EXPECT_EQ(summary_line(), name_field + c.tail) << "status " << c.status;
    // The same of the record and the key as values, whatever the tables hold.
    const score_record record = score;
    const answer_key_record key{answer_key};
    score = score_record{};
    answer_key.fill(0);
    EXPECT_EQ(summary_line(record, key), name_field + c.tail) << "status " << c.status;
  }
}

TEST_F(RosterFileTest, TheNameFieldIsCutAndFilledTo23Characters) {
  set_score("A NAME OF MORE THAN 23 CHARS", 1, 0);  // as held after a cut read
  EXPECT_EQ(summary_line(), "A NAME OF MORE THAN 23  *****  0\n");
  // BOB after a longer name: the field stops at BOB's newline.
  std::copy_n("BOB\n\0", 5, score.name_line.begin());
  EXPECT_EQ(summary_line(), "BOB                     *****  0\n");
  EXPECT_EQ(summary_line().size(), 33U);
}

// A roster line that began with '*' would be an empty slot: a name that
// begins so is listed with its first '*' as '+', and only its first.
TEST_F(RosterFileTest, ANameBeginningWithAStarIsNeverAnEmptySlot) {
  set_score("*STAR, *SAM", 1, 0);
  EXPECT_EQ(summary_line(), "+STAR, *SAM             *****  0\n");
  EXPECT_EQ(roster_name_field("*STAR, *SAM\n"), "+STAR, *SAM            ");
  EXPECT_EQ(roster_name_field(" *STAR\n"), name_field(" *STAR\n"));
  EXPECT_EQ(roster_name_field("\n"), std::string(23, ' '));
}

TEST_F(RosterFileTest, SavingStoresTheSummaryInCurrentSlotAndWritesTheRoster) {
  drive.put("eng1.dat", dos(roster_text({{1, "ANN"}, {2, "BEN"}})));
  read_file(roster, "eng1.dat");
  set_score("BOB\n", 8, 60);
  current_slot = 3;
  write_file(roster, "eng1.dat");
  const std::string summary = "BOB                     comp. 60";
  EXPECT_EQ(drive.get("eng1.dat"), dos(roster_text({{1, "ANN"}, {2, "BEN"}, {3, summary}})));
  EXPECT_EQ(line(roster, 3), summary + "\n");
  EXPECT_EQ(slot_used[2], 0);  // the save leaves the flags alone
}

TEST_F(RosterFileTest, AMissingRosterIsFatalError7) {
  EXPECT_EXIT((report_to_stderr(), read_file(roster, "eng1.dat")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file READ_FILE");
}

TEST_F(RosterFileTest, ARosterThatIsNoRegularFileIsFatalError7) {
  ASSERT_EQ(mkfifo(drive.file("eng1.dat").c_str(), 0644), 0);  // would block an open for ever
  std::filesystem::create_symlink("/dev/zero", drive.file("eng2.dat"));  // endless
  for (const char* name : {"eng1.dat", "eng2.dat"}) {
    EXPECT_EXIT((report_to_stderr(), read_file(roster, name)), ::testing::ExitedWithCode(99),
                "ERROR : can't open file READ_FILE")
        << name;
    EXPECT_EXIT((report_to_stderr(), write_file(roster, name, 1)), ::testing::ExitedWithCode(99),
                "ERROR : can't open file WRITE_FILE")
        << name;
  }
}

TEST_F(RosterFileTest, AReadErrorIsFatalError8) {
  drive.put("eng1.dat", "ANN\r\n");
  EXPECT_EXIT((report_to_stderr(), drive_fail_reads(EIO), read_file(roster, "eng1.dat")),
              ::testing::ExitedWithCode(99), "ERROR : I/O error READ_FILE");
}

// A roster of gigabytes that holds no line end is read no further than a
// small one: its first line, cut, and empty slots after it.
TEST_F(RosterFileTest, AHugeSparseRosterIsReadLikeASmallOne) {
  drive.put("eng1.dat", dos(roster_text({{1, "ANN"}, {32, "ZED"}})));
  ASSERT_EQ(truncate(drive.file("eng1.dat").c_str(), off_t{3} << 30), 0);
  read_file(roster, "eng1.dat");
  EXPECT_EQ(line(roster, 1), "ANN\n");
  EXPECT_EQ(line(roster, 32), "ZED\n");
  EXPECT_EQ(used_count(), 2);

  drive.put("eng2.dat", "");
  ASSERT_EQ(truncate(drive.file("eng2.dat").c_str(), off_t{3} << 30), 0);
  read_file(roster, "eng2.dat");
  EXPECT_EQ(roster[1][0], '\0');
  EXPECT_EQ(line(roster, 2), "*\n");
  EXPECT_EQ(used_count(), 1);
}

// A roster copied off a DOS floppy is read and written back as ENG1.DAT.
TEST_F(RosterFileTest, AnUpperCaseRosterIsReplacedUnderItsOwnName) {
  drive.put("EMANG.TXT", "");
  drive.put("ENG1.DAT", dos(roster_text({{1, "ANN"}, {2, "BEN"}})));
  read_file(roster, "eng1.dat");
  EXPECT_EQ(used_count(), 2);
  write_file(roster, "eng1.dat", 2);
  EXPECT_EQ(drive.get("ENG1.DAT"), dos(roster_text({{1, "ANN"}})));
  EXPECT_EQ(drive.listing(), "EMANG.TXT\nENG1.DAT\n");
}

TEST_F(RosterFileTest, ARosterThatCannotBeOpenedForWritingIsFatalError7) {
  mkdir(drive.file("eng1.dat").c_str(), 0755);  // a folder in the way of the file
  EXPECT_EXIT((report_to_stderr(), write_file(roster, "eng1.dat", 1)),
              ::testing::ExitedWithCode(99), "ERROR : can't open file WRITE_FILE");
  EXPECT_EXIT((report_to_stderr(), write_file(roster, "eng1.dat")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file WRITE_FILE");
}

// A write that fails part way keeps the old roster whole and leaves no temporary file.
TEST_F(RosterFileTest, AFailedWriteIsFatalError8AndKeepsTheOldRoster) {
  const std::string old = dos(roster_text({{1, "ANN"}, {2, "BEN"}}));
  drive.put("eng1.dat", old);
  read_file(roster, "eng1.dat");
  set_score("BOB\n", 8, 60);
  current_slot = 3;
  EXPECT_EXIT((report_to_stderr(), limit_file_size(60), write_file(roster, "eng1.dat", 1)),
              ::testing::ExitedWithCode(99), "I/O error WRITE_FILE");
  EXPECT_EXIT((report_to_stderr(), limit_file_size(60), write_file(roster, "eng1.dat")),
              ::testing::ExitedWithCode(99), "I/O error WRITE_FILE");
  EXPECT_EQ(drive.get("eng1.dat"), old);
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
}

}  // namespace
