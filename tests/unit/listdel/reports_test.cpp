// The printed student report and class average, checked byte for byte
// against reports written out by hand, through the printer's file backend.
#include "listdel/reports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "printer/prn.h"
#include "records/file_tables.h"
#include "test_drive.h"

namespace {

// Items per category in the usual key: 16, 12, 12, 12, 12 and 11 (75 in all).
constexpr std::array<int16_t, 7> usual_category_sizes = {0, 16, 12, 12, 12, 12, 11};

// A temporary drive with the printer pointed at a file in it.
struct ReportTest : ::testing::Test {
  test_drive drive;
  // Must stay below drive: members are initialised in the order they are declared, and this one
  // calls drive.file().
  std::string prn_path = drive.file("prn.out");

  void SetUp() override {
    // The last argument, 1, replaces a PRN already in the environment, so the output of a test
    // goes to its own drive whatever the caller has set.
    setenv("PRN", prn_path.c_str(), 1);
    // class_totals is shared by the whole program and each student report adds to it, so without
    // this reset the counts of one test would run on into the next.
    class_totals = totals{};
    set_key(usual_category_sizes);
  }
  // The variable is removed, not put back to a value it had before SetUp.
  void TearDown() override { unsetenv("PRN"); }

  // Every keyed answer is 1; categories come in runs of the given sizes.
  static void set_key(const std::array<int16_t, 7>& sizes) {
    // The first question_count entries of answer_key hold the keyed answers, the next
    // question_count the categories. i runs on across the categories, so the usual sizes give
    // category 1 to questions 0 to 15, category 2 to 16 to 27, and so on up to category 6 at 64 to
    // 74. sizes[0] is not read, and the sizes must not add up to more than question_count, or the
    // writes would pass the end of the categories.
    int i = 0;
    for (int16_t category = 1; category < 7; ++category) {
      for (int n = 0; n < sizes[category]; ++n, ++i) answer_key[question_count + i] = category;
    }
    // Questions left over after the runs get category 0. Sizes that add up to 75 leave none.
    for (; i < question_count; ++i) answer_key[question_count + i] = 0;
    for (int k = 0; k < question_count; ++k) answer_key[k] = 1;
  }

  // A student with the given name line who answered right in the first
  // right[c] items of each category c of the usual key.
  static void set_student(const char* name_line, const std::array<int16_t, 7>& right) {
    // The whole line is cleared first so that nothing of a longer earlier name is left behind, and
    // the copy stops one short of the end so that a zero byte always closes the name.
    score.name_line.fill(0);
    std::string_view name(name_line);
    name.copy(score.name_line.data(), score.name_line.size() - 1);
    int i = 0;
    // Walks the same runs as set_key does with the usual sizes, so i names the same question in
    // both. With alice_right, question 0 gets the keyed 1 and questions 1 to 15 a wrong 2, then 16
    // to 27 are all right; in total 1 + 12 + 6 + 12 + 12 + 7 = 50. After a set_key with other
    // sizes the runs no longer match the categories.
    for (int16_t category = 1; category < 7; ++category) {
      for (int n = 0; n < usual_category_sizes[category]; ++n, ++i) {
        score.answers[i] = n < right[category] ? 1 : 2;
      }
    }
  }

