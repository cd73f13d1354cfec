// The folder a command keeps to without a lock, and the rewrite that
// replaces only the file it read: a swap or a file put in its place
// between the read and the rewrite never gets the record read.
#include "drive/drive_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "drive/drive_temp.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

// Two test disks side by side and the drive a symlink to the first.
struct two_test_disks {
  test_drive scratch;
  two_test_disks() {
    for (const char* disk : {"test1", "test1b"}) {
      fs::create_directory(scratch.file(disk));
      scratch.put(std::string(disk) + "/se_act.dat", std::string(disk) + " student\r\n");
    }
    fs::create_directory_symlink("test1", scratch.file("drive"));
    drive_set_path(scratch.file("drive"));
  }
  void swap_to(const char* disk) const {
    fs::create_directory_symlink(disk, scratch.file("drive.new"));
    fs::rename(scratch.file("drive.new"), scratch.file("drive"));
  }
};

std::string first_line(drive_file& file) {
  std::array<char, 80> line{};
  drive_read_line(file, line);
  return line.data();
}

// Reads se_act.dat, lets happen what happens between the read and the
// rewrite, and rewrites it: what the rewrite did.
template <typename between>
drive_replacing read_then_rewrite(between meanwhile) {
  const drive_folder kept;
  drive_file_id read_as;
  {
    drive_handle file = drive_open_read("se_act.dat");
    if (!file) return drive_replacing::failed;
    read_as = drive_file_id_of(*file);
  }
  meanwhile();
  drive_handle file = drive_open_write("se_act.dat");
  if (!file) return drive_replacing::failed;
  drive_write(*file, "rewritten\n");
  return drive_commit_replacing(std::move(file), read_as);
}

// The rewrite lands on the disk read, though another is in the drive by
// then; once the folder is let go, names go through the drive again.
TEST(DriveFolder, ARewriteLandsOnTheDiskRead) {
  two_test_disks disks;
  EXPECT_EQ(read_then_rewrite([&] { disks.swap_to("test1b"); }), drive_replacing::done);
  EXPECT_EQ(disks.scratch.get("test1/se_act.dat"), "rewritten\r\n");
  EXPECT_EQ(disks.scratch.get("test1b/se_act.dat"), "test1b student\r\n");
  EXPECT_EQ(disks.scratch.listing("test1"), "se_act.dat\n");
  drive_handle now = drive_open_read("se_act.dat");
  ASSERT_TRUE(now);
  EXPECT_EQ(first_line(*now), "test1b student\n");
}

// Another file in its place (moved there, written over in place, the file
// gone) is not replaced: nothing is written, no temporary file stays.
TEST(DriveFolder, ARewriteReplacesOnlyTheFileRead) {
  struct change {
    const char* what;
    void (*make)(const test_drive&);
  };
  const change changes[] = {
      {"another file moved in its place",
       [](const test_drive& d) {
         d.put("test1/other", "test1 student\r\n");
         fs::rename(d.file("test1/other"), d.file("test1/se_act.dat"));
       }},
      {"written over in place, longer",
       [](const test_drive& d) { d.put("test1/se_act.dat", "test1 student, more\r\n"); }},
      {"removed", [](const test_drive& d) { fs::remove(d.file("test1/se_act.dat")); }},
  };
  for (const change& c : changes) {
    SCOPED_TRACE(c.what);
    two_test_disks disks;
    EXPECT_EQ(read_then_rewrite([&] { c.make(disks.scratch); }), drive_replacing::changed);
    const std::string now = disks.scratch.get("test1/se_act.dat");
    EXPECT_NE(now, "rewritten\r\n");
    EXPECT_EQ(disks.scratch.listing("test1"), now.empty() ? "" : "se_act.dat\n");
  }
}

// Every disk a command keeps to, with or without a lock, is swept of the
// temporary files that ended processes of this host left, as at start.
TEST(DriveFolder, AKeptFolderIsSwept) {
  const std::string owner = drive_temp_owner();
  const std::string host = owner.substr(0, owner.rfind('.'));
  const pid_t ended = fork();
  if (ended == 0) std::_Exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string left = ".se_act.dat." + host + "." + std::to_string(ended) + ".0.tmp";
  const std::string running = ".se_act.dat." + owner + ".7.tmp";
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "a lock" : "a folder kept");
    test_drive drive;
    drive.put(left, "half");
    drive.put(running, "half");
    {
      std::optional<drive_folder> kept;
      drive_lock lock;
      if (locked) {
        ASSERT_EQ(lock.try_lock(), drive_lock_state::held);
      } else {
        kept.emplace();
      }
      EXPECT_EQ(drive.listing(), (locked ? ".roster.lock\n" : "") + running + "\n");
    }
  }
}

// No folder in the drive: nothing is reached, though a disk is put in
// before the folder is let go.
TEST(DriveFolder, NoDiskIsNoDiskToTheEnd) {
  test_drive drive;
  drive.put("se_act.dat", "x\r\n");
  drive_set_path(drive.file("none"));
  {
    const drive_folder kept;
    drive_set_path(drive.path);
    EXPECT_FALSE(drive_open_read("se_act.dat"));
    EXPECT_FALSE(drive_open_write("se_act.dat"));
  }
  EXPECT_TRUE(drive_open_read("se_act.dat"));
}

}  // namespace
