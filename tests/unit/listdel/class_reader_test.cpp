// A class read off a temporary drive: each read stands alone, so the same
// class read again, after another, gives the same figures, and the tables
// of the print run are left as they were.
#include "listdel/class_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "listdel/json_export.h"
#include "listdel/statistics.h"
#include "records/file_tables.h"
#include "test_drive.h"

namespace {

std::string score_file(std::string_view name, int status, int slot, std::string_view answers) {
  return std::string(name) + "\r\n0012\r\n0034\r\n" + std::to_string(status) + "\r\n0" +
         std::to_string(slot) + "\r\n" + std::string(answers);
}

// Test #1: slot 1 finished with 50 right, slot 2 in progress, slot 4 without
// its score file. Test #2: one student in slot 3, all right, on another key.
TEST(ClassReader, TheSameClassReadAgainGivesTheSameFigures) {
  test_drive drive;
  const std::string categories = std::string(16, '1') + std::string(12, '2') +
                                 std::string(12, '3') + std::string(12, '4') +
                                 std::string(12, '5') + std::string(11, '6');
  drive.put("ae_act.dat", "KEY 1\r\n" + std::string(75, '1') + categories);
  drive.put("ae_ac2.dat", "KEY 2\r\n" + std::string(75, '4') + categories);
  drive.put("eng1.dat", "ANN\r\nBEN\r\n*\r\nDAN\r\n");
  drive.put("eng2.dat", "*\r\n*\r\nCAL\r\n");
  drive.put("se_act.x01", score_file("ANN", 8, 1, std::string(50, '1') + std::string(25, '2')));
  drive.put("se_act.x02", score_file("BEN", 1, 2, std::string(75, '1')));
  drive.put("se_ac2.x03", score_file("CAL", 4, 3, std::string(75, '4')));
  slot_used.fill(1);
  answer_key.fill(9);
  score.status = 6;

  const class_record first = read_class(0);
  const class_record other = read_class(1);
  const class_record again = read_class(0);
  ASSERT_EQ(first.students.size(), 3u);
  EXPECT_FALSE(first.students[2].score.has_value());
  EXPECT_EQ(first.folder, drive.path);
  ASSERT_EQ(other.students.size(), 1u);
  EXPECT_EQ(other.students[0].slot, 3);

  const std::string figures = results_json(class_results_of(first));
  EXPECT_EQ(results_json(class_results_of(again)), figures);
  EXPECT_NE(results_json(class_results_of(other)), figures);
  const class_results results = class_results_of(again);
  EXPECT_EQ(results.students[0].correct, 50);
  EXPECT_EQ(results.statistics.finished, 1);
  EXPECT_EQ(class_results_of(other).students[0].correct, 75);
  for (int16_t flag : slot_used) EXPECT_EQ(flag, 1);
  for (int16_t entry : answer_key) EXPECT_EQ(entry, 9);
  EXPECT_EQ(score.status, 6);
}

}  // namespace
