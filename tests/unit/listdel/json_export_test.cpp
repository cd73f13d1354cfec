// The JSON export against a temporary drive: its shape, null where a figure
// is undefined, percents rounded as the CSV rounds them, and names as typed
// (escaped by the JSON library, with no spreadsheet apostrophe).
#include "listdel/json_export.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "test_drive.h"

namespace {

// The figures of the class of a test on the drive, as an export takes them.
class_results class_of(int16_t test) {
  return class_results_of(read_class(test));
}

using json = nlohmann::json;

std::string score_file(std::string_view name, int status, int slot, std::string_view answers) {
  return std::string(name) + "\r\n0012\r\n0034\r\n" + std::to_string(status) + "\r\n" +
         (slot < 10 ? "0" : "") + std::to_string(slot) + "\r\n" + std::string(answers);
}

// A roster whose first lines are the given ones; the other slots free.
std::string roster_of(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + "\r\n";
  for (size_t slot = lines.size(); slot < 32; ++slot) text += "*\r\n";
  return text;
}

struct JsonExportTest : ::testing::Test {
  test_drive drive;
  // Keyed answers all 1, categories 1 to 6 in runs.
  void SetUp() override {
    std::string categories = std::string(16, '1') + std::string(12, '2') + std::string(12, '3') +
                             std::string(12, '4') + std::string(12, '5') + std::string(11, '6');
    drive.put("ae_act.dat", "KEY\r\n" + std::string(75, '1') + categories);
  }
};

// Slot 1 finished with 46 right (61.3 %), a name with the characters JSON
// escapes and a formula's "="; slot 2 in progress; slot 3 without its score
// file; slot 4 free; slot 5 finished with 1 right.
TEST_F(JsonExportTest, RowsOfEachKind) {
  drive.put("eng1.dat", roster_of({"A", "B", "CARL", "*", "E"}));
  drive.put("se_act.x01",
            score_file("=\"Q\" \\ \x82", 4, 1, std::string(46, '1') + std::string(29, '2')));
  drive.put("se_act.x02", score_file("BEN", 1, 2, std::string(75, '1')));
  drive.put("se_act.x05", score_file("EVE", 8, 5, "1" + std::string(74, '0')));
  const json document = json::parse(results_json(class_of(0)));

  EXPECT_EQ(document["test"], 1);
  const json& students = document["students"];
  ASSERT_EQ(students.size(), 4u);
  EXPECT_EQ(students[0]["name"], "=\"Q\" \\ \u00E9");
  EXPECT_EQ(students[0]["state"], "finished");
  EXPECT_EQ(students[0]["correct"], 46);
  EXPECT_EQ(students[0]["incorrect"], 29);
  EXPECT_EQ(students[0]["percent"], 61.3);
  EXPECT_EQ(students[0]["topics"][0],
            json::parse(R"({"name": "Usage / Mechanics", "questions": 40, "correct": 40,
                            "percent": 100.0})"));
  EXPECT_EQ(students[0]["categories"].size(), 6u);
  for (size_t row : {1u, 2u}) {
    for (const char* key : {"correct", "incorrect", "percent", "topics", "categories"})
      EXPECT_TRUE(students[row][key].is_null()) << row << " " << key;
  }
  EXPECT_EQ(students[1]["state"], "in progress");
  EXPECT_EQ(students[2]["state"], "score file missing");
  EXPECT_EQ(students[2]["name"], "CARL");
  EXPECT_EQ(students[3]["slot"], 5);

  // 47 correct over 2: the printed average 23.5, percent 31.3.
  EXPECT_EQ(document["class_average"]["correct"], 23.5);
  EXPECT_EQ(document["class_average"]["percent"], 31.3);

  const json& items = document["items"];
  ASSERT_EQ(items.size(), 75u);
  EXPECT_EQ(items[0], json::parse(R"({"question": 1, "category": "Punctuation",
      "topic": "Usage / Mechanics", "key": 1, "correct": 2, "percent": 100.0,
      "most_frequent_wrong_answer": null, "students_who_gave_it": 0,
      "answered": {"1": 2, "2": 0, "3": 0, "4": 0}, "not_answered": 0,
      "discrimination": 0.0, "point_biserial": null, "flags": []})"));
  // Two students flag nothing, and the document says why.
  EXPECT_EQ(document["flags_withheld"], true);
  EXPECT_EQ(document["flags_withheld_reason"],
            "only 2 students finished: questions are flagged from 10 students on");
  EXPECT_EQ(items[74]["answered"]["2"], 1);
  EXPECT_EQ(items[74]["not_answered"], 1);

  const json& statistics = document["statistics"];
  EXPECT_EQ(statistics["finished"], 2);
  EXPECT_EQ(statistics["in_progress"], 1);
  EXPECT_EQ(statistics["score_file_missing"], 1);
  EXPECT_EQ(statistics["empty_slots"], 28);
  EXPECT_EQ(statistics["questions"], 75);
  EXPECT_DOUBLE_EQ(statistics["median_percent"].get<double>(), 47.0 / 2 / 75 * 100);
  EXPECT_TRUE(statistics["kr20"].is_number());
}

// Nobody finished: no item rows, and every figure of the class null.
TEST_F(JsonExportTest, NobodyFinished) {
  drive.put("eng1.dat", roster_of({"BEN"}));
  drive.put("se_act.x01", score_file("BEN", 1, 1, std::string(75, '1')));
  const json document = json::parse(results_json(class_of(0)));
  EXPECT_EQ(document["items"], json::array());
  EXPECT_TRUE(document["class_average"]["percent"].is_null());
  const json& statistics = document["statistics"];
  EXPECT_EQ(statistics["finished"], 0);
  for (const char* key : {"mean_percent", "median_percent", "sd_percent", "lowest_percent",
                          "highest_percent", "kr20", "sem"})
    EXPECT_TRUE(statistics[key].is_null()) << key;
}

}  // namespace
