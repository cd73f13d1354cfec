// The printed reports of a print run: one finished student's score report,
// counted by item category and topic, and the class average that closes the run.
#include "listdel/reports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "platform/prn.h"
#include "records/tables.h"
#include "support/console.h"

namespace {

inline constexpr int name_width = 43;

// Row names: a blank, the name and blanks up to 43 characters; entry 0 is
// never printed.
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

}  // namespace

const std::array<std::string_view, category_count> category_names = category_texts;
const std::array<std::string_view, topic_count> topic_names = topic_texts;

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

namespace {

inline constexpr int16_t topic_usage = 1;
inline constexpr int16_t topic_rhetoric = 2;

// The topic each item category belongs to; category 0 belongs to none.
constexpr std::array<int16_t, category_count> category_topic = {0, 1, 1, 1, 2, 2, 2};

inline constexpr std::string_view report_rule =
    "  ========================================================================";

// printf-style formatting into a string, for the lines that carry numbers.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char buffer[256];
  int length = std::snprintf(buffer, sizeof buffer, pattern, args...);
  if (length < 0) return {};
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(length), sizeof buffer - 1));
}

// Correct answers over questions times 100 in single precision. A category
// without questions prints 0.0 rather than the result of a division by zero.
float percent_of(int16_t correct, int16_t questions) {
  if (questions == 0) return 0.0f;
  return static_cast<float>(correct) / static_cast<float>(questions) * 100.0f;
}

// Sets the two topic sums from the category counters of the same tally.
void sum_topics(tally& counts) {
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    int16_t questions = 0;
    int16_t correct = 0;
    for (int category = 1; category < category_count; ++category) {
      if (category_topic[category] != topic) continue;
      questions = static_cast<int16_t>(questions + counts.category_questions[category]);
      correct = static_cast<int16_t>(correct + counts.category_correct[category]);
    }
    counts.topic_questions[topic] = questions;
    counts.topic_correct[topic] = correct;
  }
}

// Counts the student's answers against the key into student_tally and adds
// them to class_totals. Categories outside the counters (7 to 9) count only
// towards the overall number correct.
void count_answers() {
  student_tally = tally{};
  for (int i = 0; i < question_count; ++i) {
    const int16_t category = answer_key[question_count + i];
    const bool in_counters = category >= 0 && category < category_count;
    const bool right = score.answers[i] == answer_key[i];
    if (in_counters) {
      ++student_tally.category_questions[category];
      ++class_totals.category_questions[category];
    }
    if (!right) continue;
    ++student_tally.correct;
    if (in_counters) {
      ++student_tally.category_correct[category];
      ++class_totals.category_correct[category];
    }
  }
  sum_topics(student_tally);
  sum_topics(class_totals);
  class_totals.correct = static_cast<int16_t>(class_totals.correct + student_tally.correct);
}

// One row of a topic or category table in the student report.
void print_report_row(std::string_view name, int16_t questions, int16_t correct) {
  prn_write(" ");
  prn_write(name);
  prn_write(format("     %2d        %2d       ", questions, correct));
  prn_write(format_percent(percent_of(correct, questions), 5));
  prn_write(" \n");
}

// One row of a topic or category table in the class average.
void print_average_row(std::string_view name, int16_t questions, int16_t correct) {
  prn_write(" ");
  prn_write(name);
  prn_write("       ");
  prn_write(format_percent(percent_of(correct, questions), 4));
  prn_write(" \n");
}

}  // namespace

// The value is widened to double, where ten times it is exact for every
// single-precision percentage, so an exact half is seen as one and rounded
// up while every other value rounds to the nearer tenth.
std::string format_percent(float value, int width) {
  if (!std::isfinite(value)) return format("%*.1f", width, static_cast<double>(value));
  const double tenths = std::floor(static_cast<double>(value) * 10.0 + 0.5);
  const bool negative = tenths < 0;
  const long long magnitude = static_cast<long long>(negative ? -tenths : tenths);
  return format("%*s", width,
                format("%s%lld.%lld", negative ? "-" : "", magnitude / 10, magnitude % 10).c_str());
}

// The student's name line exactly as read: it carries its own line feed
// when the name ended within 23 characters.
void print_student_line() {
  prn_write("   STUDENT: ");
  prn_write(up_to_zero(score.name_line));
  prn_write(" \n");
}

// The rule that closes a report and an in-progress entry, and a blank line.
void print_closing_rule() {
  prn_write(report_rule);
  prn_write(" \n");
  prn_write(" \n");
}

// Prints one finished student's report and adds the student's counts to
// class_totals; the command counts the student.
void print_student_report() {
  count_answers();

  print_student_line();
  prn_write("   Total Questions         =  75\n");
  prn_write(format("   Questions Correct       =  %2d \n", student_tally.correct));
  prn_write(format("   Questions Incorrect     =  %2d \n", question_count - student_tally.correct));
  prn_write("   Percent Correct         =  ");
  prn_write(format_percent(percent_of(student_tally.correct, question_count), 4));
  prn_write(" \n \n");

  prn_write("   TOPIC                                     QUESTIONS   CORRECT   PERCENT  \n");
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    print_report_row(topic_names[topic], student_tally.topic_questions[topic],
                     student_tally.topic_correct[topic]);
  }
  prn_write(" \n");

  prn_write("   ITEM                                      QUESTIONS   CORRECT   PERCENT  \n");
  for (int category = 1; category < category_count; ++category) {
    print_report_row(category_names[category], student_tally.category_questions[category],
                     student_tally.category_correct[category]);
  }
  print_closing_rule();
}

// Prints the class average from class_totals; students is at least 1.
void print_class_average() {
  const float average_correct =
      static_cast<float>(class_totals.correct) / static_cast<float>(class_totals.students);
  const float average_incorrect = static_cast<float>(75.0 - average_correct);
  const float average_percent = static_cast<float>(average_correct / 75.0 * 100.0);

  prn_write(" \n \n \n");
  prn_write("   CLASS AVERAGE  \n");
  prn_write("   ============= \n");
  prn_write(format("   Number of Students in Class =  %2d \n", class_totals.students));
  prn_write("   Questions on Test           =  75 \n");
  prn_write("   Average Correct             =  ");
  prn_write(format_percent(average_correct, 4));
  prn_write(" \n");
  prn_write("   Average Incorrect           =  ");
  prn_write(format_percent(average_incorrect, 4));
  prn_write(" \n");
  prn_write("   Average Percent Correct     =  ");
  prn_write(format_percent(average_percent, 4));
  prn_write(" \n \n");

  prn_write("   TOPIC                                  AVERERGE PERCENT CORRECT \n");
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    print_average_row(topic_names[topic], class_totals.topic_questions[topic],
                      class_totals.topic_correct[topic]);
  }
  prn_write(" \n");
  prn_write("   ITEM                                   AVERERGE PERCENT CORRECT \n");
  for (int category = 1; category < category_count; ++category) {
    print_average_row(category_names[category], class_totals.category_questions[category],
                      class_totals.category_correct[category]);
  }
  prn_write("================================================================= \n");
  prn_write(" \n");
}
