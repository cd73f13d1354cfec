// Score files: reading into the score record, and the three writers'
// byte-exact output.
#include "records/score_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "drive/drive.h"
#include "records_fixture.h"

namespace {

const std::string answers75 =
    "123412341234123412341234123412341234123412341234123412341234123412341234123";

class ScoreFileTest : public RecordsTest {};

std::string name_of(const score_record& record) {
  return record.name_line.data();
}

TEST_F(ScoreFileTest, FileNamesCarryTheSlotInTwoDigits) {
  EXPECT_EQ(score_file_name("se_act.x", 7), "se_act.x07");
  EXPECT_EQ(score_file_name("se_ac2.x", 12), "se_ac2.x12");
  EXPECT_EQ(score_file_name("se_act.x", 32), "se_act.x32");
}

TEST_F(ScoreFileTest, ReadsNameNumbersAndAnswers) {
  drive.put("se_act.x07", score_bytes("MARY SMITH", "0005\n0123\n8\n07\n", answers75));
  ASSERT_EQ(read_x("se_act.x", 7), file_status::present);
  EXPECT_EQ(name_of(score), "MARY SMITH\n");
  EXPECT_EQ(score.test_value_1, 5);
  EXPECT_EQ(score.test_value_2, 123);
  EXPECT_EQ(score.status, 8);
  EXPECT_EQ(score.slot_number, 7);
  for (int i = 0; i < question_count; ++i)
    EXPECT_EQ(score.answers[static_cast<size_t>(i)], 1 + i % 4);
}

TEST_F(ScoreFileTest, WritersGiveTheWrittenFormByteForByte) {
  drive.put("se_act.dat", score_bytes("MARY SMITH", "0005\n0123\n8\n99\n", answers75));
  drive_file_id read_as;
  ASSERT_EQ(read_test_score("se_act.dat", &read_as), file_status::present);
  current_slot = 7;
  write_score("se_act.x");
  EXPECT_TRUE(rewrite_score("se_act.dat", read_as));
  const std::string saved = score_bytes("MARY SMITH", "0005\n0123\n8\n07\n", answers75);
  EXPECT_EQ(drive.get("se_act.x07"), saved);
  EXPECT_EQ(drive.get("se_act.dat"), saved);
  EXPECT_EQ(drive.listing(), "se_act.dat\nse_act.x07\n");
  // The record itself keeps the slot it was read with.
  EXPECT_EQ(score.slot_number, 99);
  write_x("se_act.dat");
  EXPECT_EQ(drive.get("se_act.dat"), score_bytes("MARY SMITH", "0005\n0123\n8\n99\n", answers75));
}

TEST_F(ScoreFileTest, WriteXCopiesAScoreFileBackUnchanged) {
  const std::string file = score_bytes("ANNA-LENA O'HARA 22 CH", "0000\n9999\n1\n12\n", answers75);
  drive.put("se_ac2.x12", file);
  ASSERT_EQ(read_x("se_ac2.x", 12), file_status::present);
  write_x("se_act.dat");
  EXPECT_EQ(drive.get("se_act.dat"), file);
}

// Numbers print as printf prints them, and read into 16 bits as a 16-bit store keeps them.
TEST_F(ScoreFileTest, NumbersOutsideTheUsualRange) {
  drive.put("se_act.dat", score_bytes("AL", "-5\n  +12345\n\n4\n3\n", answers75));
  ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
  EXPECT_EQ(score.test_value_1, -5);
  EXPECT_EQ(score.test_value_2, 12345);
  write_x("out.dat");
  EXPECT_EQ(drive.get("out.dat"), score_bytes("AL", "-005\n12345\n4\n03\n", answers75));

  drive.put("se_act.dat", score_bytes("AL", "70000\n-32769\n4\n3\n", answers75));
  ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
  EXPECT_EQ(score.test_value_1, 4464);
  EXPECT_EQ(score.test_value_2, 32767);
}

TEST_F(ScoreFileTest, AnAnswerThatIsNotADigitReadsAndWritesAsZero) {
  std::string answers = answers75;
  answers[0] = ' ';
  answers[10] = 'A';
  answers[74] = '\n';
  drive.put("se_act.dat", score_bytes("AL", "0001\n0002\n1\n99\n", answers));
  ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
  EXPECT_EQ(score.answers[0], 0);
  EXPECT_EQ(score.answers[10], 0);
  EXPECT_EQ(score.answers[74], 0);
  EXPECT_EQ(score.answers[1], 2);
  write_x("se_act.dat");
  std::string expected = answers75;
  expected[0] = expected[10] = expected[74] = '0';
  EXPECT_EQ(drive.get("se_act.dat"), score_bytes("AL", "0001\n0002\n1\n99\n", expected));
}

// Nothing of the student read before stays in the record.
TEST_F(ScoreFileTest, AShortFileLeavesNoAnswersOfTheStudentBefore) {
  drive.put("se_act.x01", score_bytes("A LONGER NAME BEFORE", "0001\n0002\n8\n01\n", answers75));
  drive.put("se_act.x02", score_bytes("BOB", "0001\n0002\n1\n02\n", "4444"));
  ASSERT_EQ(read_x("se_act.x", 1), file_status::present);
  ASSERT_EQ(read_x("se_act.x", 2), file_status::present);
  EXPECT_EQ(name_of(score), "BOB\n");
  EXPECT_EQ(score.answers[3], 4);
  for (int i = 4; i < question_count; ++i) EXPECT_EQ(score.answers[static_cast<size_t>(i)], 0) << i;
  write_x("se_act.dat");
  EXPECT_EQ(drive.get("se_act.dat"),
            score_bytes("BOB", "0001\n0002\n1\n02\n", "4444" + std::string(71, '0')));
}

TEST_F(ScoreFileTest, CharactersBeyondThe75AnswersAreIgnored) {
  drive.put("se_act.dat",
            score_bytes("AL", "0001\n0002\n8\n05\n", answers75 + "999\r\n\x1A" + "7"));
  ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
  write_x("se_act.dat");
  EXPECT_EQ(drive.get("se_act.dat"), score_bytes("AL", "0001\n0002\n8\n05\n", answers75));
}

// The reader takes 23 characters of the name; the rest of its line is not
// read as numbers, and a zero byte in it does not hide its length. Written
// back, the cut name (up to a zero byte) keeps a line of its own and reads
// the same again.
TEST_F(ScoreFileTest, ANameLineOf23OrMoreCharactersIsCut) {
  struct long_name {
    std::string line;
    std::string read;
  };
  const long_name cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ 123", "ABCDEFGHIJKLMNOPQRSTUVW"},
      {"ABC" + std::string(1, '\0') + "EFGHIJKLMNOPQRSTUVWXYZ 123", "ABC"},
  };
  for (const long_name& c : cases) {
    SCOPED_TRACE(c.read);
    drive.put("se_act.dat", score_bytes(c.line, "0005\n0006\n8\n04\n", answers75));
    ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
    EXPECT_EQ(name_of(score), c.read);
    EXPECT_EQ(score.test_value_1, 5);
    EXPECT_EQ(score.test_value_2, 6);
    EXPECT_EQ(score.status, 8);
    EXPECT_EQ(score.slot_number, 4);
    EXPECT_EQ(score.answers[0], 1);
    write_x("se_act.dat");
    const std::string cut = score_bytes(c.read, "0005\n0006\n8\n04\n", answers75);
    EXPECT_EQ(drive.get("se_act.dat"), cut);
    ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
    write_x("se_act.dat");
    EXPECT_EQ(drive.get("se_act.dat"), cut);
  }
}

