// Counting on values built here, with no file and no table: a student's
// answers against a key by category and topic, the totals of a class, and
// its average.
#include "listdel/tally.h"

#include <gtest/gtest.h>

#include <string_view>

#include "listdel/class_reader.h"
#include "records/file_tables.h"

namespace {

// A key of the given 75 keyed digits and 75 category digits.
answer_key_record key_of(std::string_view keyed, std::string_view categories) {
  answer_key_record key;
  for (int i = 0; i < question_count; ++i) {
    key.entries[static_cast<size_t>(i)] = static_cast<int16_t>(keyed[static_cast<size_t>(i)] - '0');
    key.entries[static_cast<size_t>(question_count + i)] =
        static_cast<int16_t>(categories[static_cast<size_t>(i)] - '0');
  }
  return key;
}

score_record student_of(std::string_view answers) {
  score_record record;
  record.status = 8;
  for (int i = 0; i < question_count; ++i)
    record.answers[static_cast<size_t>(i)] =
        static_cast<int16_t>(answers[static_cast<size_t>(i)] - '0');
  return record;
}

// Keyed 1 everywhere; categories 1 to 6 in runs of 16, 12, 12, 12, 12, 11,
// but question 1 in category 0 and question 2 in category 7.
const std::string keys(75, '1');
const std::string categories = "07" + std::string(14, '1') + std::string(12, '2') +
                               std::string(12, '3') + std::string(12, '4') + std::string(12, '5') +
                               std::string(11, '6');

// Right: questions 1 and 2 (categories 0 and 7: the number correct only),
// 3 to 10 (8 of category 1), and the 11 of category 6. A 0 answers a 0 key
// right, as the print run counts it.
TEST(TallyValues, CountsByCategoryAndTopic) {
  std::string answers(75, '2');
  answers.replace(0, 10, std::string(10, '1'));
  answers.replace(64, 11, std::string(11, '1'));
  const tally counts = count_answers(student_of(answers), key_of(keys, categories));
  EXPECT_EQ(counts.correct, 2 + 8 + 11);
  EXPECT_EQ(counts.category_questions, (std::array<int16_t, 7>{1, 14, 12, 12, 12, 12, 11}));
  EXPECT_EQ(counts.category_correct, (std::array<int16_t, 7>{1, 8, 0, 0, 0, 0, 11}));
  EXPECT_EQ(counts.topic_questions, (std::array<int16_t, 3>{0, 38, 35}));
  EXPECT_EQ(counts.topic_correct, (std::array<int16_t, 3>{0, 8, 11}));

  std::string zero_key = keys;
  zero_key[40] = '0';
  std::string zero_answer(75, '2');
  zero_answer[40] = '0';
  EXPECT_EQ(count_answers(student_of(zero_answer), key_of(zero_key, categories)).correct, 1);
}

// Two students added up: the class's topics are the sums of its categories;
// the average is that of the printed class average.
TEST(TallyValues, TotalsAndTheClassAverage) {
  const answer_key_record key = key_of(keys, categories);
  std::string all_right(75, '1');
  std::string half = all_right;
  half.replace(38, 37,
               std::string(37, '3'));  // questions 39 and 40 and the Rhetorical Skills wrong
  totals sums;
  for (const std::string& answers : {all_right, half}) {
    add_to_totals(sums, count_answers(student_of(answers), key));
    ++sums.students;
  }
  EXPECT_EQ(sums.correct, 75 + 38);
  EXPECT_EQ(sums.topic_questions, (std::array<int16_t, 3>{0, 76, 70}));
  EXPECT_EQ(sums.topic_correct, (std::array<int16_t, 3>{0, 74, 35}));
  EXPECT_EQ(sums.category_correct[4], 12);
  const class_figures figures = class_average_figures(sums);
  EXPECT_FLOAT_EQ(figures.average_correct, 56.5f);
  EXPECT_FLOAT_EQ(figures.average_incorrect, 18.5f);
  EXPECT_EQ(format_percent(figures.average_percent, 4), "75.3");
}

// A class average of nobody is a wrong call, as is a test other than 0 or 1.
TEST(TallyValuesDeathTest, AClassOfNobodyIsAWrongCall) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#endif
  EXPECT_DEATH(class_average_figures(totals{}), "Assertion");
  EXPECT_DEATH(read_class(2), "Assertion");
}

}  // namespace
