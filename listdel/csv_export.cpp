// The class results and the item analysis as CSV, formatted from the figures
// of listdel/statistics, which reads and counts as the print run does: every
// number is the one the printed reports show.
#include "listdel/csv_export.h"

#include <string_view>
#include <vector>

#include "listdel/export_run.h"
#include "listdel/progress.h"
#include "listdel/statistics.h"
#include "listdel/tally.h"

namespace {

constexpr std::string_view class_row_name = "CLASS AVERAGE";
constexpr std::string_view students_row_name = "Finished students";

// A field with a comma, a quote or a line break goes in quotes, its quotes doubled.
std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string out = "\"";
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
  return out;
}

// One CSV row: fields joined by commas, ended by CR LF (RFC 4180).
void csv_row(std::string& csv, const std::vector<std::string>& fields) {
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) csv += ',';
    csv += csv_field(fields[k]);
  }
  csv += "\r\n";
}

// A student's name as the exports decode it. A name that a spreadsheet
// would take for a formula (=, +, - or @ first) gets a leading apostrophe,
// so opening the file never runs what a student typed.
std::string csv_name(std::string name) {
  if (!name.empty() && std::string_view("=+-@").find(name.front()) != std::string_view::npos)
    name.insert(0, 1, '\'');
  return name;
}

std::string number(int value) {
  return std::to_string(value);
}
std::string percent(float value) {
  return format_percent(value, 0);
}
std::string hundredths(const std::optional<double>& value) {
  return value ? format_hundredths(*value) : "";
}
std::string tenths(const std::optional<double>& value) {
  return value ? format_tenths(*value) : "";
}

std::vector<std::string> results_header() {
  std::vector<std::string> header = {"Slot",    "Name",      "State",
                                     "Correct", "Incorrect", "Percent correct"};
  for (int entry = 0; entry < breakdown_count; ++entry) {
    const std::string label(breakdown_name(entry));
    header.push_back(label + " questions");
    header.push_back(label + " correct");
    header.push_back(label + " percent");
  }
  return header;
}

// The numbers of a row: correct, incorrect and percent, then questions,
// correct and percent of each topic and category.
std::vector<std::string> row_numbers(const breakdown& parts, std::string correct,
                                     std::string incorrect, std::string percent_correct) {
  std::vector<std::string> numbers = {std::move(correct), std::move(incorrect),
                                      std::move(percent_correct)};
  for (const breakdown_figure& part : parts) {
    numbers.push_back(number(part.questions));
    numbers.push_back(number(part.correct));
    numbers.push_back(percent(part.percent));
  }
  return numbers;
}

// A row of the class results: the first fields, the numbers, and empty
// fields up to the header's width.
void results_row(std::string& csv, std::vector<std::string> fields,
                 const std::vector<std::string>& numbers, size_t columns) {
  fields.insert(fields.end(), numbers.begin(), numbers.end());
  fields.resize(columns);
  csv_row(csv, fields);
}

}  // namespace

int export_results(int16_t test) {
  return run_export(test, results_csv);
}
int export_items(int16_t test) {
  return run_export(test, items_csv);
}
int export_matrix(int16_t test) {
  return run_export(test, matrix_csv);
}

// A row for every used slot: the printed report's numbers for a finished
// test, none for a test in progress or a missing score file; then the class
// average.
std::string results_csv(const class_results& results) {
  const std::vector<std::string> header = results_header();
  const size_t columns = header.size();
  std::string csv;
  csv_row(csv, header);
  for (const student_row& row : results.students) {
    std::vector<std::string> fields = {number(row.slot), csv_name(row.name),
                                       std::string(state_text(row.state))};
    std::vector<std::string> numbers;
    if (row.state == student_state::finished)
      numbers =
          row_numbers(row.parts, number(row.correct), number(row.incorrect), percent(row.percent));
    results_row(csv, std::move(fields), numbers, columns);
  }

  const std::string state =
      number(results.statistics.finished) + " " + std::string(state_text(student_state::finished));
  std::vector<std::string> numbers;
  if (results.class_average) {
    const class_figures& figures = results.class_average->figures;
    numbers = row_numbers(results.class_average->parts, percent(figures.average_correct),
                          percent(figures.average_incorrect), percent(figures.average_percent));
  }
  results_row(csv, {"", std::string(class_row_name), state}, numbers, columns);
  return csv;
}

