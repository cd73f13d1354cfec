// The answer key files: the title line dropped, then one entry per character.
#include "records/answer_key.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "drive/drive.h"
#include "records_fixture.h"

namespace {

// Checks how a key file fills the table: 75 keyed answers at entries 0 to 74, then 75 categories
// at 75 to 149. A test puts a file on the fixture's fresh drive, reads it and looks mostly at the
// ends of the two halves, where a shift would show. The fatal cases run in a child process, so the
// exit ends the child and the test goes on.
class AnswerKeyTest : public RecordsTest {};

// 18 rounds of 1234 and then 123 make 75 digits, so entry 0 is 1 and entry 74 is 3.
const std::string keyed =
    "123412341234123412341234123412341234123412341234123412341234123412341234123";
// 12 rounds of 654321 and then 654: the first category is 6 and the last is 4.
const std::string categories =
    "654321654321654321654321654321654321654321654321654321654321654321654321654";

TEST_F(AnswerKeyTest, ReadsKeyedAnswersThenCategories) {
  drive.put("ae_act.dat", dos("ACT ENGLISH TEST 1\n") + keyed + categories);
  read_scores("ae_act.dat");
  EXPECT_EQ(answer_key[0], 1);
  EXPECT_EQ(answer_key[74], 3);
  EXPECT_EQ(answer_key[75], 6);
  EXPECT_EQ(answer_key[149], 4);
}

TEST_F(AnswerKeyTest, AnEmptyTitleLineIsAccepted) {
  drive.put("ae_act.dat", dos("\n") + keyed + categories);
  read_scores("ae_act.dat");
  EXPECT_EQ(answer_key[0], 1);
  EXPECT_EQ(answer_key[149], 4);
}

// The line end between the two halves takes entry 75 as a 0.
TEST_F(AnswerKeyTest, ALineBreakBeforeTheCategoriesShiftsThemByOne) {
  drive.put("ae_ac2.dat", dos("KEY\n" + keyed + "\n" + categories + "\n"));
  read_scores("ae_ac2.dat");
  EXPECT_EQ(answer_key[74], 3);
  EXPECT_EQ(answer_key[75], 0);
  // CR LF takes one entry, not two, so category 0 lands at 76 and entry 149 holds category 73; 73
  // mod 6 is 1, the second digit of 654321.
  EXPECT_EQ(answer_key[76], 6);
  EXPECT_EQ(answer_key[149], 5);  // category 74 of 75; the last one falls off the table
}

// Each read starts afresh: a short key leaves no entries of the key before.
TEST_F(AnswerKeyTest, EntriesTheFileDoesNotReachAreZeroAndExtraCharactersAreDropped) {
  drive.put("ae_act.dat", dos("KEY\n") + keyed + categories + "999999");
  read_scores("ae_act.dat");
  EXPECT_EQ(answer_key[149], 4);
  drive.put("ae_ac2.dat", dos("KEY\n") + "98");
  read_scores("ae_ac2.dat");
  EXPECT_EQ(answer_key[0], 9);
  EXPECT_EQ(answer_key[1], 8);
  for (size_t i = 2; i < answer_key.size(); ++i) EXPECT_EQ(answer_key[i], 0) << i;
}

// read_answer_key returns the key and leaves answer_key as it was.
TEST_F(AnswerKeyTest, ReadAnswerKeyReturnsTheKeyAndLeavesTheTableAlone) {
  drive.put("ae_act.dat", dos("KEY\n") + keyed + categories);
  // No digit of this key is a 7, so even one entry written by the read would show.
  answer_key.fill(7);
  const answer_key_record key = read_answer_key("ae_act.dat");
  EXPECT_EQ(key.keyed_answer(0), 1);
  EXPECT_EQ(key.keyed_answer(74), 3);
  EXPECT_EQ(key.category(0), 6);
  EXPECT_EQ(key.category(74), 4);
  for (int16_t entry : answer_key) EXPECT_EQ(entry, 7);
}

TEST_F(AnswerKeyTest, AMissingKeyIsFatalError7AndAnEmptyOneFatalError8) {
  // Both errors exit with code 99; only the message tells them apart.
  EXPECT_EXIT((report_to_stderr(), read_scores("ae_act.dat")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file READ_SCORES");
  drive.put("ae_act.dat", "");
  EXPECT_EXIT((report_to_stderr(), read_scores("ae_act.dat")), ::testing::ExitedWithCode(99),
              "ERROR : I/O error READ_SCORES");
}

TEST_F(AnswerKeyTest, AKeyThatIsNoRegularFileIsFatalError7AndAReadErrorFatalError8) {
  // Nothing writes to this FIFO, so a plain blocking open would wait for ever instead of failing.
  ASSERT_EQ(mkfifo(drive.file("ae_act.dat").c_str(), 0644), 0);
  EXPECT_EXIT((report_to_stderr(), read_scores("ae_act.dat")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file READ_SCORES");
  drive.put("ae_ac2.dat", "KEY\r\n");
  // The read fault is set inside the dying statement, so it holds in the child alone.
  EXPECT_EXIT((report_to_stderr(), drive_fail_reads(EIO), read_scores("ae_ac2.dat")),
              ::testing::ExitedWithCode(99), "ERROR : I/O error READ_SCORES");
}

TEST_F(AnswerKeyTest, AnUpperCaseKeyIsRead) {
  drive.put("AE_ACT.DAT", dos("KEY\n") + keyed + categories);
  read_scores("ae_act.dat");
  EXPECT_EQ(answer_key[149], 4);
}

}  // namespace
