// Counting: a student's answers against a key by item category and topic,
// the totals of a class, and the percentages the reports show; the print
// run's tables counted the same way.
#include "listdel/tally.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <span>

#include "platform/text.h"
#include "records/file_tables.h"

namespace {

inline constexpr int name_width = 43;

constexpr std::array<std::string_view, category_count> category_texts = {
    " ",
    " Punctuation                               ",
    " Grammar and Usage                         ",
    " Sentence Structure                        ",
    " Strategy                                  ",
    " Organization                              ",
    " Style                                     ",
};
constexpr std::array<std::string_view, topic_count> topic_texts = {
    " ",
    " Usage / Mechanics                         ",
    " Rhetorical Skills                         ",
};

constexpr bool names_padded(std::span<const std::string_view> names) {
  for (size_t k = 1; k < names.size(); ++k) {
    if (names[k].size() != name_width) return false;
  }
  return true;
}
static_assert(names_padded(category_texts) && names_padded(topic_texts));

// The topic each item category belongs to; category 0 belongs to none.
constexpr std::array<int16_t, category_count> topic_of_category = {0, 1, 1, 1, 2, 2, 2};

bool in_counters(int16_t category) {
  return category >= 0 && category < category_count;
}

// Sets the two topic sums from the category counters of the same tally.
void sum_topics(tally& counts) {
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    int16_t questions = 0;
    int16_t correct = 0;
    for (int category = 1; category < category_count; ++category) {
      if (topic_of_category[category] != topic) continue;
      questions = static_cast<int16_t>(questions + counts.category_questions[category]);
      correct = static_cast<int16_t>(correct + counts.category_correct[category]);
    }
    counts.topic_questions[topic] = questions;
    counts.topic_correct[topic] = correct;
  }
}

// The value is widened to double, where ten times it is exact for every
// single-precision percentage, so an exact half is seen as one and rounded
// up while every other value rounds to the nearer tenth.
double tenths_of(float value) {
  return std::floor(static_cast<double>(value) * 10.0 + 0.5);
}

}  // namespace

const std::array<std::string_view, category_count> category_names = category_texts;
const std::array<std::string_view, topic_count> topic_names = topic_texts;

int16_t category_topic(int16_t category) {
  return in_counters(category) ? topic_of_category[static_cast<size_t>(category)] : 0;
}

bool answer_right(const score_record& record, const answer_key_record& key, int i) {
  assert(i >= 0 && i < question_count);
  return record.answers[static_cast<size_t>(i)] == key.keyed_answer(i);
}

// Categories outside the counters (7 to 9) count only towards the overall
// number correct.
tally count_answers(const score_record& record, const answer_key_record& key) {
  tally counts;
  for (int i = 0; i < question_count; ++i) {
    const int16_t category = key.category(i);
    const bool counted = in_counters(category);
    if (counted) ++counts.category_questions[category];
    if (!answer_right(record, key, i)) continue;
    ++counts.correct;
    if (counted) ++counts.category_correct[category];
  }
  sum_topics(counts);
  return counts;
}

// The topics are summed again from the categories, as they hold the class's.
void add_to_totals(totals& sums, const tally& student) {
  for (size_t category = 0; category < category_count; ++category) {
    sums.category_questions[category] = static_cast<int16_t>(sums.category_questions[category] +
                                                             student.category_questions[category]);
    sums.category_correct[category] =
        static_cast<int16_t>(sums.category_correct[category] + student.category_correct[category]);
  }
  sum_topics(sums);
  sums.correct = static_cast<int16_t>(sums.correct + student.correct);
}

tally student_tally;
totals class_totals;

void reset_class_totals() {
  class_totals = totals{};
}

void count_reported_student() {
  ++class_totals.students;
}

int16_t reported_students() {
  return class_totals.students;
}

void count_answers() {
  student_tally = count_answers(score, answer_key_record{answer_key});
  add_to_totals(class_totals, student_tally);
}

// A category without questions gives 0.0 rather than the result of a
// division by zero.
float percent_of(int16_t correct, int16_t questions) {
  if (questions == 0) return 0.0f;
  return static_cast<float>(correct) / static_cast<float>(questions) * 100.0f;
}

// Each figure is stored in single precision before the next is taken from
// it, and 75 and 100 are double constants: the figures printed depend on
// both, to the last digit.
class_figures class_average_figures(const totals& sums) {
  assert(sums.students > 0);
  class_figures figures{};
  figures.average_correct = static_cast<float>(sums.correct) / static_cast<float>(sums.students);
  figures.average_incorrect = static_cast<float>(75.0 - figures.average_correct);
  figures.average_percent = static_cast<float>(figures.average_correct / 75.0 * 100.0);
  return figures;
}

class_figures class_average_figures() {
  return class_average_figures(class_totals);
}

std::string format_percent(float value, int width) {
  if (!std::isfinite(value)) return format("%*.1f", width, static_cast<double>(value));
  const double tenths = tenths_of(value);
  const bool negative = tenths < 0;
  const long long magnitude = static_cast<long long>(negative ? -tenths : tenths);
  return format("%*s", width,
                format("%s%lld.%lld", negative ? "-" : "", magnitude / 10, magnitude % 10).c_str());
}

double rounded_percent(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  return tenths_of(value) / 10.0;
}