// A row per question over the finished students, then their number.
std::string items_csv(const class_results& results) {
  const std::vector<std::string> header = {"Question",
                                           "Category",
                                           "Topic",
                                           "Key",
                                           "Correct",
                                           "Percent correct",
                                           "Most frequent wrong answer",
                                           "Students who gave it",
                                           "Answered 1",
                                           "Answered 2",
                                           "Answered 3",
                                           "Answered 4",
                                           "Not answered",
                                           "Discrimination",
                                           "Point-biserial",
                                           "Flags"};
  std::string csv;
  csv_row(csv, header);
  for (const item_row& row : results.items) {
    const item_statistics& item = row.figures;
    std::vector<std::string> fields = {
        number(row.question),
        std::string(row.category),
        std::string(row.topic),
        number(row.key),
        number(item.correct),
        percent(row.percent),
        item.most_wrong_count > 0 ? number(item.most_wrong_answer) : "",
        number(item.most_wrong_count)};
    for (int16_t count : item.answered) fields.push_back(number(count));
    fields.push_back(number(item.not_answered));
    fields.push_back(hundredths(item.discrimination));
    fields.push_back(hundredths(item.point_biserial));
    std::string flags;
    for (std::string_view word : flag_words(item.flags)) {
      if (!flags.empty()) flags += ' ';
      flags += word;
    }
    fields.push_back(flags);
    csv_row(csv, fields);
  }
  std::vector<std::string> last = {std::string(students_row_name),
                                   number(results.statistics.finished)};
  last.resize(header.size());
  csv_row(csv, last);
  return csv;
}

// Slot, name, then a cell per question, for each finished student.
std::string matrix_csv(const class_results& results) {
  std::vector<std::string> header = {"Slot", "Name"};
  for (int question = 1; question <= question_count; ++question)
    header.push_back("Q" + number(question));
  std::string csv;
  csv_row(csv, header);
  for (const student_row& row : results.students) {
    if (row.state != student_state::finished) continue;
    std::vector<std::string> fields = {number(row.slot), csv_name(row.name)};
    for (const question_answer& answer : row.questions) {
      fields.push_back(answer.mark == answer_mark::right   ? "1"
                       : answer.mark == answer_mark::wrong ? "0"
                                                           : "");
    }
    csv_row(csv, fields);
  }
  return csv;
}

int export_progress_csv(int16_t) {
  return run_progress_export(progress_csv);
}

// The figures of a student left out are empty; so is the slot of the test
// they are not on.
std::string progress_csv(const progress_results& results) {
  std::vector<std::string> header = {"Name",           "Slot on test #1", "Slot on test #2",
                                     "Percent #1",     "Percent #2",      "Gain",
                                     "Normalized gain"};
  for (int entry = 0; entry < breakdown_count; ++entry) {
    const std::string label(breakdown_name(entry));
    header.push_back(label + " #1");
    header.push_back(label + " #2");
  }
  header.emplace_back("Left out because");
  std::string csv;
  csv_row(csv, header);
  for (const progress_student& student : results.students) {
    std::vector<std::string> fields = {csv_name(student.name),
                                       number(student.slot_1),
                                       number(student.slot_2),
                                       tenths(student.percent_1),
                                       tenths(student.percent_2),
                                       tenths(student.gain),
                                       hundredths(student.normalized_gain)};
    for (const progress_part& part : student.parts) {
      fields.push_back(tenths(part.percent_1));
      fields.push_back(tenths(part.percent_2));
    }
    fields.emplace_back();
    csv_row(csv, fields);
  }
  for (const unmatched_student& student : results.unmatched) {
    std::vector<std::string> fields = {csv_name(student.name),
                                       student.test == 0 ? number(student.slot) : "",
                                       student.test == 1 ? number(student.slot) : ""};
    fields.resize(header.size() - 1);
    fields.push_back(student.reason);
    csv_row(csv, fields);
  }
  return csv;
}