  // Ends the print job before reading the file, then empties it, so that each call gives only what
  // was printed since the one before. A test that prints twice without a call in between gets both
  // printouts in one string.
  std::string take_output() {
    prn_end_job();
    std::string bytes = drive.get("prn.out");
    drive.put("prn.out", "");
    return bytes;
  }
};

// The worked example: 50 correct, with a category at 1 of 16.
constexpr std::array<int16_t, 7> alice_right = {0, 1, 12, 6, 12, 12, 7};

// The topics are sums over their categories: Usage / Mechanics has 16 + 12 + 12 = 40 questions
// with 1 + 12 + 6 = 19 right, 47.5 %; Rhetorical Skills 12 + 12 + 11 = 35 with 12 + 12 + 7 = 31,
// 88.57 %, printed 88.6. Percents in the table rows are right-aligned in five characters. The
// blanks before the line feeds are part of the comparison.
constexpr std::string_view alice_report =
    "   STUDENT: ALICE SMITH\n"
    " \n"
    "   Total Questions         =  75\n"
    "   Questions Correct       =  50 \n"
    "   Questions Incorrect     =  25 \n"
    "   Percent Correct         =  66.7 \n"
    " \n"
    "   TOPIC                                     QUESTIONS   CORRECT   PERCENT  \n"
    "  Usage / Mechanics                              40        19        47.5 \n"
    "  Rhetorical Skills                              35        31        88.6 \n"
    " \n"
    "   ITEM                                      QUESTIONS   CORRECT   PERCENT  \n"
    "  Punctuation                                    16         1         6.3 \n"
    "  Grammar and Usage                              12        12       100.0 \n"
    "  Sentence Structure                             12         6        50.0 \n"
    "  Strategy                                       12        12       100.0 \n"
    "  Organization                                   12        12       100.0 \n"
    "  Style                                          11         7        63.6 \n"
    "  ======================================================================== \n"
    " \n";

// With one student in the class the percents are those of the report above. Here they stand in
// four characters, so 100.0 starts in the same column as 47.5 and reaches one further to the
// right.
constexpr std::string_view alice_average =
    " \n"
    " \n"
    " \n"
    "   CLASS AVERAGE  \n"
    "   ============= \n"
    "   Number of Students in Class =   1 \n"
    "   Questions on Test           =  75 \n"
    "   Average Correct             =  50.0 \n"
    "   Average Incorrect           =  25.0 \n"
    "   Average Percent Correct     =  66.7 \n"
    " \n"
    "   TOPIC                                  AVERERGE PERCENT CORRECT \n"
    "  Usage / Mechanics                                47.5 \n"
    "  Rhetorical Skills                                88.6 \n"
    " \n"
    "   ITEM                                   AVERERGE PERCENT CORRECT \n"
    "  Punctuation                                       6.3 \n"
    "  Grammar and Usage                                100.0 \n"
    "  Sentence Structure                               50.0 \n"
    "  Strategy                                         100.0 \n"
    "  Organization                                     100.0 \n"
    "  Style                                            63.6 \n"
    "================================================================= \n"
    " \n";

// Finds the part anywhere, even in the middle of a line; the expected parts end in their line feed
// so that the end of a row is checked too.
bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Every counter of a tally against the expected ones.
void expect_tally(const tally& counted, const tally& expected) {
  // EXPECT, not ASSERT, so one wrong counter does not hide the others. The number of students is
  // not compared here; tests that care check it on class_totals themselves.
  EXPECT_EQ(counted.correct, expected.correct);
  EXPECT_EQ(counted.category_questions, expected.category_questions);
  EXPECT_EQ(counted.category_correct, expected.category_correct);
  EXPECT_EQ(counted.topic_questions, expected.topic_questions);
  EXPECT_EQ(counted.topic_correct, expected.topic_correct);
}

TEST(FormatPercent, RoundsAnExactHalfUpAndOtherValuesToTheNearerTenth) {
  struct row {
    float value;
    int width;
    const char* printed;
  };
  // The rounding has to work on the float's exact value. 6.25 and 25.25 are exact halves, which
  // rounding to even would print as 6.2 and 25.2. 0.35f lies slightly below 0.35, but multiplied
  // by ten in float it becomes exactly 3.5 and would wrongly round up to 0.4. The width is a
  // minimum: 100.0 at width 4 still prints all five characters.
  const row rows[] = {
      {1.0f / 16.0f * 100.0f, 4, " 6.3"},   // 6.25 exactly
      {3.0f / 16.0f * 100.0f, 5, " 18.8"},  // 18.75 exactly
      {25.25f, 4, "25.3"},
      {49.75f, 4, "49.8"},
      {50.0f / 75.0f * 100.0f, 4, "66.7"},
      {100.0f / 3.0f, 4, "33.3"},
      {41.666668f, 4, "41.7"},
      {44.444443f, 4, "44.4"},
      {0.35f, 4, " 0.3"},  // just below a half as a float
      {0.05f, 4, " 0.1"},  // just above a half as a float
      {0.0f, 4, " 0.0"},
      {100.0f, 4, "100.0"},
      {100.0f, 5, "100.0"},
      {7.0f, 5, "  7.0"},
  };
  for (const row& r : rows) EXPECT_EQ(format_percent(r.value, r.width), r.printed) << r.value;
}

TEST_F(ReportTest, WorkedExampleReportAndItsClassAverage) {
  set_student("ALICE SMITH\n", alice_right);
  print_student_report();
  // The report adds its questions to class_totals but not the student, and the average divides by
  // this count, so it has to be set before print_class_average.
  class_totals.students = 1;
  print_class_average();
  EXPECT_EQ(take_output(), std::string(alice_report) + std::string(alice_average));
}

TEST_F(ReportTest, AllCorrectAndNoneCorrect) {
  // The category sizes serve as the numbers right: as many right as there are items in each
  // category.
  set_student("ALL RIGHT\n", usual_category_sizes);
  print_student_report();
  const std::string all = take_output();
  EXPECT_TRUE(contains(all,
                       "   Questions Correct       =  75 \n"
                       "   Questions Incorrect     =   0 \n"
                       "   Percent Correct         =  100.0 \n \n"));
  EXPECT_TRUE(contains(
      all, "  Style                                          11        11       100.0 \n"));

  // The empty braces make an array of zeros, so every answer is the wrong 2.
  set_student("ALL WRONG\n", {});
  print_student_report();
  const std::string none = take_output();
  EXPECT_TRUE(contains(none,
                       "   Questions Correct       =   0 \n"
                       "   Questions Incorrect     =  75 \n"
                       "   Percent Correct         =   0.0 \n \n"));
  EXPECT_TRUE(contains(
      none, "  Usage / Mechanics                              40         0         0.0 \n"));
}

TEST_F(ReportTest, HalvesInCategoryRowsRoundUp) {
  // 3 of 16 is 18.75 exactly, printed 18.8; 3 of all 75 is 4.0.
  set_student("HALVES\n", {0, 3, 0, 0, 0, 0, 0});
  print_student_report();
  const std::string out = take_output();
  EXPECT_TRUE(contains(
      out, "  Punctuation                                    16         3        18.8 \n"));
  EXPECT_TRUE(contains(out, "   Percent Correct         =   4.0 \n"));
}

TEST_F(ReportTest, NameOf23CharactersHasNoLineFeedOfItsOwn) {
  set_student("ABCDEFGHIJKLMNOPQRSTUVW", alice_right);
  print_student_report();
  const std::string out = take_output();
  // The report writes a blank and a line feed after the name. Behind a name with its own line feed
  // they make a separate blank line; behind one without, they end the name's line. So both of
  // Alice's first lines are cut off here, and the rest must be the same.
  const std::string_view alice_name_lines = "   STUDENT: ALICE SMITH\n \n";
  EXPECT_EQ(out, "   STUDENT: ABCDEFGHIJKLMNOPQRSTUVW \n" +
                     std::string(alice_report.substr(alice_name_lines.size())));
}

// A name's control bytes never reach the printer; its letters above 7Fh,
// the braces and the at sign print as typed; its line feed, and a form
// feed of the page setting, stay the printout's own.
TEST_F(ReportTest, ANamePrintsAsTypedWithoutAControlByte) {
  // The literal is split because a hex escape takes in every hex digit that follows: the E after
  // \x1B and the B after \x9A would otherwise become part of the number. ESC, the carriage return
  // and the form feed are each expected as a question mark.
  set_student(
      "@SUM{A}\x1B"
      "E\r\f\x9A"
      "BER\n",
      alice_right);
  print_student_line();
  // Written straight to the printer, this form feed comes out unchanged, while the one in the name
  // does not: the replacing belongs to the name, not to everything printed.
  prn_write("\f");
  print_student_line();
  EXPECT_EQ(take_output(),
            "   STUDENT: @SUM{A}?E??\x9A"
            "BER\n \n\f   STUDENT: @SUM{A}?E??\x9A"
            "BER\n \n");
}

TEST_F(ReportTest, SecondReportRestartsItsCountersAndTotalsHoldBoth) {
  set_student("FIRST\n", usual_category_sizes);
  print_student_report();
  // Drops the first report's text only; its counts stay in class_totals.
  take_output();
  set_student("ALICE SMITH\n", alice_right);
  // Only the student's own counters start again. The class totals grow to 75 + 50 = 125 right, in
  // Punctuation 16 + 1 = 17 of 32, and in the first topic 40 + 19 = 59 of 80.
  print_student_report();
  EXPECT_EQ(take_output(), alice_report);

  // FIRST right throughout and ALICE as in the worked example, added up.
  expect_tally(
      class_totals,
      {125, {0, 32, 24, 24, 24, 24, 22}, {0, 17, 24, 18, 24, 24, 18}, {0, 80, 70}, {0, 59, 66}});
  EXPECT_EQ(class_totals.students, 0);  // the command counts the students

  // The class topic is the sum over its categories, not the mean of their
  // percentages: 59 of 80 is 73.75, printed 73.8.
  class_totals.students = 2;
  // 125 over 2 students is 62.5 right, 12.5 wrong and 83.3 %. The mean of the first topic's three
  // category percents would be 76.0, so the 73.8 below tells the two ways apart. Punctuation is 17
  // of 32, 53.125.
  print_class_average();
  const std::string average = take_output();
  EXPECT_TRUE(contains(average,
                       "   Average Correct             =  62.5 \n"
                       "   Average Incorrect           =  12.5 \n"
                       "   Average Percent Correct     =  83.3 \n"));
  EXPECT_TRUE(contains(average, "  Usage / Mechanics                                73.8 \n"));
  EXPECT_TRUE(contains(average, "  Punctuation                                      53.1 \n"));
}

TEST_F(ReportTest, ClassAverageFigures) {
  struct row {
    int16_t students;
    int16_t correct;
    const char* figures;  // lines 4 to 8
  };
  // Each figure is rounded from its unrounded value, not from another printed one: 101 right over
  // 4 students is 25.25, printed 25.3, and 75 - 25.25 = 49.75, printed 49.8, though the two
  // printed figures add up to 75.1.
  const row rows[] = {
      {1, 50,
       "   Number of Students in Class =   1 \n   Questions on Test           =  75 \n"
       "   Average Correct             =  50.0 \n   Average Incorrect           =  25.0 \n"
       "   Average Percent Correct     =  66.7 \n \n"},
      {4, 101,
       "   Number of Students in Class =   4 \n   Questions on Test           =  75 \n"
       "   Average Correct             =  25.3 \n   Average Incorrect           =  49.8 \n"
       "   Average Percent Correct     =  33.7 \n \n"},
      {3, 100,
       "   Number of Students in Class =   3 \n   Questions on Test           =  75 \n"
       "   Average Correct             =  33.3 \n   Average Incorrect           =  41.7 \n"
       "   Average Percent Correct     =  44.4 \n \n"},
      {3, 180,
       "   Number of Students in Class =   3 \n   Questions on Test           =  75 \n"
       "   Average Correct             =  60.0 \n   Average Incorrect           =  15.0 \n"
       "   Average Percent Correct     =  80.0 \n \n"},
      {32, 2400,
       "   Number of Students in Class =  32 \n   Questions on Test           =  75 \n"
       "   Average Correct             =  75.0 \n   Average Incorrect           =   0.0 \n"
       "   Average Percent Correct     =  100.0 \n \n"},
  };
  for (const row& r : rows) {
    class_totals = totals{};
    class_totals.students = r.students;
    class_totals.correct = r.correct;
    for (int category = 1; category < 7; ++category) {
      // Totals hold the questions of all students together, so 32 students give Punctuation 16 x
      // 32 = 512. The correct counts by category and the topic counters stay zero, as the expected
      // lines end before the tables.
      class_totals.category_questions[category] =
          static_cast<int16_t>(usual_category_sizes[category] * r.students);
    }
    print_class_average();
    const std::string out = take_output();
    EXPECT_TRUE(contains(out, r.figures)) << out;
  }
}

// Reaches the last row of the figures test through real reports, so that the adding up is checked
// as well as the division.
TEST_F(ReportTest, AllCorrectClassOf32ThroughTheReports) {
  for (int k = 0; k < 32; ++k) {
    set_student("EVERY ONE RIGHT\n", usual_category_sizes);
    print_student_report();
    // Stands in for the command, which does the counting of students.
    ++class_totals.students;
  }
  take_output();
  EXPECT_EQ(class_totals.correct, 2400);
  // 32 students with 40 Usage / Mechanics questions each.
  EXPECT_EQ(class_totals.topic_questions[1], 1280);
  print_class_average();
  const std::string out = take_output();
  EXPECT_TRUE(contains(out, "   Number of Students in Class =  32 \n"));
  EXPECT_TRUE(contains(out, "   Average Incorrect           =   0.0 \n"));
  EXPECT_TRUE(contains(out, "  Rhetorical Skills                                100.0 \n"));
  EXPECT_TRUE(contains(out, "  Punctuation                                      100.0 \n"));
}

// A key without Style items prints 0.0 for that row and leaves the topic
// to the categories that have items.
TEST_F(ReportTest, CategoryWithoutQuestionsPrintsZero) {
  // Organization takes over the 11 Style items, 12 + 11 = 23, so the key still has 75 questions.
  set_key({0, 16, 12, 12, 12, 23, 0});
  set_student("NO STYLE\n", {});
  // set_student fills its runs by the usual sizes, not by this key's, so the answers are set
  // directly: all 1, all right.
  for (int i = 0; i < question_count; ++i) score.answers[i] = 1;
  print_student_report();
  class_totals.students = 1;
  print_class_average();
  const std::string out = take_output();
  EXPECT_TRUE(contains(
      out, "  Style                                           0         0         0.0 \n"));
  EXPECT_TRUE(contains(
      out, "  Organization                                   23        23       100.0 \n"));
  EXPECT_TRUE(contains(out, "  Style                                             0.0 \n"));
  // Dividing 0 by 0 in floating point gives a value that prints as nan; the check covers both the
  // report and the average.
  EXPECT_FALSE(contains(out, "nan"));
  EXPECT_FALSE(contains(out, "inf"));
}

// Categories 0 and 7 to 9 count towards the number correct but in no row,
// and nothing is counted outside the seven category counters.
TEST_F(ReportTest, CategoriesOutsideTheTableCountOnlyOverall) {
  set_key(usual_category_sizes);
  // The first four questions belong to Punctuation in the usual key. Moving them away leaves it 16
  // - 4 = 12 items and its topic 40 - 4 = 36, while all 75 answers stay right.
  answer_key[question_count + 0] = 7;
  answer_key[question_count + 1] = 8;
  answer_key[question_count + 2] = 9;
  answer_key[question_count + 3] = 0;
  set_student("ODD KEY\n", usual_category_sizes);
  print_student_report();
  const std::string out = take_output();
  EXPECT_TRUE(contains(out, "   Questions Correct       =  75 \n"));
  EXPECT_TRUE(contains(
      out, "  Punctuation                                    12        12       100.0 \n"));
  EXPECT_TRUE(contains(
      out, "  Usage / Mechanics                              36        36       100.0 \n"));
  // Of the four odd items only the one of category 0 has a counter, and
  // no topic takes it.
  const tally counted = {
      75, {1, 12, 12, 12, 12, 12, 11}, {1, 12, 12, 12, 12, 12, 11}, {0, 36, 35}, {0, 36, 35}};
  // The category counters add up to 72, three short of the 75 correct, for the items of categories
  // 7, 8 and 9. After a single report on cleared totals the student's tally and the class's are
  // equal.
  expect_tally(student_tally, counted);
  expect_tally(class_totals, counted);
  EXPECT_EQ(class_totals.students, 0);
}

}  // namespace
