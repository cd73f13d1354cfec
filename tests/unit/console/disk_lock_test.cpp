// The commands' lock of the disk: taken at once when free, waited for while
// another holder has it (window 9 says so, Escape gives up), and a message
// when the disk takes no lock at all.
#include "console/disk_lock.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "console/windows.h"
#include "drive/drive.h"
#include "keys/kbd.h"
#include "console_fixture.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

class DiskLockTest : public SupportTest {
 protected:
  void SetUp() override {
    SupportTest::SetUp();
    make_window(0, " TITLE ", 0, 0, 24, 78, 1);
    show_window(0);
    make_window(9, "", 17, 17, 23, 62, 1);
  }
  static std::string page() { return page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79); }
  // Window 9's interior row, from column 4, as long as text.
  static std::string at_row(int row, const std::string& text) {
    return page_dump_text(18 + row, 22, 18 + row, 21 + static_cast<int>(text.size()));
  }
  static std::string attr_of(int row) { return page_dump_attrs(18 + row, 22, 18 + row, 22); }
  test_drive drive;
};

TEST_F(DiskLockTest, AFreeDiskIsLockedWithoutAWord) {
  const std::string before = page();
  drive_lock lock;
  EXPECT_TRUE(take_disk_lock(lock));
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(page(), before);
}

// Keys other than Escape are ignored while it waits. Window 9, shown before
// (the save's), keeps the wait's lines; shown for the wait (the delete's),
// it goes again and the page is as it was.
TEST_F(DiskLockTest, EscapeGivesUpTheWaitForAnotherHolder) {
  drive_lock other;
  ASSERT_EQ(other.try_lock(), drive_lock_state::held);
  for (const bool shown_before : {true, false}) {
    SCOPED_TRACE(shown_before);
    if (shown_before) show_window(9);
    const std::string before = page();
    term_feed_keys({kbd_key_for_char('x'), kbd_enter, kbd_space, kbd_escape, kbd_space});
    drive_lock lock;
    EXPECT_FALSE(take_disk_lock(lock));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(term_wait_key_for(0), kbd_space);  // the key after Escape is left
    if (shown_before) {
      EXPECT_EQ(at_row(0, "ANOTHER PROGRAM is WRITING this DISK"),
                "ANOTHER PROGRAM is WRITING this DISK\n");
      EXPECT_EQ(attr_of(0), "03\n");
      EXPECT_EQ(at_row(3, "PLEASE WAIT  :  <ESC> GIVE UP"), "PLEASE WAIT  :  <ESC> GIVE UP\n");
      EXPECT_EQ(attr_of(3), "07\n");
      close_window(9, 1);
    } else {
      EXPECT_EQ(page(), before);
    }
  }
}

// No key is pressed: the wait goes on until the other holder lets go.
TEST_F(DiskLockTest, TheWaitEndsWhenTheOtherHolderLetsGo) {
  std::optional<drive_lock> other;
  other.emplace();
  ASSERT_EQ(other->try_lock(), drive_lock_state::held);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    other.reset();
  });
  drive_lock lock;
  const bool held = take_disk_lock(lock);
  release.join();
  EXPECT_TRUE(held);
  EXPECT_TRUE(lock.held());
}

// No disk in the drive: the command goes on to reads that find nothing.
TEST_F(DiskLockTest, NoDiskInTheDriveGoesOnWithoutAWord) {
  drive_set_path(drive.file("no disk"));
  const std::string before = page();
  drive_lock lock;
  EXPECT_TRUE(take_disk_lock(lock));
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(page(), before);
}

// A lock file cannot be made where a folder stands at its name.
TEST_F(DiskLockTest, ADiskThatTakesNoLockGetsNothingWritten) {
  drive_lock_force_file(true);
  fs::create_directory(drive.file(drive_lock_name));
  const std::string before = page();
  term_feed_keys({kbd_key_for_char('x'), kbd_space});
  drive_lock lock;
  EXPECT_FALSE(take_disk_lock(lock));
  EXPECT_FALSE(term_key_waiting());
  EXPECT_EQ(page(), before);  // window 9 closed again after Space

  show_window(9);
  term_feed_keys({kbd_space});
  drive_lock again;
  EXPECT_FALSE(take_disk_lock(again));
  EXPECT_EQ(at_row(0, "CANNOT LOCK the MANAGEMENT disk"), "CANNOT LOCK the MANAGEMENT disk\n");
  EXPECT_EQ(attr_of(0), "0C\n");
  EXPECT_EQ(at_row(1, "NOTHING WRITTEN"), "NOTHING WRITTEN\n");
  EXPECT_EQ(attr_of(1), "07\n");
  EXPECT_EQ(at_row(3, std::string(continue_prompt_text)), std::string(continue_prompt_text) + "\n");
  drive_lock_force_file(false);
}

}  // namespace
