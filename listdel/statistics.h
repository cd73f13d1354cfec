// Every figure of the exports, computed once from a class as read
// (listdel/class_reader): the students' rows as the print run counts them,
// the class average, a row per question with its answer counts and item
// statistics, and the test's statistics. The CSV and JSON exports and the
// report page (and any later one) only format what this module gives.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listdel/class_reader.h"
#include "listdel/tally.h"
#include "records/file_tables.h"

// --- Item and test statistics over plain data ---

inline constexpr int answer_choices = 4;  // the answers 1 to 4; any other digit is no answer
inline constexpr int answer_values = 10;  // answers and keys are the digits 0 to 9

// One finished student as the statistics take them: the class (its place
// among the classes put together, 0 for a class alone), the roster slot, the
// number correct, and for each question the item score (1 when the answer
// is the key, else 0) and the answer given. total is the sum of the item
// scores: the number correct of the print run (response_of counts it so).
struct response_row {
  int16_t class_index = 0;
  int16_t slot = 0;
  int16_t total = 0;
  std::vector<uint8_t> item_scores;
  std::vector<int16_t> answers;
};

// The finished students of a test, in any order, over `questions` questions.
struct response_matrix {
  int questions = 0;
  std::vector<response_row> rows;
};

// A student of a roster slot as the statistics take them, against a key.
response_row response_of(const score_record& record, const answer_key_record& key, int16_t slot);
// The finished students of a class as read, in slot order, each of the
// class at class_index. The rows of several classes put together are their
// students as one.
response_matrix finished_responses(const class_record& read, int16_t class_index = 0);

// The size g of the upper and of the lower group: 27 % of the students,
// rounded half up, at least 1.
int group_size(int students);
// The students ranked for the groups: indexes into rows, highest total
// first, on equal totals the class named first, then the lower slot.
std::vector<size_t> ranked_students(const response_matrix& responses);

// Below this many students no question is flagged: one student more or
// less would turn a flag round, and a right key would look wrong.
inline constexpr int flag_students_minimum = 10;
// check-key's first rule: the wrong answer must draw at least this many of
// the upper group.
inline constexpr int check_key_upper_minimum = 3;

// The flags of a question, on the unrounded figures, from
// flag_students_minimum students on (none below): hard under 30 % correct,
// easy over 90 %; check-key when a wrong answer 1 to 4 is chosen by more
// of the upper group than the key, and by at least 3 of them, or when the
// point-biserial is below 0 and the discrimination -0.2 or less; weak when
// the point-biserial is from 0 to under 0.20.
struct item_flags {
  bool hard = false;
  bool easy = false;
  bool check_key = false;
  bool weak = false;
};
// The flags as words, in the order hard, easy, check-key, weak.
std::vector<std::string_view> flag_words(const item_flags& flags);

struct item_statistics {
  int16_t correct = 0;
  std::array<int16_t, answer_choices> answered{};  // entry c - 1: how many answered c
  int16_t not_answered = 0;                        // any other answer: 0, 5 to 9
  // The wrong answer (0 to 9) given most often, the lowest digit on a tie;
  // -1 when nobody answered wrong.
  int16_t most_wrong_answer = -1;
  int16_t most_wrong_count = 0;
  // The share correct in the upper group less that in the lower group;
  // none for fewer than 2 students.
  std::optional<double> discrimination;
  // The Pearson correlation of the item score with the total less the item;
  // none when either has no spread.
  std::optional<double> point_biserial;
  item_flags flags;
};

// A question's figures, or each question's, over the students of responses.
item_statistics analyse_item(const response_matrix& responses, const std::vector<size_t>& ranked,
                             int question);
std::vector<item_statistics> analyse_items(const response_matrix& responses);

// The test's figures over the finished students. Percents are of the
// questions; KR-20 and the standard error of measurement (in questions) use
// the population variance of the totals. none where a figure is undefined:
// every figure with no students, KR-20 and SEM also for fewer than 2
// students or totals without spread.
struct test_statistics {
  int16_t finished = 0;
  int16_t questions = 0;
  std::optional<double> mean_percent;
  std::optional<double> median_percent;  // the mean of the two middle ones for an even count
  std::optional<double> sd_percent;      // population standard deviation
  std::optional<double> lowest_percent;
  std::optional<double> highest_percent;
  std::optional<double> kr20;
  std::optional<double> sem;
};
// items are analyse_items(responses): KR-20 takes each question's share correct from them.
test_statistics analyse_test(const response_matrix& responses,
                             const std::vector<item_statistics>& items);

// --- The class results of a test ---

enum class student_state : uint8_t { finished, in_progress, score_file_missing };
// "finished", "in progress", "score file missing".
std::string_view state_text(student_state state);

// The two topics, then the six item categories, in the reports' order.
inline constexpr int breakdown_count = 2 + (category_count - 1);
// Each entry's name without the reports' padding ("Usage / Mechanics").
std::string_view breakdown_name(int entry);
// The breakdown entry of an item category 1 to 6.
inline constexpr int category_entry(int16_t category) {
  return category + 1;
}
// An item category's name without the padding ("Punctuation"); empty for a
// category other than 1 to 6.
std::string_view category_name(int16_t category);

struct breakdown_figure {
  int16_t questions = 0;
  int16_t correct = 0;
  float percent = 0;  // as the printed reports compute it
};
using breakdown = std::array<breakdown_figure, breakdown_count>;

