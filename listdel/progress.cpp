// The progress from test #1 to test #2: the students of the two tests matched
// by name, and the gains of each one and of the class.
#include "listdel/progress.h"

#include <algorithm>
#include <map>

namespace {

// A name's used slots on each test, in slot order.
using slots_of_name = std::array<std::vector<const student_row*>, test_count>;

std::string test_words(int16_t test) {
  return "test #" + std::to_string(test + 1);
}

double percent_of_questions(int correct, int questions) {
  return static_cast<double>(correct) / questions * 100.0;
}

// A topic's or category's percent; none where the test has no question of it.
std::optional<double> part_percent(const breakdown_figure& part) {
  if (part.questions == 0) return std::nullopt;
  return percent_of_questions(part.correct, part.questions);
}

// The upper case of ASCII a to z and of the Latin-1 letters U+00E0 to U+00FE
// but the division sign (UTF-8 C3 A0 to C3 BE), the lower-case letters that
// the PC's glyphs of a name can give which have a capital there.
std::string upper_case(std::string_view name) {
  std::string upper(name);
  for (size_t k = 0; k < upper.size(); ++k) {
    const auto byte = static_cast<unsigned char>(upper[k]);
    if (byte >= 'a' && byte <= 'z') {
      upper[k] = static_cast<char>(byte - 'a' + 'A');
    } else if (byte == 0xC3 && k + 1 < upper.size()) {
      const auto next = static_cast<unsigned char>(upper[++k]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) upper[k] = static_cast<char>(next - 0x20);
    }
  }
  return upper;
}

bool stop_mark(char ch) {
  return ch == ',' || ch == '.';
}

// Why the one student of a name on each test is not compared: each test on
// which theirs is not finished, "not finished on tests #1 and #2" for both.
std::string unfinished_reason(const student_row& first, const student_row& second) {
  const auto what = [](const student_row& row) -> std::string_view {
    if (row.state == student_state::finished) return {};
    return row.state == student_state::score_file_missing ? "score file missing on "
                                                          : "not finished on ";
  };
  const std::string_view on_1 = what(first), on_2 = what(second);
  if (on_1.empty() && on_2.empty()) return {};
  if (on_1 == on_2) return std::string(on_1) + "tests #1 and #2";
  if (on_2.empty()) return std::string(on_1) + test_words(0);
  if (on_1.empty()) return std::string(on_2) + test_words(1);
  return std::string(on_1) + test_words(0) + " and " + std::string(on_2) + test_words(1);
}

std::string namesakes_reason(size_t count, int16_t test) {
  return (count == 2 ? std::string("two") : std::to_string(count)) + " students of that name on " +
         test_words(test);
}

// Whether the one student of a name on each test is compared: they finished both.
bool comparable(const std::string& name, const slots_of_name& slots) {
  return !name.empty() && slots[0].size() == 1 && slots[1].size() == 1 &&
         unfinished_reason(*slots[0][0], *slots[1][0]).empty();
}

// Why the used slots of a name on a test are left out, slots holding the
// name's slots on both tests.
std::string left_out_reason(const std::string& name, const slots_of_name& slots, int16_t test) {
  const auto other = static_cast<int16_t>(1 - test);
  const size_t here = slots[static_cast<size_t>(test)].size();
  const size_t there = slots[static_cast<size_t>(other)].size();
  if (name.empty()) return "no name on " + test_words(test);
  if (here > 1) return namesakes_reason(here, test);
  if (there > 1) return namesakes_reason(there, other);
  if (there == 0) return "on " + test_words(test) + " only";
  return unfinished_reason(*slots[0][0], *slots[1][0]);
}

// A matched student's figures from their rows of the two tests. The gains
// are taken from the numbers correct, which is the same as from the percents
// but leaves out the rounding of each percent: no gain comes out as 1e-14.
progress_student compared(const student_row& first, const student_row& second) {
  progress_student student;
  student.class_index = first.class_index;
  student.name = first.name;
  student.slot_1 = first.slot;
  student.slot_2 = second.slot;
  student.percent_1 = percent_of_questions(first.correct, question_count);
  student.percent_2 = percent_of_questions(second.correct, question_count);
  const int gained = second.correct - first.correct;
  student.gain = percent_of_questions(gained, question_count);
  if (first.correct < question_count)
    student.normalized_gain = static_cast<double>(gained) / (question_count - first.correct);
  if (student.gain > same_within_points) {
    student.trend = progress_trend::improved;
  } else if (student.gain < -same_within_points) {
    student.trend = progress_trend::declined;
  }
  for (size_t entry = 0; entry < student.parts.size(); ++entry)
    student.parts[entry] = {part_percent(first.parts[entry]), part_percent(second.parts[entry])};
  return student;
}

// The class's figures over the matched students, whose rows on the two tests
// pairs holds. The means of the percents and the gains are taken from the
// numbers correct summed over the class, as the students' own gains are.
progress_class class_of(const std::vector<progress_student>& students,
                        const std::vector<std::array<const student_row*, test_count>>& pairs) {
  progress_class figures;
  const auto m = static_cast<int16_t>(students.size());
  figures.matched = m;
  if (m == 0) return figures;
  int correct_1 = 0, correct_2 = 0;
  for (const auto& pair : pairs) {
    correct_1 += pair[0]->correct;
    correct_2 += pair[1]->correct;
  }
  const int questions = question_count * m;
  figures.mean_percent_1 = percent_of_questions(correct_1, questions);
  figures.mean_percent_2 = percent_of_questions(correct_2, questions);
  figures.mean_gain = percent_of_questions(correct_2 - correct_1, questions);
  if (correct_1 < questions)
    figures.class_normalized_gain =
        static_cast<double>(correct_2 - correct_1) / (questions - correct_1);

  double sum_normalized = 0;
  int normalized = 0;
  for (const progress_student& student : students) {
    if (student.normalized_gain) {
      sum_normalized += *student.normalized_gain;
      ++normalized;
    }
    switch (student.trend) {
      case progress_trend::improved:
        ++figures.improved;
        break;
      case progress_trend::same:
        ++figures.same;
        break;
      case progress_trend::declined:
        ++figures.declined;
        break;
    }
  }
  if (normalized > 0) figures.mean_normalized_gain = sum_normalized / normalized;

  for (size_t entry = 0; entry < figures.parts.size(); ++entry) {
    std::array<breakdown_figure, test_count> sums{};
    for (const auto& pair : pairs) {
      for (size_t test = 0; test < sums.size(); ++test) {
        const breakdown_figure& part = pair[test]->parts[entry];
        sums[test].questions = static_cast<int16_t>(sums[test].questions + part.questions);
        sums[test].correct = static_cast<int16_t>(sums[test].correct + part.correct);
      }
    }
    figures.parts[entry] = {part_percent(sums[0]), part_percent(sums[1])};
  }
  return figures;
}

}  // namespace

