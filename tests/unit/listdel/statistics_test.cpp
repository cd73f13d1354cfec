// The item and test statistics on small matrices worked out by hand: answer
// counts, discrimination with its groups and their ties, point-biserial,
// KR-20 and SEM; the flags' rules on ten students and none below ten; no
// spread, one student and none; the two-decimal format; and the figures of
// a class built as values, with no file and no table.
#include "listdel/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listdel/class_reader.h"
#include "listdel/tally.h"
#include "records/file_tables.h"

namespace {

struct student {
  int16_t slot;
  std::string_view answers;  // a digit per question
};

// The matrix of the students' answers against key: an item score of 1 where
// the answer is the key's digit, the total their sum.
response_matrix matrix_of(std::string_view key, const std::vector<student>& students) {
  response_matrix matrix{.questions = static_cast<int>(key.size()), .rows = {}};
  for (const student& s : students) {
    response_row row{.slot = s.slot, .total = 0, .item_scores = {}, .answers = {}};
    for (size_t i = 0; i < key.size(); ++i) {
      row.answers.push_back(static_cast<int16_t>(s.answers[i] - '0'));
      row.item_scores.push_back(s.answers[i] == key[i] ? 1 : 0);
      row.total = static_cast<int16_t>(row.total + row.item_scores.back());
    }
    matrix.rows.push_back(row);
  }
  return matrix;
}

std::string flags_text(const item_flags& flags) {
  std::string text;
  for (std::string_view word : flag_words(flags))
    text += (text.empty() ? "" : " ") + std::string(word);
  return text;
}

constexpr double near = 1e-12;

// Five students, four questions, key 1 2 3 4:
//
//   slot  answers   item scores  total
//     1   3 1 0 4   0 0 0 1      1
//     2   4 9 1 4   0 0 0 1      1
//     3   2 1 3 4   0 0 1 1      2
//     4   1 0 3 4   1 0 1 1      3
//     5   1 2 4 4   1 1 0 1      3
//
// Ranked by total, ties by slot: 4, 5, 3, 1, 2. g = 27 % of 5 = 1.35,
// rounded 1: the upper group is slot 4 (ahead of slot 5 on the tie), the
// lower group slot 2 (after slot 1 on the tie).
//
// Discrimination, upper less lower over g: q1 1 - 0 = 1; q2 0 - 0 = 0 (slot
// 5, the only one right, is not in the upper group); q3 1 - 0 = 1; q4 1 - 1 = 0.
//
// Point-biserial of x (item score) with y = total - x, as
// (n Sxy - Sx Sy) / sqrt((n Sxx - Sx^2)(n Syy - Sy^2)):
//   q1 x = 0 0 0 1 1, y = 1 1 2 2 2: Sx 2, Sy 8, Sxy 4, Syy 14:
//      (20 - 16) / sqrt((10 - 4)(70 - 64)) = 4 / 6 = 0.6667
//   q2 x = 0 0 0 0 1, y = 1 1 2 3 2: Sx 1, Sy 9, Sxy 2, Syy 19:
//      (10 - 9) / sqrt(4 x 14) = 1 / sqrt(56) = 0.1336: weak
//   q3 x = 0 0 1 1 0, y = 1 1 1 2 3: Sx 2, Sy 8, Sxy 3, Syy 16:
//      (15 - 16) / sqrt(6 x 16) = -1 / sqrt(96) = -0.1021: check-key
//   q4 x = 1 1 1 1 1: no spread, none; 5 of 5 correct: easy
// q2 is also hard: 1 of 5 is 20 % correct.
//
// Five students are too few for flags: none is given (the figures above
// would flag q2 hard and weak, q3 check-key and q4 easy).
//
// KR-20: totals 1 1 2 3 3, sum 10, sum of squares 24, population variance
// 24/5 - 2^2 = 0.8. Correct 2, 1, 2, 5: sum of p q = (2x3 + 1x4 + 2x3 +
// 5x0) / 25 = 0.64. KR-20 = 4/3 x (1 - 0.64 / 0.8) = 4/15 = 0.2667.
// SEM = sqrt(0.8) x sqrt(1 - 4/15) = sqrt(0.8 x 11/15) = 0.7659 questions.
// Percents 25 25 50 75 75: mean 50, median 50, population SD 25 x
// sqrt(0.8) = 22.3607, lowest 25, highest 75.
const std::vector<student> five = {
    {1, "3104"}, {2, "4914"}, {3, "2134"}, {4, "1034"}, {5, "1244"},
};

TEST(Statistics, FiveStudentsWorkedByHand) {
  const response_matrix matrix = matrix_of("1234", five);
  const std::vector<item_statistics> items = analyse_items(matrix);
  ASSERT_EQ(items.size(), 4u);

  struct expected_item {
    int16_t correct;
    std::array<int16_t, 4> answered;
    int16_t not_answered;
    int16_t most_wrong_answer, most_wrong_count;
    double discrimination;
    std::optional<double> point_biserial;
    std::string_view flags;
  };
  const expected_item expected[] = {
      {2, {2, 1, 1, 1}, 0, 2, 1, 1.0, 4.0 / 6.0, ""},
      {1, {2, 1, 0, 0}, 2, 1, 2, 0.0, 1.0 / std::sqrt(56.0), ""},
      {2, {1, 0, 2, 1}, 1, 0, 1, 1.0, -1.0 / std::sqrt(96.0), ""},
      {5, {0, 0, 0, 5}, 0, -1, 0, 0.0, std::nullopt, ""},
  };
  for (size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE("question " + std::to_string(q + 1));
    const item_statistics& item = items[q];
    EXPECT_EQ(item.correct, expected[q].correct);
    EXPECT_EQ(item.answered, expected[q].answered);
    EXPECT_EQ(item.not_answered, expected[q].not_answered);
    EXPECT_EQ(item.most_wrong_answer, expected[q].most_wrong_answer);
    EXPECT_EQ(item.most_wrong_count, expected[q].most_wrong_count);
    ASSERT_TRUE(item.discrimination.has_value());
    EXPECT_NEAR(*item.discrimination, expected[q].discrimination, near);
    ASSERT_EQ(item.point_biserial.has_value(), expected[q].point_biserial.has_value());
    if (item.point_biserial) {
      EXPECT_NEAR(*item.point_biserial, *expected[q].point_biserial, near);
    }
    EXPECT_EQ(flags_text(item.flags), expected[q].flags);
  }

  const test_statistics test = analyse_test(matrix, items);
  EXPECT_EQ(test.finished, 5);
  EXPECT_EQ(test.questions, 4);
  EXPECT_NEAR(test.mean_percent.value(), 50.0, near);
  EXPECT_NEAR(test.median_percent.value(), 50.0, near);
  EXPECT_NEAR(test.sd_percent.value(), 25.0 * std::sqrt(0.8), near);
  EXPECT_NEAR(test.lowest_percent.value(), 25.0, near);
  EXPECT_NEAR(test.highest_percent.value(), 75.0, near);
  EXPECT_NEAR(test.kr20.value(), 4.0 / 15.0, near);
  EXPECT_NEAR(test.sem.value(), std::sqrt(0.8 * 11.0 / 15.0), near);
}

// Ten students (g = 3): slot s answers the first s of ten base questions
// right, then the question under test (key 1) as given, slot 1 first. The
// upper group is slots 10, 9 and 8 (7 on a tie of 8 with it), the lower
// group slots 1, 2 and 3.
response_matrix ten_with(std::string_view tested) {
  std::vector<std::string> answers;
  for (int s = 1; s <= 10; ++s)
    answers.push_back(std::string(static_cast<size_t>(s), '1') +
                      std::string(static_cast<size_t>(10 - s), '2') + tested[size_t(s - 1)]);
  std::vector<student> students;
  for (int s = 1; s <= 10; ++s) students.push_back({int16_t(s), answers[size_t(s - 1)]});
  return matrix_of("11111111111", students);
}

// The flags' rules, each at its edge. check-key: a wrong answer of more of
// the upper group than the key, and of at least 3 of them; or a negative
// point-biserial with a discrimination of -0.2 or less. Neither a wrong
// answer of 2 of the upper group against the key's 1, nor a negative
// point-biserial with a discrimination of 0, is enough.
TEST(Statistics, TheFlagsOfTenStudents) {
  const struct {
    std::string_view tested;
    std::string_view flags;
    std::string_view why;
  } cases[] = {
      {"3331113222", "check-key", "the upper group all chose 2; discrimination 0"},
      {"3311111122", "weak", "2 of the upper group chose 2, 1 the key; point-biserial 0"},
      {"1111222112", "check-key", "point-biserial below 0, discrimination -1/3"},
      {"1211122211", "", "point-biserial below 0, discrimination 0"},
      {"1111111222", "check-key", "the strong ones wrong"},
      {"2222222211", "hard", "20 % correct"},
      {"1111111111", "easy", "100 % correct"},
  };
  for (const auto& c : cases) {
    const std::vector<item_statistics> items = analyse_items(ten_with(c.tested));
    EXPECT_EQ(flags_text(items[10].flags), c.flags) << c.tested << ": " << c.why;
  }
  const std::vector<item_statistics> edge = analyse_items(ten_with("1211122211"));
  EXPECT_LT(edge[10].point_biserial.value(), 0);
  EXPECT_NEAR(edge[10].discrimination.value(), 0.0, near);
}

// The groups depend on the ranking alone, never on the order of the rows;
// on equal totals the lower slot ranks higher. Swapping the slots of the
// two students with 3 correct puts the other one in the upper group, which
// moves q2's discrimination from 0 to 1 and q3's from 1 to 0.
TEST(Statistics, TiesAtTheGroupBoundaryGoBySlot) {
  const std::vector<student> reversed(five.rbegin(), five.rend());
  const response_matrix matrix = matrix_of("1234", reversed);
  std::vector<int16_t> ranked_slots;
  for (size_t index : ranked_students(matrix)) ranked_slots.push_back(matrix.rows[index].slot);
  EXPECT_EQ(ranked_slots, (std::vector<int16_t>{4, 5, 3, 1, 2}));
  const std::vector<item_statistics> items = analyse_items(matrix);
  EXPECT_NEAR(items[1].discrimination.value(), 0.0, near);
  EXPECT_NEAR(items[2].discrimination.value(), 1.0, near);

  std::vector<student> swapped = five;
  swapped[3].slot = 5;
  swapped[4].slot = 4;
  const std::vector<item_statistics> other = analyse_items(matrix_of("1234", swapped));
  EXPECT_NEAR(other[1].discrimination.value(), 1.0, near);
  EXPECT_NEAR(other[2].discrimination.value(), 0.0, near);
}

TEST(Statistics, GroupSizeIs27PercentRoundedHalfUpAtLeastOne) {
  const std::pair<int, int> cases[] = {{0, 1},  {1, 1},  {2, 1},   {5, 1},   {6, 2},
                                       {10, 3}, {32, 9}, {50, 14}, {100, 27}};
  for (const auto& [students, g] : cases) EXPECT_EQ(group_size(students), g) << students;
}

// Four students with 2 correct each: totals without spread leave KR-20 and
// SEM undefined and the SD 0. Question 1 (all right) and 2 (all wrong) have
// no spread: no point-biserial. Question 3: x = 1 1 0 0 against y = 1 1 2 2
// is r = -1, though the groups (slot 1 over slot 4, all tied) give +1;
// question 4 the reverse, discrimination -1. Four students flag nothing.
TEST(Statistics, NoSpread) {
  const response_matrix matrix =
      matrix_of("1234", {{1, "1030"}, {2, "1030"}, {3, "1004"}, {4, "1004"}});
  const std::vector<item_statistics> items = analyse_items(matrix);
  EXPECT_FALSE(items[0].point_biserial.has_value());
  EXPECT_FALSE(items[1].point_biserial.has_value());
  EXPECT_NEAR(items[2].point_biserial.value(), -1.0, near);
  EXPECT_NEAR(items[2].discrimination.value(), 1.0, near);
  EXPECT_NEAR(items[3].discrimination.value(), -1.0, near);
  for (const item_statistics& item : items) EXPECT_EQ(flags_text(item.flags), "");

  const test_statistics test = analyse_test(matrix, items);
  EXPECT_FALSE(test.kr20.has_value());
  EXPECT_FALSE(test.sem.has_value());
  EXPECT_NEAR(test.sd_percent.value(), 0.0, near);
  EXPECT_NEAR(test.median_percent.value(), 50.0, near);
}

// One student: percents but no SD spread, no groups, no correlation, no
// KR-20, and no flag, though every question is all right or all wrong.
TEST(Statistics, OneStudent) {
  const response_matrix matrix = matrix_of("1234", {{7, "1224"}});
  const std::vector<item_statistics> items = analyse_items(matrix);
  for (const item_statistics& item : items) {
    EXPECT_FALSE(item.discrimination.has_value());
    EXPECT_FALSE(item.point_biserial.has_value());
  }
  for (const item_statistics& item : items) EXPECT_EQ(flags_text(item.flags), "");
  const test_statistics test = analyse_test(matrix, items);
  EXPECT_EQ(test.finished, 1);
  for (const auto& value :
       {test.mean_percent, test.median_percent, test.lowest_percent, test.highest_percent})
    EXPECT_NEAR(value.value(), 75.0, near);
  EXPECT_NEAR(test.sd_percent.value(), 0.0, near);
  EXPECT_FALSE(test.kr20.has_value());
  EXPECT_FALSE(test.sem.has_value());
}

TEST(Statistics, NoStudents) {
  const response_matrix matrix = matrix_of("1234", {});
  const std::vector<item_statistics> items = analyse_items(matrix);
  ASSERT_EQ(items.size(), 4u);
  for (const item_statistics& item : items) {
    EXPECT_EQ(item.correct + item.not_answered, 0);
    EXPECT_FALSE(item.discrimination.has_value());
    EXPECT_FALSE(item.point_biserial.has_value());
    EXPECT_EQ(flags_text(item.flags), "");
  }
  const test_statistics test = analyse_test(matrix, items);
  EXPECT_EQ(test.finished, 0);
  for (const auto& value : {test.mean_percent, test.median_percent, test.sd_percent,
                            test.lowest_percent, test.highest_percent, test.kr20, test.sem})
    EXPECT_FALSE(value.has_value());
}

// An even count: the median is the mean of the two middle totals (2 and 3 of 4).
TEST(Statistics, MedianOfAnEvenCount) {
  const std::vector<student> four(five.begin() + 1, five.end());
  const response_matrix matrix = matrix_of("1234", four);
  EXPECT_NEAR(analyse_test(matrix, analyse_items(matrix)).median_percent.value(), 62.5, near);
}

TEST(Statistics, HundredthsRoundAnExactHalfAwayFromZero) {
  const std::pair<double, std::string_view> cases[] = {
      {0.125, "0.13"}, {-0.125, "-0.13"}, {2.0 / 3.0, "0.67"}, {-0.004, "-0.00"},
      {0.0, "0.00"},   {1.0, "1.00"},     {-1.0, "-1.00"},     {0.1889, "0.19"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(format_hundredths(value), text) << value;
}

// Every byte by its PC glyph, the control bytes too; cut at the line feed,
// the blanks around it dropped.
TEST(Statistics, ExportNamesShowEveryByteAsItsGlyph) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  ANN  ", "ANN"},
      {"AL\fEX", "AL\u2640EX"},
      {"TAB\tX\x01\x1F\x7F", "TAB\u25CBX\u263A\u25BC\u2302"},
      {"\x82LISE\n", "\u00E9LISE"},
      {"\rCR", "\u266ACR"},
      {"\x1B[2J\x9A@{}", "\u2190[2J\u00DC@{}"},  // an ESC sequence, a letter, no markup
  };
  for (const auto& [bytes, name] : cases) EXPECT_EQ(export_name(bytes), name) << bytes;
}

// A class as read, built here: the key 1 everywhere in categories of 16,
// 12, 12, 12, 12 and 11 questions; slot 1 all right, slot 2 the first 60
// right (the last 15, Style and four of Organization, wrong), slot 3 in
// progress, slot 5 without its score file, the rest empty.
class_record class_built() {
  class_record read;
  read.test = 1;
  read.folder = "/disks/period3";
  int i = 0;
  for (int16_t category = 1; category <= 6; ++category) {
    for (int n = 0; n < (category == 1 ? 16 : category == 6 ? 11 : 12); ++n, ++i) {
      read.key.entries[static_cast<size_t>(i)] = 1;
      read.key.entries[static_cast<size_t>(question_count + i)] = category;
    }
  }
  for (size_t k = 1; k < read.roster.lines.size(); ++k) read.roster.lines[k] = {'*', '\n'};
  const auto student = [&](int16_t slot, std::string_view name, int16_t status, int right) {
    std::copy(name.begin(), name.end(), read.roster.lines[static_cast<size_t>(slot)].begin());
    read.roster.used[static_cast<size_t>(slot - 1)] = 1;
    score_record record;
    std::copy(name.begin(), name.end(), record.name_line.begin());
    record.status = status;
    for (int q = 0; q < question_count; ++q)
      record.answers[static_cast<size_t>(q)] = q < right ? 1 : 2;
    read.students.push_back({slot, record});
  };
  student(1, "ANN\n", 8, 75);
  student(2, "BEN\n", 4, 60);
  student(3, "CAL\n", 1, 30);
  student(5, "EVE                     comp. 50\n", 8, 0);
  read.students.back().score.reset();
  return read;
}

// The figures come from the values alone: the print run's tables are
// neither read nor changed.
TEST(ClassResults, FiguresOfAClassBuiltAsValues) {
  answer_key.fill(3);
  class_totals = totals{};
  class_totals.students = 9;
  const class_results results = class_results_of(class_built());
  EXPECT_EQ(results.test, 1);
  EXPECT_EQ(results.folder, "/disks/period3");
  EXPECT_EQ(results.key.keyed_answer(0), 1);
  ASSERT_EQ(results.students.size(), 4u);
  const student_row& ann = results.students[0];
  const student_row& ben = results.students[1];
  EXPECT_EQ(ann.name, "ANN");
  EXPECT_EQ(ann.correct, 75);
  EXPECT_EQ(ben.correct, 60);
  EXPECT_EQ(ben.incorrect, 15);
  EXPECT_EQ(format_percent(ben.percent, 0), "80.0");
  EXPECT_EQ(ben.parts[1].correct, 20);  // Rhetorical Skills: 35 questions, 15 of them wrong
  EXPECT_EQ(ben.parts[7].correct, 0);   // Style
  EXPECT_EQ(ben.answers[59], 1);
  EXPECT_EQ(ben.answers[60], 2);
  EXPECT_EQ(results.students[2].state, student_state::in_progress);
  EXPECT_EQ(results.students[3].state, student_state::score_file_missing);
  EXPECT_EQ(results.students[3].name, "EVE");  // the roster's name field
  EXPECT_EQ(results.statistics.finished, 2);
  EXPECT_EQ(results.in_progress, 1);
  EXPECT_EQ(results.score_file_missing, 1);
  EXPECT_EQ(results.empty_slots, 28);
  ASSERT_TRUE(results.class_average.has_value());
  EXPECT_FLOAT_EQ(results.class_average->figures.average_correct, 67.5f);
  EXPECT_EQ(format_percent(results.class_average->figures.average_percent, 0), "90.0");
  EXPECT_EQ(results.class_average->parts[7].questions, 22);
  ASSERT_EQ(results.items.size(), 75u);
  EXPECT_EQ(results.items[0].figures.correct, 2);
  EXPECT_EQ(results.items[74].figures.correct, 1);
  EXPECT_EQ(results.items[74].category, "Style");
  EXPECT_NEAR(results.statistics.mean_percent.value(), 90.0, near);
  for (int16_t entry : answer_key) EXPECT_EQ(entry, 3);
  EXPECT_EQ(class_totals.students, 9);
  EXPECT_EQ(class_totals.correct, 0);
}

// A class of n finished students whose key has question 11 wrong: keyed 2
// where the right answer is 1. Slot s knows the first 7 s questions and
// answers them right (question 11 with 1); a question beyond them gets one
// of the three other answers, a different one for each of three slots in a
// row, so that no wrong answer draws a group by itself.
class_record miskeyed_class(int n) {
  constexpr int miskeyed = 10;
  class_record read;
  for (int i = 0; i < question_count; ++i) {
    read.key.entries[static_cast<size_t>(i)] = static_cast<int16_t>(i % 4 + 1);
    read.key.entries[static_cast<size_t>(question_count + i)] = static_cast<int16_t>(i % 6 + 1);
  }
  read.key.entries[miskeyed] = 2;
  for (size_t k = 1; k < read.roster.lines.size(); ++k) read.roster.lines[k] = {'*', '\n'};
  for (int16_t slot = 1; slot <= n; ++slot) {
    read.roster.lines[static_cast<size_t>(slot)] = {'S', '\n'};
    read.roster.used[static_cast<size_t>(slot - 1)] = 1;
    score_record record;
    record.status = 4;
    for (int i = 0; i < question_count; ++i) {
      const int right = i == miskeyed ? 1 : i % 4 + 1;
      int wrong = (right + slot % 3) % 4 + 1;  // one of the three others
      record.answers[static_cast<size_t>(i)] = static_cast<int16_t>(i < 7 * slot ? right : wrong);
    }
    read.students.push_back({slot, record});
  }
  return read;
}

// Nine students flag no question, and the figures say why; ten flag the
// miskeyed question check-key, and no question whose key is right.
TEST(ClassResults, AMiskeyedQuestionIsFlaggedFromTenStudents) {
  const class_results nine = class_results_of(miskeyed_class(9));
  EXPECT_TRUE(nine.flags_withheld);
  for (const item_row& item : nine.items) EXPECT_EQ(flags_text(item.figures.flags), "");
  EXPECT_EQ(flags_withheld_text(9),
            "only 9 students finished: questions are flagged from 10 students on");

  const class_results ten = class_results_of(miskeyed_class(10));
  EXPECT_FALSE(ten.flags_withheld);
  for (const item_row& item : ten.items)
    EXPECT_EQ(item.figures.flags.check_key, item.question == 11) << item.question;
}

}  // namespace

