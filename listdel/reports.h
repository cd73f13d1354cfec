// The printed reports: one finished student's score report and the class average.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int category_count = 7;  // item categories 0 to 6; 0 is never printed
inline constexpr int topic_count = 3;     // topics 1 and 2

extern const std::array<std::string_view, category_count> category_names;
extern const std::array<std::string_view, topic_count> topic_names;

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

extern tally student_tally;
// The counters of one print run. The command resets them at each F9 and
// counts each student reported; the student report adds everything else.
extern totals class_totals;
void reset_class_totals();
void count_reported_student();
int16_t reported_students();

// A single-precision value printed with one decimal, an exact half rounded
// up, right-aligned in width columns ("%4.1f" or "%5.1f").
std::string format_percent(float value, int width);

// The first line of a report and of an in-progress entry: "   STUDENT: ",
// the score record's name line, " \n".
void print_student_line();
// The rule that closes a report and an in-progress entry, and a blank line.
void print_closing_rule();
void print_student_report();
void print_class_average();
