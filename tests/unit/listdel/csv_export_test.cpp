// The CSV exports against roster, score and answer key files in a temporary
// drive: the tie rule, categories outside the six, halves in the averages,
// how names are written and split, and the class, test and day on each row.
#include "listdel/csv_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "fatal_report.h"
#include "records/file_tables.h"
#include "test_drive.h"

namespace {

// The figures of the class of a test on the drive, as an export takes them.
class_results class_of(int16_t test) {
  return class_results_of(read_class(test));
}

// Roster slots 1 to n used; the rest free.
std::string roster_of(int n) {
  std::string text;
  for (int slot = 1; slot <= 32; ++slot) text += slot <= n ? "NAME\r\n" : "*\r\n";
  return text;
}

std::string score_file(std::string_view name, int status, int slot, std::string_view answers) {
  return std::string(name) + "\r\n0012\r\n0034\r\n" + std::to_string(status) + "\r\n" +
         (slot < 10 ? "0" : "") + std::to_string(slot) + "\r\n" + std::string(answers);
}

// The rows of a CSV text that holds no quoted line breaks.
std::vector<std::string> rows_of(const std::string& csv) {
  std::vector<std::string> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.back(), '\r') << line;
    line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

struct CsvExportTest : ::testing::Test {
  test_drive drive;
  // Keyed answers all 1. Categories: question 1 a "x" (reads as 0), question
  // 2 a 7, the rest 1 to 6 in runs.
  void SetUp() override {
    std::string categories = "x7" + std::string(14, '1') + std::string(12, '2') +
                             std::string(12, '3') + std::string(12, '4') + std::string(12, '5') +
                             std::string(11, '6');
    drive.put("ae_act.dat", "KEY\r\n" + std::string(75, '1') + categories);
  }
};

TEST_F(CsvExportTest, MostFrequentWrongAnswerTiesGoToTheLowestDigit) {
  drive.put("eng1.dat", roster_of(4));
  const std::string right(72, '1');
  // Question 1: 4 and 3 once each; question 2: 9 twice, 0 once; question 3:
  // 5, 0 and 2 once each.
  drive.put("se_act.x01", score_file("A", 4, 1, "495" + right));
  drive.put("se_act.x02", score_file("B", 8, 2, "390" + right));
  drive.put("se_act.x03", score_file("C", 4, 3, "102" + right));
  drive.put("se_act.x04", score_file("D", 4, 4, "111" + right));
  class_results results = class_of(0);
  results.class_name = "Period 3";
  const std::vector<std::string> rows = rows_of(items_csv(results));
  ASSERT_EQ(rows.size(), 76u);  // the header and the questions, nothing else
  EXPECT_EQ(rows[0],
            "Question,Category,Topic,Key,Correct,Percent correct,Most frequent wrong answer,"
            "Students who gave it,Answered 1,Answered 2,Answered 3,Answered 4,Not answered,"
            "Discrimination,Point-biserial,Flags,Class");
  // The categories outside the six have no name and no topic. The columns
  // after the eighth: the answer counts (0, 5 and 9 are no answer), then
  // the statistics of listdel/statistics (worked out in its tests), and no
  // flags for 4 students; the class last.
  EXPECT_EQ(rows[1], "1,,,1,2,50.0,3,1,2,0,1,1,0,1.00,0.58,,Period 3");
  EXPECT_EQ(rows[2], "2,,,1,1,25.0,9,2,1,0,0,0,3,1.00,0.87,,Period 3");
  EXPECT_EQ(rows[3], "3,Punctuation,Usage / Mechanics,1,1,25.0,0,1,1,1,0,0,2,1.00,0.87,,Period 3");
  EXPECT_EQ(rows[4], "4,Punctuation,Usage / Mechanics,1,4,100.0,,0,4,0,0,0,0,0.00,,,Period 3");
  EXPECT_EQ(rows[75].substr(0, 3), "75,");
}

// The students alone under --csv, every row a student; the class average
// and the counts in the one row of --summary.
TEST_F(CsvExportTest, SummaryRoundsExactHalvesUpAndSumsTheCategories) {
  // 101 correct over 4 students: average 25.25 prints 25.3, 49.75 prints 49.8.
  drive.put("eng1.dat", roster_of(5));
  const int right[] = {26, 25, 25, 25};
  for (int k = 0; k < 4; ++k) {
    const std::string answers = std::string(static_cast<size_t>(right[k]), '1') +
                                std::string(75 - static_cast<size_t>(right[k]), '2');
    drive.put("se_act.x0" + std::to_string(k + 1), score_file("S", 4, k + 1, answers));
  }
  class_results results = class_of(0);
  results.classes[0].name = "period3";
  results.date = "2026-01-01";
  const std::vector<std::string> rows = rows_of(results_csv(results));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1].substr(0, 24), "1,S,finished,26,49,34.7,");
  EXPECT_EQ(rows[5].substr(0, 30), "5,NAME,score file missing,,,,,");

  const std::vector<std::string> summary = rows_of(summary_csv(results));
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_TRUE(summary[0].starts_with(
      "Class,Test,Date,Finished,In progress,Score file missing,Empty slots,Questions,"
      "Average correct,Average incorrect,Average percent correct,Usage / Mechanics questions,"))
      << summary[0];
  // Questions 1 and 2 count overall only, so Punctuation has 14 questions a
  // student; the summary sums each category over the class.
  const std::string expected =
      "period3,1,2026-01-01,4,0,1,27,75,25.3,49.8,33.7,152,93,61.2,140,0,0.0,56,56,100.0,48,37,"
      "77.1,";
  EXPECT_EQ(summary[1].substr(0, expected.size()), expected);

  // Nobody finished: the counts, and empty averages.
  drive.put("eng1.dat", roster_of(1));
  drive.put("se_act.x01", score_file("S", 1, 1, std::string(75, '1')));
  const std::vector<std::string> none = rows_of(summary_csv(class_of(0)));
  ASSERT_EQ(none.size(), 2u);
  EXPECT_NE(none[1].find(",0,1,0,31,75,,,,,,,"), std::string::npos) << none[1];
}

