// The class of a management disk: the first line of its class file in any
// case, shown as typed without its control bytes, or the name of the folder
// a link leads to; and the names that can be written as a class's.
#include "drive/class_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

class ClassNameTest : public ::testing::Test {
 protected:
  test_disks disks{{"disks/period3", "disks/other"}, {{"disks/period3/emang.txt", ""}}};
  std::string folder() const { return disks.scratch.path + "/disks/period3"; }
  void put(std::string_view name, std::string_view bytes) const {
    disks.scratch.put("disks/period3/" + std::string(name), bytes);
  }
};

TEST_F(ClassNameTest, TheFirstLineOfTheClassFileShownAsTyped) {
  struct name_case {
    std::string file;
    std::string bytes;
    std::string shown;
  };
  const std::string forty(40, 'x');
  const name_case cases[] = {
      {"class.txt", "Period 3\r\n", "Period 3"},
      {"CLASS.TXT", "Period 3\r\nMr Ames, room 12\r\n", "Period 3"},
      {"Class.Txt", "  Period 3  ", "Period 3"},
      {"class.txt", "Period 3\x1a then junk", "Period 3"},
      // Controls of every kind dropped, ESC of a clear-screen, a bell, a
      // C1 CSI in UTF-8, the direction controls and an editor's BOM.
      {"class.txt", "\uFEFFPer\x1b[2Jiod\x07 \u009B3\u202E!\u2066\r\n", "Per[2Jiod 3!"},
      {"class.txt", "Fran\u00E7ais 2\n", "Fran\u00E7ais 2"},
      // No UTF-8: a DOS editor's code page 437, its controls dropped too.
      {"class.txt", "Klasse 3\x84\x1b\x9A\r\n", "Klasse 3\xC3\xA4\xC3\x9C"},
      {"class.txt", forty + "yz\r\n", forty},
      {"class.txt", std::string(38, 'x') + "  yz", std::string(38, 'x')},
      // A line that shows nothing names nothing: the folder does.
      {"class.txt", "\r\nPeriod 3\r\n", "period3"},
      {"class.txt", " \x1b\x07\r\n", "period3"},
  };
  for (const name_case& c : cases) {
    put(c.file, c.bytes);
    EXPECT_EQ(class_name_of(folder()), c.shown) << c.file << ": " << c.bytes;
    fs::remove(folder() + "/" + c.file);
  }
}

// Only a regular file names the class: a link is never followed, so no
// read reaches a file off the disk, and a folder or a FIFO is no file.
TEST_F(ClassNameTest, OnlyARegularFileNamesTheClass) {
  disks.scratch.put("outside.txt", "Read Through The Link\r\n");
  fs::create_symlink("../../outside.txt", folder() + "/class.txt");
  EXPECT_EQ(class_name_of(folder()), "period3");
  fs::remove(folder() + "/class.txt");
  fs::create_directory(folder() + "/CLASS.TXT");
  EXPECT_EQ(class_name_of(folder()), "period3");
  fs::remove(folder() + "/CLASS.TXT");
  ASSERT_EQ(::mkfifo((folder() + "/class.txt").c_str(), 0600), 0);
  EXPECT_EQ(class_name_of(folder()), "period3");
}

// Without a class file, the class is the folder the drive's link leads to,
// through links of links, never the link's own name; a folder's name off
// the disk loses its control bytes and what is no UTF-8 too.
TEST_F(ClassNameTest, WithoutAClassFileTheFolderBehindTheLinksNamesIt) {
  EXPECT_EQ(class_name_of(drive_path()), "period3");
  fs::create_symlink("drive", disks.scratch.path + "/second");
  EXPECT_EQ(class_name_of(disks.scratch.path + "/second/"), "period3");
  const std::string odd = disks.scratch.path + "/disks/p\x1b[2J\2335\u202E";
  fs::create_directory(odd);
  EXPECT_EQ(class_name_of(odd), "p[2J5");
  EXPECT_EQ(class_name_of(disks.scratch.path + "/no such folder"), "no such folder");
}

// A name kept with what it was read from knows when the class file changed
// in its place (an editor that writes the file over), or went.
TEST_F(ClassNameTest, ANamingKnowsWhenItsFileChanged) {
  EXPECT_TRUE(class_naming_holds(class_naming_of(folder())));
  put("class.txt", "Period 3\r\n");
  const class_naming naming = class_naming_of(folder());
  EXPECT_EQ(naming.name, "Period 3");
  EXPECT_TRUE(class_naming_holds(naming));
  put("class.txt", "Period 3b\r\n");
  EXPECT_FALSE(class_naming_holds(naming));
  fs::remove(folder() + "/class.txt");
  EXPECT_FALSE(class_naming_holds(naming));
}

TEST(ClassNameFault, OnlyANameThatShowsAsGivenCanBeWritten) {
  const std::string too_long_reason = "the class name has 41 characters, more than the 40 shown";
  const std::string control = "the class name holds a control character";
  struct fault_case {
    std::string name;
    std::string fault;  // how the reason begins; "" for none
  };
  const fault_case cases[] = {
      {"Period 3", ""},
      {"  Period 3 ", ""},
      {std::string(40, 'x'), ""},
      {"  " + std::string(40, 'x') + "  ", ""},
      {[] {
         std::string e;
         for (int k = 0; k < 40; ++k) e += "\xC3\xA9";
         return e;
       }(),
       ""},
      {"", "the class name is empty"},
      {"   ", "the class name is empty"},
      {std::string(41, 'x'), too_long_reason},
      {"a\tb", control},
      {"Period\n3", control},
      {"a\x1b[2J", control},
      {"a\u202Eb", control},
      {"a\xFF", "the class name is not UTF-8 text"},
  };
  for (const fault_case& c : cases) {
    const std::string fault = class_name_fault(c.name);
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault) << c.name;
    EXPECT_EQ(fault.empty(), c.fault.empty()) << c.name;
  }
  EXPECT_EQ(class_name_trimmed("  Period 3 "), "Period 3");
}

}  // namespace