// How a finished student's answer to a question counts: right as the print
// run counts it (the answer is the key), else wrong when it is one of 1 to
// 4, else not answered (a blank, 0, 5 to 9, any other byte).
enum class answer_mark : uint8_t { right, wrong, blank };
// "right", "wrong", "not answered".
std::string_view mark_text(answer_mark mark);

// A finished student's answer to one question, as the sheets and the
// exports show it.
struct question_answer {
  std::optional<int16_t> given;  // 1 to 4; none when not answered
  int16_t key = 0;
  answer_mark mark = answer_mark::blank;
};

// A used roster slot: the counts, percents and answers only for a finished test.
struct student_row {
  int16_t class_index = 0;  // the student's class among class_results::classes
  int16_t slot = 0;
  std::string name;  // as export_name decodes it
  student_state state = student_state::finished;
  int16_t correct = 0;
  int16_t incorrect = 0;     // 75 less correct, as the printed report gives it
  int16_t wrong = 0;         // of the incorrect ones, those answered 1 to 4
  int16_t not_answered = 0;  // and those not answered
  float percent = 0;
  breakdown parts{};
  std::array<int16_t, question_count> answers{};  // as read; entry i answers question i + 1
  std::array<question_answer, question_count> questions{};  // entry i is question i + 1
};

// The printed class average, and each topic's and category's questions and
// correct answers summed over the class with the class's percent.
struct class_average_row {
  class_figures figures{};
  breakdown parts{};
};

// A question over the finished students.
struct item_row {
  int16_t question = 0;       // 1 to 75
  std::string_view category;  // empty for a category other than 1 to 6
  std::string_view topic;     // empty with it
  int16_t key = 0;
  float percent = 0;  // of the finished students, as the reports compute it
  item_statistics figures;
};

// One of the classes that a class_results puts together, with its own
// figures: those of class_results_of for that class alone.
struct class_part {
  std::string name;                                // as class_name_of gives it
  std::optional<class_average_row> class_average;  // when anybody of it finished
  test_statistics statistics;
  std::vector<int16_t> item_correct;  // each question's correct answers; none when nobody finished
  int16_t in_progress = 0;
  int16_t score_file_missing = 0;
  int16_t empty_slots = 0;
};

// The figures of one class, or of several put together: then the students
// of every class, their class average, and the item and test statistics
// over all of them as one group, with each class's own figures in classes.
struct class_results {
  int16_t test = 0;
  std::string folder;               // the management disk's folder of the first class
  std::string class_name;           // the class's name; of several, their names joined by ", "
  std::vector<class_part> classes;  // each class in the order named; one for a class alone
  std::string date;                 // YYYY-MM-DD: the day of the export
  answer_key_record key;
  std::vector<student_row> students;  // each used slot, by class in the order named, in slot order
  std::optional<class_average_row> class_average;  // when anybody finished
  std::vector<item_row> items;                     // each question; none when nobody finished
  test_statistics statistics;
  // Fewer than flag_students_minimum finished: no question is flagged.
  bool flags_withheld = true;
  int16_t in_progress = 0;
  int16_t score_file_missing = 0;
  int16_t empty_slots = 0;
};

// The figures of a class as read, counted as the print run counts them. A
// used slot without a score file gets a row with the roster's name.
class_results class_results_of(const class_record& read);
// The same of several classes of one test, in the order named: the
// students of all of them, and the item and test statistics computed once
// over all their finished students. Each student is scored against the
// key of their own disk; the items are named by the first class's key.
class_results class_results_of(std::span<const class_record> reads);

// A question in each class of several: its percent correct in one class
// (of those who finished there, as the reports compute it), none where
// nobody of the class finished.
std::optional<float> class_item_percent(const class_part& part, int question);
// How a question went class by class, on the unrounded shares, over the
// classes where anybody finished (at least two): hard everywhere when under
// 30 % correct in each of them; hard in one class when under 30 % in one
// and over 60 % in another, which points at the teaching of one class
// rather than at the question.
enum class class_contrast : uint8_t { none, hard_everywhere, hard_in_one_class };
class_contrast class_contrast_of(const class_results& results, int question);
// "hard everywhere", "hard in one class"; "" for none.
std::string_view contrast_text(class_contrast contrast);

// Whether a student should practise a topic or category: below 50 %, or
// more than 15 points below the class, on the figures as printed; never
// one without questions.
bool to_practise(const breakdown_figure& student, const breakdown_figure& whole_class);

// The finished students by percent correct, in bins of 10 points: bin b
// holds the percents from 10 b to under 10 (b + 1) (0 to 9.9, 10 to 19.9,
// ...), the last bin 90 to 100. Each student counts with the percent the
// reports print, so a student lies in the bin that their printed figure
// names.
inline constexpr int percent_bin_count = 10;
using percent_bins = std::array<int16_t, percent_bin_count>;
percent_bins percent_histogram(const class_results& results);

// Why no question is flagged, for a class of that many finished students:
// "only 4 students finished: questions are flagged from 10 students on".
std::string flags_withheld_text(int finished);

// A name from the disk (code page 437, up to its line feed) without the
// blanks around it, as UTF-8, every byte by its PC glyph: a control byte
// shows as on the screen (0Ch as the female sign), never as a control.
std::string export_name(std::string_view bytes);

// A figure with two decimals, an exact half away from zero; the sign stays
// on a negative figure that rounds to zero ("-0.00"), as it counts below 0.
std::string format_hundredths(double value);
// The same with one decimal ("-2.7"), for percents and gains in points.
std::string format_tenths(double value);