// After the columns of old: the name split at its first comma, each part
// trimmed and kept from formulas as the name is, then the class, the test
// and the day.
TEST_F(CsvExportTest, EachRowCarriesTheNameInPartsTheClassTheTestAndTheDay) {
  const struct {
    std::string_view name_line;
    std::string_view parts;
  } cases[] = {
      {"CHEN, LI", "CHEN,LI"}, {"O'NEIL,  ANN MARIE", "O'NEIL,ANN MARIE"},
      {"PLATO", "PLATO,"},     {"SMITH, JR., JOHN", "SMITH,\"JR., JOHN\""},
      {"-1, =2", "'-1,'=2"},
  };
  for (const auto& c : cases) {
    drive.put("eng1.dat", roster_of(1));
    drive.put("se_act.x01", score_file(c.name_line, 1, 1, std::string(75, '1')));
    class_results results = class_of(0);
    results.classes[0].name = "=period3";
    results.date = "2026-01-01";
    const std::vector<std::string> rows = rows_of(results_csv(results));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].ends_with(",Style percent,Last name,First name,Class,Test,Date"));
    EXPECT_TRUE(rows[1].ends_with("," + std::string(c.parts) + ",'=period3,1,2026-01-01"))
        << rows[1];
  }
  EXPECT_EQ(split_name(" DOE , JO ").last, "DOE");
  EXPECT_EQ(split_name(" DOE , JO ").first, "JO");
  EXPECT_EQ(split_name("").last, "");
}

TEST_F(CsvExportTest, NamesAreQuotedTrimmedAndKeptFromFormulas) {
  struct name_case {
    std::string_view name_line;
    std::string_view field;
  };
  const name_case cases[] = {
      {"SMITH, ANN", "\"SMITH, ANN\""},
      {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
      {"  PADDED  ", "PADDED"},
      {"=1+2", "'=1+2"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM", "'@SUM"},
      {"A=1", "A=1"},
      {"\x82LISE", "\xC3\xA9LISE"},  // code page 437 to UTF-8
      {"AL\fEX", "AL\u2640EX"},      // a control byte as its glyph, never raw
      {"TWENTY-THREE CHARACTERS", "TWENTY-THREE CHARACTERS"},  // no line feed kept
  };
  for (const name_case& c : cases) {
    drive.put("eng1.dat", roster_of(1));
    drive.put("se_act.x01", score_file(c.name_line, 1, 1, std::string(75, '1')));
    const std::vector<std::string> rows = rows_of(results_csv(class_of(0)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(0, rows[1].find(",in progress")), "1," + std::string(c.field))
        << c.name_line;
  }
}

// A FIFO or a folder under a score file's name is no file: the student's
// score file is missing. A file that is there and cannot be opened is not
// missing: the export ends with one line naming it and the cause.
TEST_F(CsvExportTest, OnlyAScoreFileThatIsNotThereIsMissing) {
  drive.put("eng1.dat", roster_of(3));
  ASSERT_EQ(mkfifo(drive.file("se_act.x01").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(drive.file("se_act.x02").c_str(), 0755), 0);
  drive.put("se_act.x03", score_file("C", 4, 3, std::string(75, '1')));
  const std::vector<std::string> rows = rows_of(results_csv(class_of(0)));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].substr(0, rows[1].find(",,")), "1,NAME,score file missing");
  EXPECT_EQ(rows[2].substr(0, rows[2].find(",,")), "2,NAME,score file missing");

  drive.put("emang.txt", "");
  ASSERT_EQ(chmod(drive.path.c_str(), 0755), 0);
  ASSERT_EQ(chmod(drive.file("se_act.x03").c_str(), 0), 0);
  EXPECT_EXIT(
      {
        fatal_without_screen("listdel");
        without_root();
        results_csv(class_of(0));
      },
      ::testing::ExitedWithCode(exit_run_failed),
      ::testing::Eq("listdel: se_act.x03 on the MANAGEMENT disk cannot be read (permission "
                    "denied): make the file readable, then start listdel again\n"));
}

}  // namespace
