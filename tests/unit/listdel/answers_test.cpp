// Each finished student's answers as the statistics mark them and every
// export shows them: right as the print run counts it, wrong, or not
// answered (a blank, 0, 5 to 9, another byte); --json's answers and the
// item matrix from the one count; the categories to practise; the order
// and the choice of the sheets, and a sheet of no name.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listdel/csv_export.h"
#include "listdel/json_export.h"
#include "listdel/sheet_page.h"
#include "listdel/statistics.h"
#include "listdel/tally.h"
#include "test_drive.h"

namespace {

std::string score_file(std::string_view name, int status, int slot, std::string_view answers) {
  return std::string(name) + "\r\n0012\r\n0034\r\n" + std::to_string(status) + "\r\n" +
         (slot < 10 ? "0" : "") + std::to_string(slot) + "\r\n" + std::string(answers);
}

std::string roster_of(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  for (size_t slot = lines.size(); slot < 32; ++slot) text += "*\r\n";
  return text;
}

// The key: questions 1 to 9 keyed 1 2 3 4 1 2 3 4 0 (question 9 keyed 0,
// as a damaged key reads), the rest 1; categories 1 to 6 in runs.
const std::string key_digits = "123412340" + std::string(66, '1');
const std::string categories = std::string(16, '1') + std::string(12, '2') + std::string(12, '3') +
                               std::string(12, '4') + std::string(12, '5') + std::string(11, '6');

struct AnswersTest : ::testing::Test {
  test_drive drive;
  void SetUp() override { drive.put("ae_act.dat", "KEY\r\n" + key_digits + categories); }
};

// Slot 1 answers: 1 2 right; 4 wrong for a 3; 0, a blank, 7, X and 9 not
// answered; 0 right where the key is 0; the rest right but the last (2).
TEST_F(AnswersTest, EachAnswerMarkedAsThePrintRunCounts) {
  const std::string answers = "124 07X90" + std::string(65, '1') + "2";
  drive.put("eng1.dat", roster_of({"ANN", "BEN"}));
  drive.put("se_act.x01", score_file("ANN", 4, 1, answers));
  drive.put("se_act.x02", score_file("BEN", 1, 2, answers));
  const class_record read = read_class(0);
  const class_results figures = class_results_of(read);
  const student_row& ann = figures.students[0];

  const struct {
    int question;
    std::optional<int16_t> given;
    int16_t key;
    answer_mark mark;
    std::string_view cell;  // of the item matrix
  } cases[] = {
      {1, 1, 1, answer_mark::right, "1"},  {2, 2, 2, answer_mark::right, "1"},
      {3, 4, 3, answer_mark::wrong, "0"},  {4, {}, 4, answer_mark::blank, ""},  // a blank
      {5, {}, 1, answer_mark::blank, ""},                                       // 0
      {6, {}, 2, answer_mark::blank, ""},                                       // 7
      {7, {}, 3, answer_mark::blank, ""},                                       // X, read as 0
      {8, {}, 4, answer_mark::blank, ""},                                       // 9
      {9, {}, 0, answer_mark::right, "1"},  // 0 against a key of 0
      {10, 1, 1, answer_mark::right, "1"}, {75, 2, 1, answer_mark::wrong, "0"},
  };
  const nlohmann::json document = nlohmann::json::parse(results_json(figures));
  const nlohmann::json& rows = document["students"][0]["answers"];
  ASSERT_EQ(rows.size(), 75u);
  std::string matrix = matrix_csv(figures);
  ASSERT_EQ(matrix.substr(0, 15), "Slot,Name,Q1,Q2");
  const std::string row = matrix.substr(matrix.find("\r\n") + 2);
  std::vector<std::string> cells;
  for (size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
    end = row.find_first_of(",\r", at);
    cells.push_back(row.substr(at, end - at));
    if (row[end] == '\r') break;
  }
  ASSERT_EQ(cells.size(), 78u);  // the slot, the name, the questions and the class
  EXPECT_EQ(cells[0], "1");
  EXPECT_EQ(cells[1], "ANN");
  for (const auto& c : cases) {
    const question_answer& answer = ann.questions[static_cast<size_t>(c.question - 1)];
    EXPECT_EQ(answer.given, c.given) << c.question;
    EXPECT_EQ(answer.key, c.key) << c.question;
    EXPECT_EQ(answer.mark, c.mark) << c.question;
    const nlohmann::json& json_row = rows[static_cast<size_t>(c.question - 1)];
    EXPECT_EQ(json_row["question"], c.question);
    EXPECT_EQ(json_row["answer"], c.given ? nlohmann::json(*c.given) : nlohmann::json(nullptr));
    EXPECT_EQ(json_row["key"], c.key);
    EXPECT_EQ(json_row["correct"], c.mark == answer_mark::right) << c.question;
    EXPECT_EQ(cells[static_cast<size_t>(c.question + 1)], c.cell) << c.question;
  }
  // Right is the print run's count; incorrect, 75 less it, splits in two.
  EXPECT_EQ(ann.correct, 68);
  EXPECT_EQ(ann.correct, count_answers(*read.students[0].score, read.key).correct);
  EXPECT_EQ(ann.incorrect, 7);
  EXPECT_EQ(ann.wrong, 2);
  EXPECT_EQ(ann.not_answered, 5);
  // A test in progress has no answers and no row of the matrix.
  EXPECT_TRUE(document["students"][1]["answers"].is_null());
  EXPECT_EQ(std::count(matrix.begin(), matrix.end(), '\n'), 2);
}

TEST(ToPractise, UnderHalfOrMoreThan15PointsUnderTheClass) {
  const auto part = [](int16_t correct, int16_t questions) {
    return breakdown_figure{questions, correct, percent_of(correct, questions)};
  };
  const struct {
    breakdown_figure own, whole_class;
    bool practise;
  } cases[] = {
      {part(1, 2), part(1, 2), false},      // 50.0 is not under half
      {part(5, 11), part(5, 11), true},     // 45.5
      {part(6, 12), part(26, 40), false},   // 50.0 against 65.0: 15 points, not more
      {part(6, 12), part(263, 400), true},  // against 65.8 (65.75 printed up)
      {part(11, 16), part(30, 30), true},   // 68.8 against 100.0
      {part(0, 0), part(10, 20), false},    // no questions
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_practise(c.own, c.whole_class), c.practise)
        << format_percent(c.own.percent, 0) << " against "
        << format_percent(c.whole_class.percent, 0);
  }
}

