// The disks beside a drive that is a symlink: which folders count, the swap
// that re-points the link in name order, and what the status says.
#include "drive/disks.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include "drive/drive.h"
#include "drive/drive_temp.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<disk_label, 3> labels = {{
    {"emang.txt", "MANAGEMENT disk"},
    {"english1.txt", "ENGLISH TEST #1 disk"},
    {"english2.txt", "ENGLISH TEST #2 disk"},
}};

// A folder with disks/management (emang.txt), disks/test1 (ENGLISH1.TXT, as
// copied off a DOS floppy), disks/test2, disks/notes (no label) and a plain
// file beside them; the drive is the symlink "drive" -> disks/management.
class disks_test : public ::testing::Test {
 protected:
  void SetUp() override {
    disks_set_labels(labels);
    unsetenv("ENGLISH_DISKS");
    for (const char* disk : {"management", "test1", "test2", "notes"})
      fs::create_directories(root.file(std::string("disks/") + disk));
    root.put("disks/management/emang.txt", "");
    root.put("disks/test1/ENGLISH1.TXT", "");
    root.put("disks/test2/english2.txt", "");
    root.put("disks/stray.txt", "");
    fs::create_directory_symlink("disks/management", root.file("drive"));
    drive_set_path(root.file("drive"));
  }
  void TearDown() override { unsetenv("ENGLISH_DISKS"); }
  std::string link() const { return fs::read_symlink(root.file("drive")).string(); }
  test_drive root;
};

TEST_F(disks_test, ADriveThatIsASymlinkIsSwappable) {
  EXPECT_TRUE(disks_in_drive().swappable);
}

TEST_F(disks_test, SwapGoesRoundTheDisksKeepingTheLinkRelative) {
  EXPECT_EQ(disks_in_drive().text, "Drive: management - MANAGEMENT disk");
  for (const char* expected : {"disks/test1", "disks/test2", "disks/management"}) {
    ASSERT_TRUE(disks_swap_next());
    EXPECT_EQ(link(), expected);
  }
  ASSERT_TRUE(disks_swap_next());
  EXPECT_EQ(disks_in_drive().text, "Drive: test1 - ENGLISH TEST #1 disk");
  // The link was renamed over: no temporary link is left beside it.
  EXPECT_EQ(root.listing(), "disks\ndrive\n");
}

TEST_F(disks_test, AFolderWithoutLabelIsNamedAsSuchAndLeftForTheFirstDisk) {
  fs::remove(root.file("drive"));
  fs::create_directory_symlink("disks/notes", root.file("drive"));
  EXPECT_EQ(disks_in_drive().text, "Drive: notes - no disk label");
  ASSERT_TRUE(disks_swap_next());
  EXPECT_EQ(link(), "disks/management");
}

TEST_F(disks_test, TheVariableListsDisksAnywhere) {
  const std::string elsewhere = root.file("elsewhere");
  fs::create_directories(elsewhere);
  const std::string list = root.file("disks/test2") + ":" + elsewhere + "/:" +
                           root.file("disks/management");
  setenv("ENGLISH_DISKS", list.c_str(), 1);
  ASSERT_TRUE(disks_swap_next());  // management is last: the list wraps
  EXPECT_EQ(link(), root.file("disks/test2"));
  ASSERT_TRUE(disks_swap_next());
  EXPECT_EQ(link(), elsewhere);
}

TEST_F(disks_test, APlainFolderIsNeverSwapped) {
  drive_set_path(root.file("disks/test2"));
  EXPECT_FALSE(disks_in_drive().swappable);
  EXPECT_FALSE(disks_swap_next());
  EXPECT_EQ(disks_swap_error(), 0);  // nothing to swap is no failure
  EXPECT_EQ(disks_in_drive().text, "Drive: test2 - ENGLISH TEST #2 disk");
  EXPECT_EQ(link(), "disks/management");
}

TEST_F(disks_test, OneDiskAloneIsNoSwap) {
  fs::remove_all(root.file("disks/test1"));
  fs::remove_all(root.file("disks/test2"));
  EXPECT_FALSE(disks_swap_next());
  EXPECT_EQ(link(), "disks/management");
}

// A swap that cannot make its new link says why; so does a drive whose link
// cannot be read, which is no plain folder "swapped by hand".
TEST_F(disks_test, AFailedSwapAndAnUnreadableLinkTellTheCause) {
  const std::string fresh = root.file(".drive.swap." + drive_temp_owner());
  fs::create_directory(fresh);  // stands where the new link is made
  EXPECT_FALSE(disks_swap_next());
  EXPECT_EQ(disks_swap_error(), EEXIST);
  EXPECT_EQ(link(), "disks/management");
  fs::remove(fresh);
  ASSERT_TRUE(disks_swap_next());
  EXPECT_EQ(disks_swap_error(), 0);

  drive_set_path(root.file("gone"));
  const disks_drive in_drive = disks_in_drive();
  EXPECT_EQ(in_drive.text, "Drive: gone - its link cannot be read (No such file or directory)");
  EXPECT_EQ(in_drive.link_error, ENOENT);
  EXPECT_FALSE(in_drive.swappable);
  EXPECT_FALSE(disks_swap_next());
  EXPECT_EQ(disks_swap_error(), ENOENT);
}

}  // namespace