// Of several classes, equal totals rank by the class named first, then by slot.
TEST(Statistics, TiesGoByTheClassNamedFirstThenBySlot) {
  response_matrix matrix = matrix_of("1234", five);
  matrix.rows[3].class_index = 1;  // slot 4, total 3, of the second class
  matrix.rows[0].class_index = 1;  // slot 1, total 1
  std::vector<int16_t> ranked_slots;
  for (size_t index : ranked_students(matrix)) ranked_slots.push_back(matrix.rows[index].slot);
  EXPECT_EQ(ranked_slots, (std::vector<int16_t>{5, 4, 3, 2, 1}));
}

// Two classes read: their students one after the other, the figures over
// both at once, and each class's own beside them.
TEST(ClassResults, SeveralClassesPutTogether) {
  std::array<class_record, 2> reads = {class_built(), class_built()};
  reads[0].class_name = "Period 3";
  reads[1].class_name = "Period 5";
  const class_results alone = class_results_of(reads[0]);
  const class_results both = class_results_of(reads);
  EXPECT_EQ(both.class_name, "Period 3, Period 5");
  ASSERT_EQ(both.classes.size(), 2u);
  ASSERT_EQ(both.students.size(), 2 * alone.students.size());
  EXPECT_EQ(both.students[alone.students.size()].class_index, 1);
  EXPECT_EQ(both.students[alone.students.size()].slot, 1);
  EXPECT_EQ(both.statistics.finished, 2 * alone.statistics.finished);
  EXPECT_EQ(both.empty_slots, 2 * alone.empty_slots);
  EXPECT_EQ(both.in_progress, 2 * alone.in_progress);
  EXPECT_EQ(both.items[0].figures.correct, 2 * alone.items[0].figures.correct);
  for (const class_part& part : both.classes) {
    EXPECT_EQ(part.statistics.mean_percent, alone.statistics.mean_percent);
    EXPECT_EQ(part.statistics.kr20, alone.statistics.kr20);
    EXPECT_EQ(part.item_correct[74], alone.items[74].figures.correct);
    EXPECT_EQ(part.class_average->figures.average_percent,
              alone.class_average->figures.average_percent);
  }
  EXPECT_EQ(alone.classes.size(), 1u);
  EXPECT_EQ(alone.class_name, "Period 3");
}

