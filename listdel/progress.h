// The progress of a class from test #1 to test #2, worked out once from the
// figures of the two tests (listdel/statistics): the students matched by
// name who finished both, each one's gain and normalized gain, the class's,
// both by topic and category, and the students left out with the reason.
// The outputs of --progress only format what this module gives.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listdel/statistics.h"
#include "records/file_tables.h"

// A name as the matching compares it: in upper case (the ASCII and Latin-1
// letters), a run of blanks as one blank, no blank before or after a comma or
// a full stop, and none at either end. name is UTF-8, as export_name gives it.
std::string matching_name(std::string_view name);

// A gain within this many points either way counts as the same.
inline constexpr double same_within_points = 1.0;

// How a student's percent went from test #1 to test #2: up or down by more
// than same_within_points, or within it.
enum class progress_trend : uint8_t { improved, same, declined };

// A topic's or category's percent correct on each test; none where the test
// has no question of it.
struct progress_part {
  std::optional<double> percent_1;
  std::optional<double> percent_2;
};
// The two topics, then the six item categories, in the reports' order.
using progress_parts = std::array<progress_part, breakdown_count>;

// A student who finished both tests. Percents are of the questions, correct
// / 75 x 100 as the print run computes them, and unrounded.
struct progress_student {
  int16_t class_index = 0;  // the student's class among progress_results::classes
  std::string name;         // as typed on test #1, as export_name decodes it
  int16_t slot_1 = 0;
  int16_t slot_2 = 0;
  double percent_1 = 0;
  double percent_2 = 0;
  double gain = 0;  // percent_2 - percent_1, in points
  // (percent_2 - percent_1) / (100 - percent_1): the share of what there was
  // left to gain that was gained; none when percent_1 is 100.
  std::optional<double> normalized_gain;
  progress_trend trend = progress_trend::same;
  progress_parts parts{};
};

// A used roster slot of either test that is in no pair, and why.
struct unmatched_student {
  int16_t class_index = 0;
  std::string name;  // as typed on its test
  int16_t test = 0;  // 0 for test #1, 1 for test #2
  int16_t slot = 0;
  std::string reason;  // "on test #1 only", "not finished on test #2", ...
};

// The class over the matched students; every mean none when there are none.
struct progress_class {
  int16_t matched = 0;
  std::optional<double> mean_percent_1;
  std::optional<double> mean_percent_2;
  std::optional<double> mean_gain;
  // From the means: (mean_percent_2 - mean_percent_1) / (100 -
  // mean_percent_1); none when mean_percent_1 is 100.
  std::optional<double> class_normalized_gain;
  // The mean of the students' own normalized gains, over those who have one.
  std::optional<double> mean_normalized_gain;
  int16_t improved = 0;  // the students of each trend
  int16_t same = 0;
  int16_t declined = 0;
  // The class's percents: correct answers over questions, summed over the
  // matched students.
  progress_parts parts{};
};

struct progress_results {
  std::string class_name;  // as class_results has it: of several classes, their names joined
  std::vector<std::string> classes;              // each class's name, in the order named
  std::string date;                              // YYYY-MM-DD: the day of the export
  std::vector<progress_student> students;        // by class, then sorted by matching name
  progress_class class_figures;                  // over the students of every class
  std::vector<unmatched_student> unmatched;      // by class, by matching name, then test and slot
  std::array<int16_t, test_count> used_slots{};  // of test #1 and of test #2
};

// The progress from the figures of test #1 (first) to those of test #2
// (second), as class_results_of gives them. Two students are the same when
// their matching names are equal in the same class (a class_results of
// several classes keeps them apart: no student is matched across classes);
// only a name that stands once on each test of its class and is finished on
// both is matched, every other used slot is unmatched.
progress_results progress_of(const class_results& first, const class_results& second);

// The matched students by gain, the highest first; on equal gains in name order.
std::vector<const progress_student*> students_by_gain(const progress_results& results);
