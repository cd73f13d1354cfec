// Counting: one student's answers against an answer key by item category
// and topic, the totals of a class, and the percentages and averages that
// the printed reports and the exports show; and the tables of a print run,
// counted the same way.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/file_tables.h"

inline constexpr int category_count = 7;  // item categories 0 to 6; 0 is never printed
inline constexpr int topic_count = 3;     // topics 1 and 2
inline constexpr int16_t topic_usage = 1;
inline constexpr int16_t topic_rhetoric = 2;

// Row names: a blank, the name and blanks up to 43 characters; entry 0 is
// never printed.
extern const std::array<std::string_view, category_count> category_names;
extern const std::array<std::string_view, topic_count> topic_names;
// The topic of an item category 1 to 6; 0 for any other category.
int16_t category_topic(int16_t category);

struct tally {
  int16_t correct = 0;
  std::array<int16_t, category_count> category_questions{};
  std::array<int16_t, category_count> category_correct{};
  std::array<int16_t, topic_count> topic_questions{};
  std::array<int16_t, topic_count> topic_correct{};
};

struct totals : tally {
  int16_t students = 0;
};

// Whether a student's answer to question index i (0 to 74) equals the key.
bool answer_right(const score_record& record, const answer_key_record& key, int i);
// A student's answers counted against a key: the number correct, and the
// questions and correct answers of each item category 0 to 6 and of each
// topic. A category outside 0 to 6 counts only towards the number correct.
tally count_answers(const score_record& record, const answer_key_record& key);
// Adds a student's tally to the totals of a class: every figure but
// students, which the caller counts.
void add_to_totals(totals& sums, const tally& student);

// Correct answers over questions times 100 in single precision; 0 for no questions.
float percent_of(int16_t correct, int16_t questions);

// The figures of the class average from a class's totals; students is at least 1.
struct class_figures {
  float average_correct;
  float average_incorrect;
  float average_percent;
};
class_figures class_average_figures(const totals& sums);

// The tables of the print run, which the printed reports read.
extern tally student_tally;
// The counters of one print run. The command resets them at each F9 and
// counts each student reported; the student report adds everything else.
extern totals class_totals;
void reset_class_totals();
void count_reported_student();
int16_t reported_students();

// Counts the score record's answers against answer_key into student_tally
// and adds them to class_totals (all but students).
void count_answers();
// The figures of the class average from class_totals.
class_figures class_average_figures();

// A single-precision value printed with one decimal, an exact half rounded
// up, right-aligned in width columns ("%4.1f" or "%5.1f"; 0 for no padding).
std::string format_percent(float value, int width);
// The same value rounded as format_percent prints it, as a number: 61.25f
// gives 61.3 (the double nearest to it), for the exports that write numbers.
double rounded_percent(float value);