// The marks across classes, on the unrounded shares: under 30 % is hard,
// over 60 % is easy enough that the other class's trouble is its own; a
// class where nobody finished takes no part.
TEST(ClassResults, HardEverywhereAndHardInOneClass) {
  const struct {
    std::vector<std::pair<int16_t, int16_t>> classes;  // correct of finished; 0 finished: none
    class_contrast expected;
  } cases[] = {
      {{{2, 8}, {2, 10}, {4, 14}}, class_contrast::hard_everywhere},
      {{{0, 8}, {10, 10}, {7, 14}}, class_contrast::hard_in_one_class},
      {{{2, 8}, {3, 10}}, class_contrast::none},  // 30 % is not under 30 %
      {{{0, 8}, {6, 10}}, class_contrast::none},  // 60 % is not over 60 %
      {{{0, 8}, {7, 10}}, class_contrast::hard_in_one_class},
      {{{1, 8}}, class_contrast::none},          // one class alone
      {{{1, 8}, {0, 0}}, class_contrast::none},  // the other finished nobody
      {{{1, 8}, {0, 0}, {2, 9}}, class_contrast::hard_everywhere},
  };
  for (const auto& c : cases) {
    class_results results;
    for (const auto& [correct, finished] : c.classes) {
      class_part part;
      part.statistics.finished = finished;
      if (finished > 0) part.item_correct.assign(question_count, correct);
      results.classes.push_back(part);
    }
    EXPECT_EQ(class_contrast_of(results, 0), c.expected)
        << c.classes.size() << " classes, the first " << c.classes[0].first;
  }
  EXPECT_EQ(contrast_text(class_contrast::hard_everywhere), "hard everywhere");
  EXPECT_EQ(contrast_text(class_contrast::hard_in_one_class), "hard in one class");
  EXPECT_EQ(contrast_text(class_contrast::none), "");
}
