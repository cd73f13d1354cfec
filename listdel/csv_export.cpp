// The class results and the item analysis as CSV. Both read the disk through
// the same readers and count through the same code as the print run, so
// every number is the one the printed reports show.
#include "listdel/csv_export.h"

#include <array>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "drive/drive.h"
#include "frame/command_line.h"
#include "listdel/listdel_texts.h"
#include "listdel/tally.h"
#include "platform/cp437.h"
#include "platform/stdstream.h"
#include "records/answer_key.h"
#include "records/file_tables.h"
#include "records/label_file.h"
#include "records/roster_file.h"
#include "records/score_file.h"

namespace {

constexpr std::string_view state_finished = "finished";
constexpr std::string_view state_in_progress = "in progress";
constexpr std::string_view state_missing = "score file missing";
constexpr std::string_view class_row_name = "CLASS AVERAGE";
constexpr std::string_view students_row_name = "Finished students";
constexpr int answer_values = 10;        // answers and keys are the digits 0 to 9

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

// The name without the blanks around it (the tables pad every name).
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A student's name from the disk (code page 437, up to its line feed) as
// UTF-8. A name that a spreadsheet would take for a formula (=, +, - or @
// first) gets a leading apostrophe, so opening the file never runs what a
// student typed. Control characters become their PC glyphs, never a tab or
// a line break.
std::string csv_name(std::string_view bytes) {
  std::string name = cp437_to_utf8(trimmed(bytes.substr(0, bytes.find('\n'))));
  if (!name.empty() && std::string_view("=+-@").find(name.front()) != std::string_view::npos)
    name.insert(0, 1, '\'');
  return name;
}

std::string number(int value) {
  return std::to_string(value);
}
std::string percent(int16_t correct, int16_t questions) {
  return format_percent(percent_of(correct, questions), 0);
}

// The three columns of each topic and each item category, in report order.
template <typename Cells>
void for_each_breakdown(Cells cells) {
  for (int16_t topic : {topic_usage, topic_rhetoric}) cells(topic_names[topic], true, topic);
  for (int16_t category = 1; category < category_count; ++category)
    cells(category_names[category], false, category);
}

std::vector<std::string> results_header() {
  std::vector<std::string> header = {"Slot",    "Name",      "State",
                                     "Correct", "Incorrect", "Percent correct"};
  for_each_breakdown([&](std::string_view name, bool, int16_t) {
    const std::string label(trimmed(name));
    header.push_back(label + " questions");
    header.push_back(label + " correct");
    header.push_back(label + " percent");
  });
  return header;
}

// The numbers of a row: correct, incorrect and percent, then questions,
// correct and percent of each topic and category of the tally.
std::vector<std::string> tally_numbers(const tally& counts, std::string correct,
                                       std::string incorrect, std::string percent_correct) {
  std::vector<std::string> numbers = {std::move(correct), std::move(incorrect),
                                      std::move(percent_correct)};
  for_each_breakdown([&](std::string_view, bool is_topic, int16_t k) {
    const int16_t questions = is_topic ? counts.topic_questions[k] : counts.category_questions[k];
    const int16_t right = is_topic ? counts.topic_correct[k] : counts.category_correct[k];
    numbers.push_back(number(questions));
    numbers.push_back(number(right));
    numbers.push_back(percent(right, questions));
  });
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

// Checks that the roster and the answer key open before anything is read,
// so a wrong disk gets a plain message and no fatal line.
bool disk_has_test(int16_t test) {
  for (std::string_view name : {roster_files[test], answer_key_files[test]}) {
    if (read_label(name) == file_status::present) continue;
    const std::string_view what = name == roster_files[test] ? "roster" : "answer key";
    stdstream_err(std::string(listdel_name) + ": no " + std::string(what) + " " +
                  std::string(name) + " in " + drive_path() +
                  " (start listdel in the folder of the MANAGEMENT disk)\n");
    return false;
  }
  return true;
}

// Runs an export: no screen, the drive, the check, then the CSV at once.
int run_export(int16_t test, std::string (*make)(int16_t)) {
  fatal_without_screen(listdel_name);
  drive_init();
  if (!disk_has_test(test)) return exit_run_failed;
  return write_output(listdel_name, make(test));
}

}  // namespace

int export_results(int16_t test) {
  return run_export(test, results_csv);
}
int export_items(int16_t test) {
  return run_export(test, items_csv);
}

// The print run's reading and counting, slot by slot, with a row for every
// used slot: the printed report's numbers for a finished test, none for a
// test in progress or a missing score file.
std::string results_csv(int16_t test) {
  roster_lines roster{};
  read_file(roster, roster_files[test]);
  read_scores(answer_key_files[test]);
  reset_class_totals();

  const std::vector<std::string> header = results_header();
  const size_t columns = header.size();
  std::string csv;
  csv_row(csv, header);
  for (int16_t slot = 1; slot <= slot_total; ++slot) {
    if (slot_used[slot - 1] == 0) continue;
    const std::string slot_text = number(slot);
    if (read_x(score_prefixes[test], slot) == file_status::missing) {
      // The name the roster line was saved with, in its 23-character field.
      const std::string_view line = up_to_zero(roster[static_cast<size_t>(slot)]);
      const std::string roster_name = csv_name(name_field(line));
      results_row(csv, {slot_text, roster_name, std::string(state_missing)}, {}, columns);
      continue;
    }
    const std::string name = csv_name(up_to_zero(score.name_line));
    if (!status_finished(score.status)) {
      results_row(csv, {slot_text, name, std::string(state_in_progress)}, {}, columns);
      continue;
    }
    count_answers();
    count_reported_student();
    const int16_t correct = student_tally.correct;
    results_row(csv, {slot_text, name, std::string(state_finished)},
                tally_numbers(student_tally, number(correct), number(question_count - correct),
                              percent(correct, question_count)),
                columns);
  }

  // The class average: the printed averages, and each topic's and category's
  // questions and correct answers summed over the class.
  const int16_t students = reported_students();
  const std::string state = number(students) + " " + std::string(state_finished);
  std::vector<std::string> numbers;
  if (students > 0) {
    const class_figures figures = class_average_figures();
    numbers = tally_numbers(class_totals, format_percent(figures.average_correct, 0),
                            format_percent(figures.average_incorrect, 0),
                            format_percent(figures.average_percent, 0));
  }
  results_row(csv, {"", std::string(class_row_name), state}, numbers, columns);
  return csv;
}

// Question by question over the finished students: how many answered as the
// key, and the wrong answer given most often (on a tie the lowest digit).
std::string items_csv(int16_t test) {
  roster_lines roster{};
  read_file(roster, roster_files[test]);
  read_scores(answer_key_files[test]);

  std::array<int16_t, question_count> right{};
  std::array<std::array<int16_t, answer_values>, question_count> wrong{};
  int16_t students = 0;
  for (int16_t slot = 1; slot <= slot_total; ++slot) {
    if (slot_used[slot - 1] == 0) continue;
    if (read_x(score_prefixes[test], slot) == file_status::missing) continue;
    if (!status_finished(score.status)) continue;
    ++students;
    for (int i = 0; i < question_count; ++i) {
      const int16_t answer = score.answers[static_cast<size_t>(i)];
      if (answer_right(i)) {
        ++right[static_cast<size_t>(i)];
      } else if (answer >= 0 && answer < answer_values) {
        ++wrong[static_cast<size_t>(i)][static_cast<size_t>(answer)];
      }
    }
  }

  std::string csv;
  csv_row(csv, {"Question", "Category", "Topic", "Key", "Correct", "Percent correct",
                "Most frequent wrong answer", "Students who gave it"});
  for (int i = 0; students > 0 && i < question_count; ++i) {
    const int16_t category = item_category(i);
    const int16_t topic = category_topic(category);
    const bool named = topic != 0;
    const auto& given = wrong[static_cast<size_t>(i)];
    int most = 0;
    for (int value = 1; value < answer_values; ++value) {
      if (given[static_cast<size_t>(value)] > given[static_cast<size_t>(most)]) most = value;
    }
    const int16_t most_count = given[static_cast<size_t>(most)];
    const int16_t correct = right[static_cast<size_t>(i)];
    csv_row(csv,
            {number(i + 1), std::string(named ? trimmed(category_names[category]) : ""),
             std::string(named ? trimmed(topic_names[topic]) : ""),
             number(answer_key[static_cast<size_t>(i)]), number(correct),
             percent(correct, students), most_count > 0 ? number(most) : "", number(most_count)});
  }
  csv_row(csv, {std::string(students_row_name), number(students), "", "", "", "", "", ""});
  return csv;
}
