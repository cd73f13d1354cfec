// The JSON export, formatted from the figures of listdel/statistics. It is
// the only file that includes the JSON library, so nothing the menu runs
// carries it.
#include "listdel/json_export.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "listdel/export_run.h"
#include "listdel/statistics.h"
#include "listdel/tally.h"

namespace {

// Objects keep their keys in the order written, so the document reads as
// the CSV does.
using json = nlohmann::ordered_json;

constexpr int topic_entries = 2;  // breakdown entries 0 and 1; the categories follow

json text(std::string_view value) {
  return std::string(value);
}
// A figure that may be undefined: its number, or null.
json figure(const std::optional<double>& value) {
  return value ? json(*value) : json(nullptr);
}
// A percent as the CSV and the printed reports round it.
json percent(float value) {
  return rounded_percent(value);
}

// The topics' or the categories' entries of a breakdown, each with its name.
json parts_json(const breakdown& parts, int first, int last) {
  json rows = json::array();
  for (int entry = first; entry < last; ++entry) {
    const breakdown_figure& part = parts[static_cast<size_t>(entry)];
    rows.push_back({{"name", text(breakdown_name(entry))},
                    {"questions", part.questions},
                    {"correct", part.correct},
                    {"percent", percent(part.percent)}});
  }
  return rows;
}

// The figures of a row of --csv: numbers for a finished test, null for the others.
void add_figures(json& row, const breakdown* parts, json correct, json incorrect, json share) {
  row["correct"] = std::move(correct);
  row["incorrect"] = std::move(incorrect);
  row["percent"] = std::move(share);
  row["topics"] = parts != nullptr ? parts_json(*parts, 0, topic_entries) : json(nullptr);
  row["categories"] =
      parts != nullptr ? parts_json(*parts, topic_entries, breakdown_count) : json(nullptr);
}

json student_json(const student_row& student) {
  json row = {
      {"slot", student.slot}, {"name", student.name}, {"state", text(state_text(student.state))}};
  if (student.state == student_state::finished) {
    add_figures(row, &student.parts, student.correct, student.incorrect, percent(student.percent));
  } else {
    add_figures(row, nullptr, nullptr, nullptr, nullptr);
  }
  return row;
}

json class_average_json(const std::optional<class_average_row>& average) {
  json row = json::object();
  if (average) {
    const class_figures& figures = average->figures;
    add_figures(row, &average->parts, percent(figures.average_correct),
                percent(figures.average_incorrect), percent(figures.average_percent));
  } else {
    add_figures(row, nullptr, nullptr, nullptr, nullptr);
  }
  return row;
}

json item_json(const item_row& item) {
  const item_statistics& figures = item.figures;
  const bool wrong_given = figures.most_wrong_count > 0;
  json answered = json::object();
  for (int choice = 1; choice <= answer_choices; ++choice)
    answered[std::to_string(choice)] = figures.answered[static_cast<size_t>(choice - 1)];
  json flags = json::array();
  for (std::string_view word : flag_words(figures.flags)) flags.push_back(text(word));
  return {
      {"question", item.question},
      {"category", item.category.empty() ? json(nullptr) : text(item.category)},
      {"topic", item.topic.empty() ? json(nullptr) : text(item.topic)},
      {"key", item.key},
      {"correct", figures.correct},
      {"percent", percent(item.percent)},
      {"most_frequent_wrong_answer", wrong_given ? json(figures.most_wrong_answer) : json(nullptr)},
      {"students_who_gave_it", figures.most_wrong_count},
      {"answered", std::move(answered)},
      {"not_answered", figures.not_answered},
      {"discrimination", figure(figures.discrimination)},
      {"point_biserial", figure(figures.point_biserial)},
      {"flags", std::move(flags)}};
}

json statistics_json(const class_results& results) {
  const test_statistics& figures = results.statistics;
  return {{"finished", figures.finished},
          {"in_progress", results.in_progress},
          {"score_file_missing", results.score_file_missing},
          {"empty_slots", results.empty_slots},
          {"questions", figures.questions},
          {"mean_percent", figure(figures.mean_percent)},
          {"median_percent", figure(figures.median_percent)},
          {"sd_percent", figure(figures.sd_percent)},
          {"lowest_percent", figure(figures.lowest_percent)},
          {"highest_percent", figure(figures.highest_percent)},
          {"kr20", figure(figures.kr20)},
          {"sem", figure(figures.sem)}};
}

// Why no question carries a flag, or null when they are given.
json withheld_reason(const class_results& results) {
  if (!results.flags_withheld) return nullptr;
  return text(flags_withheld_text(results.statistics.finished));
}

}  // namespace

int export_json(int16_t test) {
  return run_export(test, results_json);
}

std::string results_json(const class_results& results) {
  json students = json::array();
  for (const student_row& student : results.students) students.push_back(student_json(student));
  json items = json::array();
  for (const item_row& item : results.items) items.push_back(item_json(item));
  const json document = {{"test", results.test + 1},
                         {"students", std::move(students)},
                         {"class_average", class_average_json(results.class_average)},
                         {"flags_withheld", results.flags_withheld},
                         {"flags_withheld_reason", withheld_reason(results)},
                         {"items", std::move(items)},
                         {"statistics", statistics_json(results)}};
  // The names are UTF-8 of our own making; replace keeps a fault there from
  // ending the export with an exception.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
