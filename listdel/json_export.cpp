// The JSON export, formatted from the figures of listdel/statistics. It is
// the only file that includes the JSON library, so nothing the menu runs
// carries it.
#include "listdel/json_export.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "listdel/export_run.h"
#include "listdel/progress.h"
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

// A finished student's answer to each question: the answer 1 to 4 (null
// when not answered), the key and whether the print run counts it right.
json answers_json(const student_row& student) {
  json rows = json::array();
  for (size_t i = 0; i < student.questions.size(); ++i) {
    const question_answer& answer = student.questions[i];
    rows.push_back({{"question", i + 1},
                    {"answer", answer.given ? json(*answer.given) : json(nullptr)},
                    {"key", answer.key},
                    {"correct", answer.mark == answer_mark::right}});
  }
  return rows;
}

json student_json(const class_results& results, const student_row& student) {
  json row = {{"class", results.classes[static_cast<size_t>(student.class_index)].name},
              {"slot", student.slot},
              {"name", student.name},
              {"state", text(state_text(student.state))}};
  if (student.state == student_state::finished) {
    add_figures(row, &student.parts, student.correct, student.incorrect, percent(student.percent));
    row["answers"] = answers_json(student);
  } else {
    add_figures(row, nullptr, nullptr, nullptr, nullptr);
    row["answers"] = nullptr;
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

// Of several classes, a question in each class, and how it went across them.
void add_classes_of_item(json& row, const class_results& results, int question) {
  json rows = json::array();
  for (const class_part& part : results.classes) {
    const std::optional<float> share = class_item_percent(part, question);
    rows.push_back({{"class", part.name},
                    {"correct", share ? json(part.item_correct[static_cast<size_t>(question)])
                                      : json(nullptr)},
                    {"percent", share ? percent(*share) : json(nullptr)}});
  }
  row["classes"] = std::move(rows);
  const std::string_view contrast = contrast_text(class_contrast_of(results, question));
  row["contrast"] = contrast.empty() ? json(nullptr) : text(contrast);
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

// The topics' or the categories' entries of a student's or the class's
// progress, each with its name and a percent on each test.
json progress_parts_json(const progress_parts& parts, int first, int last) {
  json rows = json::array();
  for (int entry = first; entry < last; ++entry) {
    const progress_part& part = parts[static_cast<size_t>(entry)];
    rows.push_back({{"name", text(breakdown_name(entry))},
                    {"percent_1", figure(part.percent_1)},
                    {"percent_2", figure(part.percent_2)}});
  }
  return rows;
}

// Each class of several in a row of its own: its students' figures alone.
json classes_json(const class_results& results) {
  json rows = json::array();
  for (const class_part& part : results.classes) {
    const test_statistics& figures = part.statistics;
    rows.push_back({{"class", part.name},
                    {"finished", figures.finished},
                    {"mean_percent", figure(figures.mean_percent)},
                    {"median_percent", figure(figures.median_percent)},
                    {"sd_percent", figure(figures.sd_percent)},
                    {"lowest_percent", figure(figures.lowest_percent)},
                    {"highest_percent", figure(figures.highest_percent)},
                    {"kr20", figure(figures.kr20)}});
  }
  return rows;
}

json progress_student_json(const progress_results& results, const progress_student& student) {
  return {{"class", results.classes[static_cast<size_t>(student.class_index)]},
          {"name", student.name},
          {"slot_1", student.slot_1},
          {"slot_2", student.slot_2},
          {"percent_1", student.percent_1},
          {"percent_2", student.percent_2},
          {"gain", student.gain},
          {"normalized_gain", figure(student.normalized_gain)},
          {"topics", progress_parts_json(student.parts, 0, topic_entries)},
          {"categories", progress_parts_json(student.parts, topic_entries, breakdown_count)}};
}

json progress_class_json(const progress_class& figures) {
  return {{"matched", figures.matched},
          {"mean_percent_1", figure(figures.mean_percent_1)},
          {"mean_percent_2", figure(figures.mean_percent_2)},
          {"mean_gain", figure(figures.mean_gain)},
          {"class_normalized_gain", figure(figures.class_normalized_gain)},
          {"mean_normalized_gain", figure(figures.mean_normalized_gain)},
          {"improved", figures.improved},
          {"same", figures.same},
          {"declined", figures.declined},
          {"topics", progress_parts_json(figures.parts, 0, topic_entries)},
          {"categories", progress_parts_json(figures.parts, topic_entries, breakdown_count)}};
}

// The names are UTF-8 of our own making; replace keeps a fault there from
// ending the export with an exception.
std::string document_text(const json& document) {
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

int export_json(int16_t test, const option_modifiers& given) {
  return run_export(test, given.folders(), results_json);
}

std::string results_json(const class_results& results) {
  json students = json::array();
  for (const student_row& student : results.students)
    students.push_back(student_json(results, student));
  json items = json::array();
  for (const item_row& item : results.items) {
    items.push_back(item_json(item));
    if (results.classes.size() > 1) add_classes_of_item(items.back(), results, item.question - 1);
  }
  json document = {{"test", results.test + 1}, {"class", results.class_name}};
  if (results.classes.size() > 1) document["classes"] = classes_json(results);
  document.update(json{{"students", std::move(students)},
                       {"class_average", class_average_json(results.class_average)},
                       {"flags_withheld", results.flags_withheld},
                       {"flags_withheld_reason", withheld_reason(results)},
                       {"items", std::move(items)},
                       {"statistics", statistics_json(results)}});
  return document_text(document);
}

int export_progress_json(int16_t, const option_modifiers& given) {
  return run_progress_export(given.folders(), progress_json);
}

std::string progress_json(const progress_results& results) {
  json students = json::array();
  for (const progress_student& student : results.students)
    students.push_back(progress_student_json(results, student));
  json unmatched = json::array();
  for (const unmatched_student& student : results.unmatched)
    unmatched.push_back({{"class", results.classes[static_cast<size_t>(student.class_index)]},
                         {"name", student.name},
                         {"test", student.test + 1},
                         {"slot", student.slot},
                         {"reason", student.reason}});
  return document_text({{"students", std::move(students)},
                        {"class", progress_class_json(results.class_figures)},
                        {"unmatched", std::move(unmatched)}});
}