// By name, letters of either case alike, then by slot; by slot when the
// names are hidden; one slot alone; only finished students.
TEST(SheetStudents, ByNameThenSlotOrBySlotAlone) {
  class_results results;
  const auto add = [&](int16_t slot, std::string_view name, student_state state) {
    student_row row;
    row.slot = slot;
    row.name = name;
    row.state = state;
    results.students.push_back(row);
  };
  add(2, "bob", student_state::finished);
  add(3, "ALICE", student_state::finished);
  add(4, "CARL", student_state::in_progress);
  add(5, "Bob", student_state::finished);
  add(6, "", student_state::finished);
  add(7, "DORA", student_state::score_file_missing);
  const auto slots = [&](const sheet_settings& settings) {
    std::vector<int> order;
    for (const student_row* student : sheet_students(results, settings))
      order.push_back(student->slot);
    return order;
  };
  EXPECT_EQ(slots({}), (std::vector<int>{6, 3, 2, 5}));
  EXPECT_EQ(slots({.class_name = {}, .anonymous = true, .slot = {}}),
            (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(slots({.class_name = {}, .anonymous = false, .slot = 5}), (std::vector<int>{5}));
  EXPECT_EQ(slots({.class_name = {}, .anonymous = false, .slot = 4}), (std::vector<int>{}));
}

}  // namespace

// A sheet whose name is empty, or blanks alone, names its slot, so that its
// heading is never empty.
TEST_F(AnswersTest, ASheetWithNoNameNamesItsSlot) {
  drive.put("eng1.dat", roster_of({"A", "B"}));
  drive.put("se_act.x01", score_file("", 4, 1, std::string(75, '1')));
  drive.put("se_act.x02", score_file("   ", 4, 2, std::string(75, '1')));
  const std::string page = sheets_page(class_results_of(read_class(0)), {});
  EXPECT_NE(page.find("id=\"sheet-1-name\" class=\"student\">Slot 1</h2>"), std::string::npos);
  EXPECT_NE(page.find("id=\"sheet-2-name\" class=\"student\">Slot 2</h2>"), std::string::npos);
}
