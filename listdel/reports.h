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
extern totals class_totals;

// A single-precision value printed with one decimal, an exact half rounded
// up, right-aligned in width columns ("%4.1f" or "%5.1f").
std::string format_percent(float value, int width);

void print_student_report();
void print_class_average();
