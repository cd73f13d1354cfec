// The progress from test #1 to test #2 on classes built as values: the
// matching name, which students are matched and why the others are not, and
// the figures of each student and of the class worked out by hand.
#include "listdel/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "listdel/statistics.h"

namespace {

constexpr double near = 1e-12;

// A used slot; a finished one with correct of 75 right, and each topic and
// category given the questions and correct answers of parts (none: empty).
student_row slot_row(int16_t slot, std::string_view name, student_state state, int16_t correct = 0,
                     const breakdown& parts = {}) {
  student_row row;
  row.slot = slot;
  row.name = name;
  row.state = state;
  row.correct = correct;
  row.parts = parts;
  return row;
}
student_row finished(int16_t slot, std::string_view name, int16_t correct,
                     const breakdown& parts = {}) {
  return slot_row(slot, name, student_state::finished, correct, parts);
}

class_results class_of(std::vector<student_row> students) {
  class_results results;
  results.students = std::move(students);
  return results;
}

TEST(MatchingName, CaseBlanksAndMarks) {
  const struct {
    std::string_view name;
    std::string_view matched;
  } cases[] = {
      {"Smith,  John", "SMITH,JOHN"},
      {"SMITH, JOHN", "SMITH,JOHN"},
      {"smith ,john", "SMITH,JOHN"},
      {"  o'Neil   Pat  ", "O'NEIL PAT"},
      {"st . john,  a. b", "ST.JOHN,A.B"},
      {"\u00e9lise m\u00fcller", "\u00c9LISE M\u00dcLLER"},  // PC letters, as UTF-8
      {"\u00f7 \u00df \u03b1", "\u00f7 \u00df \u03b1"},      // no capital here: as they are
      {"   ", ""},
      {"", ""},
  };
  for (const auto& entry : cases)
    EXPECT_EQ(matching_name(entry.name), entry.matched) << "[" << entry.name << "]";
}

// Every used slot of both tests is either in a pair or left out, once, with
// the reason; nothing is matched by a guess.
TEST(Progress, MatchesOnlyANameOnceOnEachTestFinishedOnBoth) {
  const class_results first = class_of({
      finished(1, "Smith,  John", 60),
      finished(2, "ADAMS, JANE", 50),
      finished(3, "ADAMS,JANE", 40),
      finished(4, "ONLY, ONE", 30),
      finished(5, "LEE, AL", 30),
      slot_row(6, "BUSY, BEA", student_state::in_progress),
      slot_row(7, "GONE, GUS", student_state::score_file_missing),
      finished(8, "", 30),
      finished(9, "able, abe", 20),
  });
  const class_results second = class_of({
      finished(1, "ADAMS, JANE", 70),
      finished(2, "lee, al", 45),
      slot_row(3, "BUSY, BEA", student_state::in_progress),
      finished(4, "GONE, GUS", 70),
      finished(5, "SMITH, JOHN", 66),
      finished(6, "TWO, ONLY", 66),
      finished(7, "", 50),
      finished(8, "ABLE, ABE", 25),
  });
  const progress_results results = progress_of(first, second);

  std::vector<std::string> matched;
  for (const progress_student& student : results.students)
    matched.push_back(student.name + " " + std::to_string(student.slot_1) + "/" +
                      std::to_string(student.slot_2));
  EXPECT_EQ(matched,
            (std::vector<std::string>{"able, abe 9/8", "LEE, AL 5/2", "Smith,  John 1/5"}));

  std::vector<std::string> unmatched;
  for (const unmatched_student& student : results.unmatched)
    unmatched.push_back(student.name + " #" + std::to_string(student.test + 1) + " " +
                        std::to_string(student.slot) + ": " + student.reason);
  EXPECT_EQ(unmatched, (std::vector<std::string>{
                           " #1 8: no name on test #1",
                           " #2 7: no name on test #2",
                           "ADAMS, JANE #1 2: two students of that name on test #1",
                           "ADAMS,JANE #1 3: two students of that name on test #1",
                           "ADAMS, JANE #2 1: two students of that name on test #1",
                           "BUSY, BEA #1 6: not finished on tests #1 and #2",
                           "BUSY, BEA #2 3: not finished on tests #1 and #2",
                           "GONE, GUS #1 7: score file missing on test #1",
                           "GONE, GUS #2 4: score file missing on test #1",
                           "ONLY, ONE #1 4: on test #1 only",
                           "TWO, ONLY #2 6: on test #2 only",
                       }));
  EXPECT_EQ(results.used_slots[0], 9);
  EXPECT_EQ(results.used_slots[1], 8);
  EXPECT_EQ(results.class_figures.matched, 3);
}

// Three students: 30 to 45 right, 75 to 60, 60 to 60; a category that test #2
// has no question of.
//   percents #1 40, 100, 80; #2 60, 80, 80
//   gains 20, -20, 0 points: improved, declined, the same
//   g (45 - 30) / (75 - 30) = 1/3; none (100 % on #1); 0 / 15 = 0
//   class: 165 and 165 of 225: means 73.33 and 73.33, mean gain 0,
//   g from the means 0 / (225 - 165) = 0; mean of the students' g 1/6
TEST(Progress, FiguresOfEachStudentAndOfTheClass) {
  breakdown parts_1{};
  parts_1[0] = {40, 10, 0};
  parts_1[7] = {11, 5, 0};
  breakdown parts_2{};
  parts_2[0] = {40, 30, 0};
  const class_results first =
      class_of({finished(1, "A", 30, parts_1), finished(2, "B", 75, parts_1),
                finished(3, "C", 60, parts_1)});
  const class_results second =
      class_of({finished(1, "A", 45, parts_2), finished(2, "B", 60, parts_2),
                finished(3, "C", 60, parts_2)});
  const progress_results results = progress_of(first, second);
  ASSERT_EQ(results.students.size(), 3u);

  const progress_student& a = results.students[0];
  EXPECT_NEAR(a.percent_1, 40, near);
  EXPECT_NEAR(a.percent_2, 60, near);
  EXPECT_NEAR(a.gain, 20, near);
  ASSERT_TRUE(a.normalized_gain.has_value());
  EXPECT_NEAR(*a.normalized_gain, 1.0 / 3, near);
  EXPECT_EQ(a.trend, progress_trend::improved);
  EXPECT_NEAR(*a.parts[0].percent_1, 25, near);
  EXPECT_NEAR(*a.parts[0].percent_2, 75, near);
  EXPECT_NEAR(*a.parts[7].percent_1, 500.0 / 11, near);
  EXPECT_FALSE(a.parts[7].percent_2.has_value());  // no question of it on test #2

  const progress_student& b = results.students[1];
  EXPECT_NEAR(b.gain, -20, near);
  EXPECT_FALSE(b.normalized_gain.has_value());
  EXPECT_EQ(b.trend, progress_trend::declined);
  const progress_student& c = results.students[2];
  EXPECT_EQ(c.gain, 0);
  EXPECT_EQ(c.normalized_gain, 0.0);
  EXPECT_EQ(c.trend, progress_trend::same);

  const progress_class& figures = results.class_figures;
  EXPECT_EQ(figures.matched, 3);
  EXPECT_NEAR(*figures.mean_percent_1, 220.0 / 3, near);
  EXPECT_NEAR(*figures.mean_percent_2, 220.0 / 3, near);
  EXPECT_EQ(*figures.mean_gain, 0);
  EXPECT_EQ(*figures.class_normalized_gain, 0);
  EXPECT_NEAR(*figures.mean_normalized_gain, 1.0 / 6, near);
  EXPECT_EQ(figures.improved, 1);
  EXPECT_EQ(figures.same, 1);
  EXPECT_EQ(figures.declined, 1);
  EXPECT_NEAR(*figures.parts[0].percent_1, 25, near);  // 30 of 120
  EXPECT_NEAR(*figures.parts[0].percent_2, 75, near);  // 90 of 120
  EXPECT_FALSE(figures.parts[7].percent_2.has_value());

  std::vector<std::string> by_gain;
  for (const progress_student* student : students_by_gain(results))
    by_gain.push_back(student->name);
  EXPECT_EQ(by_gain, (std::vector<std::string>{"A", "C", "B"}));
}

// Nobody compared: every figure of the class undefined; and a class all at
// 100 % on test #1 has no normalized gain from its means either.
TEST(Progress, UndefinedClassFigures) {
  const progress_results empty = progress_of(class_of({finished(1, "A", 30)}), class_of({}));
  EXPECT_EQ(empty.class_figures.matched, 0);
  EXPECT_FALSE(empty.class_figures.mean_percent_1.has_value());
  EXPECT_FALSE(empty.class_figures.mean_gain.has_value());
  EXPECT_FALSE(empty.class_figures.class_normalized_gain.has_value());
  EXPECT_FALSE(empty.class_figures.mean_normalized_gain.has_value());
  EXPECT_FALSE(empty.class_figures.parts[0].percent_1.has_value());
  EXPECT_EQ(empty.used_slots[1], 0);

  const progress_results full = progress_of(class_of({finished(1, "A", 75), finished(2, "B", 75)}),
                                            class_of({finished(1, "A", 70), finished(2, "B", 75)}));
  EXPECT_NEAR(*full.class_figures.mean_percent_1, 100, near);
  EXPECT_FALSE(full.class_figures.class_normalized_gain.has_value());
  EXPECT_FALSE(full.class_figures.mean_normalized_gain.has_value());
  EXPECT_NEAR(*full.class_figures.mean_gain, -10.0 / 3, near);
}

}  // namespace

