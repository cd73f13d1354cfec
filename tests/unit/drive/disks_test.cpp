// The disks beside a drive that is a symlink: which folders count, the swap
// that re-points the link in name order or in the listed order, each disk
// once, what a swap that cannot be made says, and what the status says.
#include "drive/disks.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "drive/disks_swap.h"
#include "drive/drive.h"
#include "drive/drive_temp.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<disk_label, 3> labels = {{
    {"emang.txt", "MANAGEMENT disk", true},
    {"english1.txt", "ENGLISH TEST #1 disk", false},
    {"english2.txt", "ENGLISH TEST #2 disk", false},
}};

// A folder with disks/management (emang.txt), disks/test1 (ENGLISH1.TXT, as
// copied off a DOS floppy), disks/test2, disks/notes (no label) and a plain
// file beside them; the drive is the symlink "drive" -> disks/management.
class DisksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disks_set_labels(labels);
    unsetenv("ENGLISH_DISKS");
  }
  void TearDown() override { unsetenv("ENGLISH_DISKS"); }
  std::string link() const { return fs::read_symlink(drive_path()).string(); }
  // The link's text after each of presses swaps, each of which must swap.
  std::vector<std::string> swaps(int presses) const {
    std::vector<std::string> texts;
    for (int k = 0; k < presses; ++k) {
      const disks_swap_result swap = disks_swap_next();
      EXPECT_EQ(swap.outcome, disks_swap::swapped) << "press " << k + 1;
      texts.push_back(link());
    }
    return texts;
  }
  test_disks disks{{"disks/management", "disks/test1", "disks/test2", "disks/notes"},
                   {{"disks/management/emang.txt", ""},
                    {"disks/test1/ENGLISH1.TXT", ""},
                    {"disks/test2/english2.txt", ""},
                    {"disks/stray.txt", ""}}};
  const test_drive& root = disks.scratch;
};

using texts = std::vector<std::string>;

// The folder in the drive and the description of its label.
std::string in_drive() {
  const disks_drive drive = disks_in_drive();
  return drive.folder + " - " +
         (drive.label ? std::string(drive.label->description) : std::string("no label"));
}

TEST_F(DisksTest, ADriveThatIsASymlinkIsSwappable) {
  EXPECT_TRUE(disks_in_drive().swappable);
  EXPECT_EQ(disks_in_drive().link_error, 0);
}

TEST_F(DisksTest, SwapGoesRoundTheDisksKeepingTheLinkRelative) {
  EXPECT_EQ(in_drive(), "management - MANAGEMENT disk");
  EXPECT_EQ(swaps(3), (texts{"disks/test1", "disks/test2", "disks/management"}));
  ASSERT_EQ(disks_swap_next().outcome, disks_swap::swapped);
  EXPECT_EQ(in_drive(), "test1 - ENGLISH TEST #1 disk");
  // The link was renamed over: no temporary link is left beside it.
  EXPECT_EQ(root.listing(), "disks\ndrive\n");
}

TEST_F(DisksTest, AFolderWithoutLabelIsNamedAsSuchAndLeftForTheFirstDisk) {
  disks.swap_to("disks/notes");
  EXPECT_EQ(in_drive(), "notes - no label");
  EXPECT_EQ(swaps(1), texts{"disks/management"});
}