TEST_F(ScoreFileTest, AMissingFileLeavesTheRecordUnchanged) {
  drive.put("se_act.x03", score_bytes("KEPT", "0001\n0002\n8\n03\n", answers75));
  ASSERT_EQ(read_x("se_act.x", 3), file_status::present);
  EXPECT_EQ(read_x("se_act.x", 4), file_status::missing);
  EXPECT_EQ(read_test_score("se_act.dat"), file_status::missing);
  EXPECT_EQ(name_of(score), "KEPT\n");
  EXPECT_EQ(score.slot_number, 3);
  EXPECT_EQ(score.answers[74], 3);
}

// The value readers return what they read and leave the score record alone;
// a test disk's slot number outside the roster comes back as 99.
TEST_F(ScoreFileTest, ValueReadersReturnTheRecordAndLeaveTheScoreRecordAlone) {
  drive.put("se_act.x03", score_bytes("ANN", "0001\n0002\n8\n03\n", answers75));
  drive.put("se_act.dat", score_bytes("BEN", "0003\n0004\n1\n40\n", answers75));
  score = score_record{};
  score.status = 5;
  const std::optional<score_record> slot = read_slot_score("se_act.x", 3);
  ASSERT_TRUE(slot.has_value());
  EXPECT_EQ(name_of(*slot), "ANN\n");
  EXPECT_EQ(slot->slot_number, 3);
  EXPECT_EQ(slot->answers[74], 3);
  const std::optional<score_record> test_disk = read_test_disk_score("se_act.dat");
  ASSERT_TRUE(test_disk.has_value());
  EXPECT_EQ(name_of(*test_disk), "BEN\n");
  EXPECT_EQ(test_disk->slot_number, slot_unsaved);
  EXPECT_FALSE(read_slot_score("se_act.x", 4).has_value());
  EXPECT_EQ(score.status, 5);
  EXPECT_EQ(name_of(score), "");
}