// Of several classes, a name is matched within its class alone: the same
// name in two classes is two students, and one on test #1 of one class and
// test #2 of another is no pair.
TEST(Progress, MatchedWithinEachClassNeverAcross) {
  const auto of_class = [](student_row row, int16_t class_index) {
    row.class_index = class_index;
    return row;
  };
  class_results first =
      class_of({of_class(finished(1, "LEE, AL", 30), 0), of_class(finished(2, "MOVED, MO", 30), 0),
                of_class(finished(1, "LEE, AL", 45), 1)});
  class_results second =
      class_of({of_class(finished(3, "LEE, AL", 60), 0), of_class(finished(2, "LEE, AL", 60), 1),
                of_class(finished(4, "MOVED, MO", 30), 1)});
  for (class_results* results : {&first, &second}) {
    results->classes.resize(2);
    results->classes[0].name = "Period 1";
    results->classes[1].name = "Period 3";
  }
  const progress_results results = progress_of(first, second);
  ASSERT_EQ(results.students.size(), 2u);
  EXPECT_EQ(results.students[0].class_index, 0);
  EXPECT_EQ(results.students[0].slot_2, 3);
  EXPECT_EQ(results.students[1].class_index, 1);
  EXPECT_EQ(results.students[1].slot_1, 1);
  EXPECT_EQ(results.students[1].slot_2, 2);
  ASSERT_EQ(results.unmatched.size(), 2u);
  EXPECT_EQ(results.unmatched[0].class_index, 0);
  EXPECT_EQ(results.unmatched[0].reason, "on test #1 only");
  EXPECT_EQ(results.unmatched[1].class_index, 1);
  EXPECT_EQ(results.unmatched[1].reason, "on test #2 only");
  EXPECT_EQ(results.classes, (std::vector<std::string>{"Period 1", "Period 3"}));
  EXPECT_EQ(results.class_figures.matched, 2);
}