// The label is the first of the labels, in their order, that the folder
// carries as a regular file in any case: an earlier label in another case
// comes before a later one in its own spelling.
TEST_F(DisksTest, TheLabelIsTheFirstLabelFileInAnyCase) {
  struct label_case {
    std::vector<const char*> files;
    const char* folder;  // a folder of that name, not a file
    const char* shown;
  };
  const std::vector<label_case> cases = {
      {{"EMANG.TXT", "english1.txt"}, nullptr, "MANAGEMENT disk"},
      {{"english2.txt", "English1.Txt"}, nullptr, "ENGLISH TEST #1 disk"},
      {{"english2.txt"}, "emang.txt", "ENGLISH TEST #2 disk"},
      {{}, "EMANG.TXT", "no label"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const std::string disk = "disks/case" + std::to_string(k);
    fs::create_directories(root.file(disk));
    for (const char* file : cases[k].files) root.put(disk + "/" + file, "");
    if (cases[k].folder != nullptr) fs::create_directory(root.file(disk + "/" + cases[k].folder));
    disks.swap_to(disk);
    EXPECT_EQ(in_drive(), "case" + std::to_string(k) + " - " + cases[k].shown);
  }
}

// The drive's own symlink standing beside the disks, or any other name of
// the disk in the drive, is never the next disk, wherever it sorts.
TEST_F(DisksTest, TheDriveBesideTheDisksIsNoDisk) {
  for (const char* name : {"adrive", "drive", "mdrive", "zdrive"}) {
    SCOPED_TRACE(name);
    const std::string drive = root.file(std::string("disks/") + name);
    fs::create_directory_symlink("management", drive);
    drive_set_path(drive);
    EXPECT_EQ(in_drive(), "management - MANAGEMENT disk");
    EXPECT_EQ(swaps(6), (texts{"test1", "test2", "management", "test1", "test2", "management"}));
    fs::remove(drive);
  }
}

// Two names of one folder are one disk, at the first of its places in name
// order; the round still reaches each disk once.
TEST_F(DisksTest, ADiskOfTwoNamesCountsOnceAtItsFirstPlace) {
  fs::create_directory_symlink("test2", root.file("disks/a_test2"));
  fs::create_directory_symlink("test1", root.file("disks/test1b"));
  EXPECT_EQ(swaps(4), (texts{"disks/test1", "disks/a_test2", "disks/management", "disks/test1"}));
  // Put in by hand under its second name, it is the same disk: the round
  // goes on from its place, and never to its first name.
  disks.swap_to("disks/test2");
  EXPECT_EQ(swaps(3), (texts{"disks/management", "disks/test1", "disks/a_test2"}));
}

TEST_F(DisksTest, TheVariableListsDisksAnywhere) {
  const std::string elsewhere = root.file("elsewhere");
  fs::create_directories(elsewhere);
  const std::string list =
      root.file("disks/test2") + ":" + elsewhere + "/:" + root.file("disks/management");
  setenv("ENGLISH_DISKS", list.c_str(), 1);
  // management is last: the list wraps.
  EXPECT_EQ(swaps(3), (texts{root.file("disks/test2"), elsewhere, root.file("disks/management")}));
}

// Entries that are no folders are passed over, an entry that leads to a
// folder listed before it is that disk, and the drive's own link is none:
// every press puts a folder in, and the round reaches each disk once.
TEST_F(DisksTest, TheVariableGivesEachFolderOnce) {
  struct list_case {
    std::string list;
    texts round;  // from management
  };
  const std::string test1 = root.file("disks/test1");
  const std::vector<list_case> cases = {
      {"disks/management::/nonexistent:disks/test1:disks/test2",
       {"disks/test1", "disks/test2", "disks/management", "disks/test1"}},
      {"disks/test1:disks/test1:disks/management",
       {"disks/test1", "disks/management", "disks/test1"}},
      {"disks/stray.txt:disks/test1:" + test1 + "/:disks/./test1:disks/management",
       {"disks/test1", "disks/management", "disks/test1"}},
      {"drive:disks/management:disks/test1:disks/test2",
       {"disks/test1", "disks/test2", "disks/management", "disks/test1"}},
      {"disks/test1:" + root.file("drive") + ":disks/management:disks/test2",
       {"disks/test2", "disks/test1", "disks/management", "disks/test2"}},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.list);
    disks.swap_to("disks/management");
    setenv("ENGLISH_DISKS", c.list.c_str(), 1);
    EXPECT_EQ(swaps(static_cast<int>(c.round.size())), c.round);
  }
}

TEST_F(DisksTest, APlainFolderIsNeverSwapped) {
  drive_set_path(root.file("disks/test2"));
  EXPECT_FALSE(disks_in_drive().swappable);
  EXPECT_EQ(disks_swap_next().outcome, disks_swap::not_a_link);
  EXPECT_EQ(in_drive(), "test2 - ENGLISH TEST #2 disk");
  EXPECT_EQ(fs::read_symlink(root.file("drive")).string(), "disks/management");
}

TEST_F(DisksTest, OneDiskAloneIsNoSwap) {
  fs::remove_all(root.file("disks/test1"));
  fs::remove_all(root.file("disks/test2"));
  EXPECT_EQ(disks_swap_next().outcome, disks_swap::no_other_disk);
  setenv("ENGLISH_DISKS", "disks/management:/nonexistent:drive", 1);
  EXPECT_EQ(disks_swap_next().outcome, disks_swap::no_other_disk);
  EXPECT_EQ(link(), "disks/management");
}

// The new link cannot be made (its name is taken by a folder): the swap
// says why, and the drive keeps its disk.
TEST_F(DisksTest, ALinkThatCannotBeMadeLeavesTheDrive) {
  const std::string taken = root.file(".drive.swap." + drive_temp_owner());
  fs::create_directory(taken);
  const disks_swap_result swap = disks_swap_next();
  EXPECT_EQ(swap.outcome, disks_swap::link_unchanged);
  EXPECT_EQ(swap.error, EEXIST);
  EXPECT_EQ(link(), "disks/management");
}

// The drive is looked at again when its link or its folder changed, also
// once the folders' change times are older than the 2 s that FAT keeps
// times to (so that only the changes themselves tell); and the class file
// of the disk in it at every look, since writing it over in its place
// changes no folder.
TEST_F(DisksTest, AChangeByHandIsSeenAtTheNextLook) {
  root.put("disks/management/class.txt", "Period 3\r\n");
  EXPECT_EQ(in_drive(), "management - MANAGEMENT disk");
  EXPECT_EQ(disks_in_drive().class_name, "Period 3");
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(in_drive(), "management - MANAGEMENT disk");
  root.put("disks/management/class.txt", "Period 5\r\n");
  EXPECT_EQ(disks_in_drive().class_name, "Period 5");
  disks.swap_to("disks/test2");
  EXPECT_EQ(in_drive(), "test2 - ENGLISH TEST #2 disk");
  EXPECT_EQ(disks_in_drive().class_name, "");  // a test disk is no class's
  root.put("disks/test2/EMANG.TXT", "");
  EXPECT_EQ(in_drive(), "test2 - MANAGEMENT disk");
  EXPECT_EQ(disks_in_drive().class_name, "test2");
  fs::remove(root.file("disks/test2/EMANG.TXT"));
  EXPECT_EQ(in_drive(), "test2 - ENGLISH TEST #2 disk");
}

}  // namespace