std::string matching_name(std::string_view name) {
  std::string matched;
  bool blank = false;  // a blank since the last character kept
  for (char ch : upper_case(name)) {
    if (ch == ' ') {
      blank = true;
      continue;
    }
    if (blank && !matched.empty() && !stop_mark(ch) && !stop_mark(matched.back())) matched += ' ';
    blank = false;
    matched += ch;
  }
  return matched;
}

// The names in matching order: each name decides for all of its slots, so a
// name is never matched by a guess between two students who bear it.
progress_results progress_of(const class_results& first, const class_results& second) {
  progress_results results;
  results.class_name = first.class_name;
  for (const class_part& part : first.classes) results.classes.push_back(part.name);
  std::map<std::pair<int16_t, std::string>, slots_of_name> names;
  const std::array<const class_results*, test_count> tests = {&first, &second};
  for (size_t test = 0; test < tests.size(); ++test) {
    results.used_slots[test] = static_cast<int16_t>(tests[test]->students.size());
    for (const student_row& row : tests[test]->students)
      names[{row.class_index, matching_name(row.name)}][test].push_back(&row);
  }

  std::vector<std::array<const student_row*, test_count>> pairs;
  for (const auto& [class_and_name, slots] : names) {
    const std::string& name = class_and_name.second;
    if (comparable(name, slots)) {
      pairs.push_back({slots[0][0], slots[1][0]});
      results.students.push_back(compared(*slots[0][0], *slots[1][0]));
      continue;
    }
    for (int16_t test = 0; test < test_count; ++test) {
      for (const student_row* row : slots[static_cast<size_t>(test)])
        results.unmatched.push_back(
            {row->class_index, row->name, test, row->slot, left_out_reason(name, slots, test)});
    }
  }
  results.class_figures = class_of(results.students, pairs);
  return results;
}

std::vector<const progress_student*> students_by_gain(const progress_results& results) {
  std::vector<const progress_student*> order;
  for (const progress_student& student : results.students) order.push_back(&student);
  std::stable_sort(
      order.begin(), order.end(),
      [](const progress_student* a, const progress_student* b) { return a->gain > b->gain; });
  return order;
}