// A FIFO, a device or a folder under the name is a file that cannot be
// opened, and none of them is waited on.
TEST_F(ScoreFileTest, OddFilesAreScoreFilesThatCannotBeOpened) {
  drive.put("se_act.x03", score_bytes("KEPT", "0001\n0002\n8\n03\n", answers75));
  ASSERT_EQ(read_x("se_act.x", 3), file_status::present);
  ASSERT_EQ(mkfifo(drive.file("se_act.dat").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", drive.file("se_act.x04"));
  mkdir(drive.file("se_act.x05").c_str(), 0755);
  EXPECT_EQ(read_test_score("se_act.dat"), file_status::missing);
  EXPECT_EQ(read_x("se_act.x", 4), file_status::missing);
  EXPECT_EQ(read_x("se_act.x", 5), file_status::missing);
  EXPECT_EQ(name_of(score), "KEPT\n");
  current_slot = 4;
  EXPECT_EXIT((report_to_stderr(), static_cast<void>(rewrite_score("se_act.dat", {}))),
              ::testing::ExitedWithCode(99), "ERROR : can't open file REWRITE_SCORE");
  EXPECT_EXIT((report_to_stderr(), write_score("se_act.x")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file WRITE_SCORE");
}

// A read error is not the end of the file: the half-read record is never
// used, the program ends with the reader's tag.
TEST_F(ScoreFileTest, AReadErrorIsFatalError8WithTheReadersTag) {
  // The files open, and the disk fails every read (EIO).
  drive.put("se_act.x03", score_bytes("ANN", "0001\n0002\n8\n03\n", answers75));
  drive.put("se_act.dat", score_bytes("ANN", "0001\n0002\n8\n03\n", answers75));
  EXPECT_EXIT((report_to_stderr(), drive_fail_reads(EIO), read_x("se_act.x", 3)),
              ::testing::ExitedWithCode(99), "ERROR : I/O error READ_X");
  EXPECT_EXIT((report_to_stderr(), drive_fail_reads(EIO), read_test_score("se_act.dat")),
              ::testing::ExitedWithCode(99), "ERROR : I/O error READ_TEST_SCORE");
}

// A disk copied off a DOS floppy: every file is found, and replaced, under
// its upper-case name, and a new one is named in upper case too.
TEST_F(ScoreFileTest, AnUpperCaseDiskKeepsOneSpellingOfEachFile) {
  drive.put("EMANG.TXT", "");
  drive.put("SE_ACT.DAT", score_bytes("MARY", "0005\n0123\n8\n99\n", answers75));
  drive_file_id read_as;
  ASSERT_EQ(read_test_score("se_act.dat", &read_as), file_status::present);
  EXPECT_EQ(name_of(score), "MARY\n");
  current_slot = 5;
  EXPECT_TRUE(rewrite_score("se_act.dat", read_as));
  write_score("se_act.x");
  const std::string saved = score_bytes("MARY", "0005\n0123\n8\n05\n", answers75);
  EXPECT_EQ(drive.listing(), "EMANG.TXT\nSE_ACT.DAT\nSE_ACT.X05\n");
  EXPECT_EQ(drive.get("SE_ACT.DAT"), saved);
  EXPECT_EQ(drive.get("SE_ACT.X05"), saved);
  ASSERT_EQ(read_x("se_act.x", 5), file_status::present);
}

// A save must not take a slot outside the roster from a test disk, while a
// load copies the management file as it stands.
TEST_F(ScoreFileTest, ATestDiskSlotOutsideTheRosterReadsAsNotSaved) {
  const struct {
    std::string slot_line;
    int16_t as_read;
  } cases[] = {{"01", 1}, {"32", 32}, {"99", 99}, {"00", 99}, {"33", 99}, {"-7", 99}, {"100", 99}};
  for (const auto& c : cases) {
    drive.put("se_act.dat", score_bytes("AL", "0001\n0002\n1\n" + c.slot_line + "\n", answers75));
    ASSERT_EQ(read_test_score("se_act.dat"), file_status::present);
    EXPECT_EQ(score.slot_number, c.as_read) << c.slot_line;
    EXPECT_EQ(roster_slot(static_cast<int16_t>(std::stoi(c.slot_line))), c.as_read) << c.slot_line;
  }
  const std::string stored = score_bytes("AL", "0001\n0002\n1\n40\n", answers75);
  drive.put("se_act.x05", stored);
  ASSERT_EQ(read_x("se_act.x", 5), file_status::present);
  EXPECT_EQ(score.slot_number, 40);
  write_x("se_act.dat");
  EXPECT_EQ(drive.get("se_act.dat"), stored);
}

TEST_F(ScoreFileTest, AScoreFileThatCannotBeCreatedIsFatalError7WithTheWritersTag) {
  mkdir(drive.file("se_act.dat").c_str(), 0755);
  mkdir(drive.file("se_act.x05").c_str(), 0755);
  current_slot = 5;
  EXPECT_EXIT((report_to_stderr(), write_score("se_act.x")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file WRITE_SCORE");
  EXPECT_EXIT((report_to_stderr(), static_cast<void>(rewrite_score("se_act.dat", {}))),
              ::testing::ExitedWithCode(99), "ERROR : can't open file REWRITE_SCORE");
  EXPECT_EXIT((report_to_stderr(), write_x("se_act.dat")), ::testing::ExitedWithCode(99),
              "ERROR : can't open file WRITE_X");
}

// A disk that fills up during the write keeps the old score file whole.
TEST_F(ScoreFileTest, AFailedWriteIsFatalError8AndKeepsTheOldFile) {
  const std::string old = score_bytes("OLD", "0001\n0002\n1\n05\n", answers75);
  drive.put("se_act.dat", old);
  drive.put("se_act.x05", old);
  drive_file_id read_as;
  ASSERT_EQ(read_test_score("se_act.dat", &read_as), file_status::present);
  current_slot = 5;
  std::copy_n("NEW NAME\n", 9, score.name_line.begin());
  EXPECT_EXIT((report_to_stderr(), limit_file_size(50), write_score("se_act.x")),
              ::testing::ExitedWithCode(99), "I/O error WRITE_SCORE");
  EXPECT_EXIT((report_to_stderr(), limit_file_size(50),
               static_cast<void>(rewrite_score("se_act.dat", read_as))),
              ::testing::ExitedWithCode(99), "I/O error REWRITE_SCORE");
  EXPECT_EXIT((report_to_stderr(), limit_file_size(50), write_x("se_act.dat")),
              ::testing::ExitedWithCode(99), "I/O error WRITE_X");
  EXPECT_EQ(drive.get("se_act.dat"), old);
  EXPECT_EQ(drive.get("se_act.x05"), old);
  EXPECT_EQ(drive.listing(), "se_act.dat\nse_act.x05\n");
}

}  // namespace
