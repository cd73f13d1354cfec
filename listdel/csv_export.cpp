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
#include "platform/text.h"
#include "records/file_tables.h"

namespace {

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

// The heads of each topic's and category's questions, correct and percent.
void add_breakdown_header(std::vector<std::string>& header) {
  for (int entry = 0; entry < breakdown_count; ++entry) {
    const std::string label(breakdown_name(entry));
    header.push_back(label + " questions");
    header.push_back(label + " correct");
    header.push_back(label + " percent");
  }
}

// A class's name as a field: what a spreadsheet would run is not run.
std::string class_field(std::string_view name) {
  return csv_name(text_shown(name));
}

// The class, the test and the day, which every row of a file carries so
// that files of several classes can be put together.
std::vector<std::string> class_fields(const class_results& results, std::string_view class_name) {
  return {class_field(class_name), number(results.test + 1), results.date};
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

// The numbers of a row that has none (a test in progress, a class where
// nobody finished): an empty field for each.
std::vector<std::string> no_numbers() {
  return std::vector<std::string>(3 + 3 * breakdown_count);
}

}  // namespace

name_parts split_name(std::string_view name) {
  const auto trim = [](std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
  };
  const size_t comma = name.find(',');
  if (comma == std::string_view::npos) return {trim(name), ""};
  return {trim(name.substr(0, comma)), trim(name.substr(comma + 1))};
}

int export_results(int16_t test, const option_modifiers& given) {
  return run_export(test, given.folders(), results_csv);
}
int export_summary(int16_t test, const option_modifiers& given) {
  return run_export(test, given.folders(), summary_csv);
}
int export_items(int16_t test, const option_modifiers& given) {
  return run_export(test, given.folders(), items_csv);
}
int export_matrix(int16_t test, const option_modifiers& given) {
  return run_export(test, given.folders(), matrix_csv);
}

// A row for every used slot: the printed report's numbers for a finished
// test, none for a test in progress or a missing score file; then the name
// in its two parts, and the class, the test and the day.
std::string results_csv(const class_results& results) {
  std::vector<std::string> header = {"Slot",    "Name",      "State",
                                     "Correct", "Incorrect", "Percent correct"};
  add_breakdown_header(header);
  header.insert(header.end(), {"Last name", "First name", "Class", "Test", "Date"});
  std::string csv;
  csv_row(csv, header);
  for (const student_row& row : results.students) {
    std::vector<std::string> fields = {number(row.slot), csv_name(row.name),
                                       std::string(state_text(row.state))};
    const std::vector<std::string> numbers =
        row.state == student_state::finished
            ? row_numbers(row.parts, number(row.correct), number(row.incorrect),
                          percent(row.percent))
            : no_numbers();
    fields.insert(fields.end(), numbers.begin(), numbers.end());
    const name_parts parts = split_name(row.name);
    fields.push_back(csv_name(parts.last));
    fields.push_back(csv_name(parts.first));
    const std::vector<std::string> of_class =
        class_fields(results, results.classes[static_cast<size_t>(row.class_index)].name);
    fields.insert(fields.end(), of_class.begin(), of_class.end());
    csv_row(csv, fields);
  }
  return csv;
}

// One row per class, in the order named: the class, the counts of its
// roster, and the printed class average with each topic's and category's
// questions and correct answers summed over the class; no averages when
// nobody finished.
std::string summary_csv(const class_results& results) {
  std::vector<std::string> header = {"Class",
                                     "Test",
                                     "Date",
                                     "Finished",
                                     "In progress",
                                     "Score file missing",
                                     "Empty slots",
                                     "Questions",
                                     "Average correct",
                                     "Average incorrect",
                                     "Average percent correct"};
  add_breakdown_header(header);
  std::string csv;
  csv_row(csv, header);
  for (const class_part& part : results.classes) {
    std::vector<std::string> fields = class_fields(results, part.name);
    for (int count : {int{part.statistics.finished}, int{part.in_progress},
                      int{part.score_file_missing}, int{part.empty_slots}, question_count})
      fields.push_back(number(count));
    std::vector<std::string> numbers = no_numbers();
    if (part.class_average) {
      const class_figures& figures = part.class_average->figures;
      numbers = row_numbers(part.class_average->parts, percent(figures.average_correct),
                            percent(figures.average_incorrect), percent(figures.average_percent));
    }
    fields.insert(fields.end(), numbers.begin(), numbers.end());
    csv_row(csv, fields);
  }
  return csv;
}

// A row per question over the finished students, of every class put
// together, which the Class field names.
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
                                           "Flags",
                                           "Class"};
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
    fields.push_back(class_field(results.class_name));
    csv_row(csv, fields);
  }
  return csv;
}

// Slot, name, then a cell per question, and the class last, for each
// finished student: the cells of question q stay column q + 2.
std::string matrix_csv(const class_results& results) {
  std::vector<std::string> header = {"Slot", "Name"};
  for (int question = 1; question <= question_count; ++question)
    header.push_back("Q" + number(question));
  header.emplace_back("Class");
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
    fields.push_back(class_field(results.classes[static_cast<size_t>(row.class_index)].name));
    csv_row(csv, fields);
  }
  return csv;
}

int export_progress_csv(int16_t, const option_modifiers& given) {
  return run_progress_export(given.folders(), progress_csv);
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
  header.emplace_back("Class");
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
    fields.push_back(class_field(results.classes[static_cast<size_t>(student.class_index)]));
    fields.emplace_back();
    csv_row(csv, fields);
  }
  for (const unmatched_student& student : results.unmatched) {
    std::vector<std::string> fields = {csv_name(student.name),
                                       student.test == 0 ? number(student.slot) : "",
                                       student.test == 1 ? number(student.slot) : ""};
    fields.resize(header.size() - 2);
    fields.push_back(class_field(results.classes[static_cast<size_t>(student.class_index)]));
    fields.push_back(student.reason);
    csv_row(csv, fields);
  }
  return csv;
}
