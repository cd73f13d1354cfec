// What the commands keep in the trash and how a kept student goes back:
// into the slot it had when that is free, else the first free slot with
// its slot line changed to match, nowhere when the roster is full; a file
// in the way is kept first.
#include "frame/trash_restore.h"

#include <gtest/gtest.h>

#include <string>

#include "drive/drive.h"
#include "drive/trash.h"
#include "frame/trash_keep.h"
#include "records/file_tables.h"
#include "records/roster_file.h"
#include "test_drive.h"

namespace {

std::string score_file(std::string_view name, int slot, int right) {
  std::string text = std::string(name) + "\r\n0012\r\n0034\r\n8\r\n";
  text += (slot < 10 ? "0" : "") + std::to_string(slot) + "\r\n";
  return text + std::string(static_cast<size_t>(right), '1') +
         std::string(75 - static_cast<size_t>(right), '2');
}

std::string line_of(std::string_view name, int right) {
  std::string field(name);
  field.resize(23, ' ');
  return field + " comp. " + std::to_string(right);
}

// A roster of 32 lines: the given slots used, the rest free.
std::string roster_of(std::initializer_list<std::pair<int, std::string>> used) {
  std::string text;
  for (int slot = 1; slot <= 32; ++slot) {
    std::string line = "*";
    for (const auto& [s, l] : used) {
      if (s == slot) line = l;
    }
    text += line + "\r\n";
  }
  return text;
}

struct TrashRestoreTest : ::testing::Test {
  test_drive drive;
  roster_lines roster{};

  // ANN of slot 3 deleted: her item in the trash, slot 3 free.
  uint32_t delete_ann(std::initializer_list<std::pair<int, std::string>> others) {
    drive.put("eng1.dat", roster_of(others));
    drive.put("se_act.x03", score_file("ANN", 3, 60));
    const kept_file kept = keep_deleted_student(0, 3, line_of("ANN", 60) + "\n");
    EXPECT_EQ(kept.outcome, keeping::kept);
    drive_remove("se_act.x03");
    return kept.id;
  }
};

TEST_F(TrashRestoreTest, IntoItsOwnSlotByteForByte) {
  const uint32_t id = delete_ann({{1, line_of("BEN", 10)}});
  const restore_result result = restore_student(*trash_find(id), roster);
  EXPECT_EQ(result.outcome, restoring::restored);
  EXPECT_EQ(result.slot, 3);
  EXPECT_EQ(result.name, "ANN");
  EXPECT_EQ(drive.get("se_act.x03"), score_file("ANN", 3, 60));
  EXPECT_EQ(drive.get("eng1.dat"), roster_of({{1, line_of("BEN", 10)}, {3, line_of("ANN", 60)}}));
  EXPECT_EQ(slot_used[2], 1);
  EXPECT_FALSE(trash_find(id));
}

TEST_F(TrashRestoreTest, ItsSlotTakenIntoTheFirstFreeSlotWithThatSlotLine) {
  const uint32_t id = delete_ann({{1, line_of("BEN", 10)}, {2, line_of("CY", 20)}});
  drive.put("eng1.dat", roster_of({{1, line_of("BEN", 10)}, {3, line_of("DOT", 30)}}));
  const restore_result result = restore_student(*trash_find(id), roster);
  EXPECT_EQ(result.outcome, restoring::restored);
  EXPECT_EQ(result.slot, 2);
  EXPECT_EQ(drive.get("se_act.x02"), score_file("ANN", 2, 60));
  EXPECT_EQ(drive.get("eng1.dat"),
            roster_of({{1, line_of("BEN", 10)}, {2, line_of("ANN", 60)}, {3, line_of("DOT", 30)}}));
}

TEST_F(TrashRestoreTest, TheRosterFullChangesNothing) {
  const uint32_t id = delete_ann({});
  std::string full;
  for (int slot = 1; slot <= 32; ++slot) full += line_of("S" + std::to_string(slot), 1) + "\r\n";
  drive.put("eng1.dat", full);
  const std::string before = drive.listing() + drive.listing("trash");
  const restore_result result = restore_student(*trash_find(id), roster);
  EXPECT_EQ(result.outcome, restoring::roster_full);
  EXPECT_EQ(drive.get("eng1.dat"), full);
  EXPECT_EQ(drive.listing() + drive.listing("trash"), before);
}

// A score file left in the free slot, with other bytes, is kept before it
// is replaced; one with the very bytes is not kept twice.
TEST_F(TrashRestoreTest, AFileInTheWayIsKeptFirst) {
  const uint32_t id = delete_ann({});
  drive.put("se_act.x03", score_file("STRAY", 3, 5));
  ASSERT_EQ(restore_student(*trash_find(id), roster).outcome, restoring::restored);
  const std::optional<std::vector<trash_item>> items = trash_items();
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().field("name"), "STRAY");
  EXPECT_EQ(items->front().field("by"), "restore");
  EXPECT_EQ(trash_copy(items->front().id), score_file("STRAY", 3, 5));

  const uint32_t again = delete_ann({});
  drive.put("se_act.x03", score_file("ANN", 3, 60));
  ASSERT_EQ(restore_student(*trash_find(again), roster).outcome, restoring::restored);
  EXPECT_EQ(trash_items()->size(), 1u);
}

// An item of a slot that had no roster line (a score file that a save
// replaced in an empty slot) gets the summary line a save writes.
TEST_F(TrashRestoreTest, NoRosterLineGetsTheSummaryLine) {
  drive.put("eng1.dat", roster_of({}));
  drive.put("ae_act.dat", "KEY\r\n" + std::string(75, '1') + std::string(75, '1'));
  drive.put("se_act.x07", score_file("EVE", 7, 42));
  const kept_file kept = keep_replaced_file("se_act.x07", 0, 7, "", kept_by_save);
  ASSERT_EQ(kept.outcome, keeping::kept);
  drive_remove("se_act.x07");
  ASSERT_EQ(restore_student(*trash_find(kept.id), roster).outcome, restoring::restored);
  EXPECT_EQ(drive.get("eng1.dat"), roster_of({{7, line_of("EVE", 42)}}));
}

// A deleted student whose score file was missing keeps the roster line
// alone; one whose file cannot be read keeps nothing (the delete stops).
TEST_F(TrashRestoreTest, ADeleteKeepsTheLineAloneOrNothing) {
  const kept_file alone = keep_deleted_student(0, 4, line_of("GUS", 0));
  ASSERT_EQ(alone.outcome, keeping::kept);
  EXPECT_FALSE(trash_find(alone.id)->has_copy);
  EXPECT_EQ(trash_find(alone.id)->field("roster"), line_of("GUS", 0));
  drive.put("eng1.dat", roster_of({}));
  ASSERT_EQ(restore_student(*trash_find(alone.id), roster).outcome, restoring::restored);
  EXPECT_EQ(drive.get("eng1.dat"), roster_of({{4, line_of("GUS", 0)}}));
  EXPECT_FALSE(drive.exists("se_act.x04"));

  drive.put("se_act.x05", score_file("HAL", 5, 1));
  drive_fail_reads(EIO);
  const kept_file failed = keep_deleted_student(0, 5, line_of("HAL", 1));
  drive_fail_reads(0);
  EXPECT_EQ(failed.outcome, keeping::failed);
  EXPECT_FALSE(failed.may_go_on());
  EXPECT_EQ(trash_items()->size(), 0u);
}

// A test disk's file is on the roster when its slot's line names its
// student: not when it carries 99, nor when the slot is another's now.
TEST_F(TrashRestoreTest, ATestDiskFileIsOnTheRosterWhenItsSlotNamesItsStudent) {
  drive.put("eng1.dat", roster_of({{2, line_of("IDA", 30)}, {3, line_of("JO", 40)}}));
  read_file(roster, "eng1.dat");
  struct {
    const char* what;
    std::string file;
    bool on_roster;
    std::string line;
  } cases[] = {
      {"saved", score_file("IDA", 2, 31), true, line_of("IDA", 30)},
      {"never saved", score_file("IDA", 99, 31), false, ""},
      {"its slot another's", score_file("KIM", 3, 31), false, ""},
      {"its slot free", score_file("LEE", 4, 31), false, ""},
  };
  for (const auto& c : cases) {
    drive.put("se_act.dat", c.file);
    const kept_file kept = keep_test_disk_file("se_act.dat", 0, roster);
    ASSERT_EQ(kept.outcome, keeping::kept) << c.what;
    EXPECT_EQ(kept.on_roster, c.on_roster) << c.what;
    EXPECT_EQ(trash_find(kept.id)->field("roster"), c.line) << c.what;
    EXPECT_EQ(trash_find(kept.id)->field("state"), "comp.") << c.what;
  }
  drive_remove("se_act.dat");
  EXPECT_EQ(keep_test_disk_file("se_act.dat", 0, roster).outcome, keeping::nothing_to_keep);
}

TEST(TrashBytes, TheSlotLineOfAScoreFile) {
  EXPECT_EQ(with_slot_line(score_file("ANN", 3, 1), 12), score_file("ANN", 12, 1));
  EXPECT_EQ(with_slot_line("A\n1\n2\n4\n  7\nrest", 5), "A\n1\n2\n4\n05\nrest");
  EXPECT_EQ(with_slot_line("A\r\n1\r\n2\r\n", 5), "A\r\n1\r\n2\r\n");
  const score_bytes held =
      score_bytes_of("A NAME OF MORE THAN 23 CHARACTERS\r\n12\r\n 3 \r\n8\r\n07\r\n");
  EXPECT_EQ(held.name, "A NAME OF MORE THAN 23 ");
  EXPECT_EQ(held.status, 8);
  EXPECT_EQ(held.slot, 7);
  EXPECT_EQ(score_bytes_of("BOB\r\n1\r\n2\x1A\r\n4\r\n05\r\n").slot, 0);
}

}  // namespace
