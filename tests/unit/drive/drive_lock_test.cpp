// The lock of the disk in the drive: one holder at a time, whatever stands
// in the folder, and all of a holder's accesses in the folder it locked,
// however the drive is re-pointed meanwhile.
#include "drive/drive_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "drive/drive.h"
#include "drive/drive_pending.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

// A second holder finds the lock busy until the first lets go, and no file
// is left in the folder by either.
TEST(DriveLock, ASecondHolderIsBusyUntilTheFirstLetsGo) {
  test_drive drive;
  std::optional<drive_lock> first;
  first.emplace();
  ASSERT_EQ(first->try_lock(), drive_lock_state::held);
  EXPECT_EQ(first->try_lock(), drive_lock_state::held);
  {
    drive_lock second;
    EXPECT_EQ(second.try_lock(), drive_lock_state::busy);
    EXPECT_EQ(second.try_lock(), drive_lock_state::busy);
    EXPECT_FALSE(second.held());
    first.reset();
    EXPECT_EQ(second.try_lock(), drive_lock_state::held);
    EXPECT_TRUE(second.held());
  }
  EXPECT_EQ(drive.listing(), "");
}

// A holder that locks through the lock file (its file system takes flock on
// files only) and one that locks the folder exclude each other, whichever
// comes first, and neither leaves the file behind.
TEST(DriveLock, AFolderHolderAndAFileHolderExcludeEachOther) {
  test_drive drive;
  for (const bool file_first : {true, false}) {
    SCOPED_TRACE(file_first ? "through the file first" : "the folder first");
    std::optional<drive_lock> first;
    drive_lock_force_file(file_first);
    first.emplace();
    ASSERT_EQ(first->try_lock(), drive_lock_state::held);
    drive_lock_force_file(!file_first);
    {
      drive_lock second;
      EXPECT_EQ(second.try_lock(), drive_lock_state::busy);
      first.reset();
      EXPECT_EQ(second.try_lock(), drive_lock_state::held);
      drive_lock_force_file(file_first);
      drive_lock third;
      EXPECT_EQ(third.try_lock(), drive_lock_state::busy);
    }
    drive_lock_force_file(false);
    EXPECT_EQ(drive.listing(), "");
  }
}

// A program on another computer that holds the lock file's lock through a
// network file system holds, on the server, a byte-range write lock on it:
// a program there that locks the folder waits for it as well. Another
// process of ours stands in for the server's lock daemon.
TEST(DriveLock, AByteRangeLockOnTheFileIsWaitedFor) {
  test_drive drive;
  int locked[2];
  int release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t daemon = fork();
  if (daemon == 0) {
    const int fd = ::open(drive.file(std::string(drive_lock_name)).c_str(), O_RDWR | O_CREAT, 0644);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    char byte = fd >= 0 && ::fcntl(fd, F_SETLK, &range) == 0 ? 'y' : 'n';
    if (::write(locked[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) != 1) std::_Exit(1);
    std::_Exit(0);
  }
  ASSERT_GT(daemon, 0);
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  {
    drive_lock lock;
    EXPECT_EQ(lock.try_lock(), drive_lock_state::busy);
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    ASSERT_EQ(waitpid(daemon, nullptr, 0), daemon);
    EXPECT_EQ(lock.try_lock(), drive_lock_state::held);
  }
  EXPECT_EQ(drive.listing(), "");
  for (int fd : {locked[0], locked[1], release[0], release[1]}) ::close(fd);
}

// What may stand at the old lock file's name: a folder, symlinks (to a file
// of the disk, to nothing), a FIFO, a lock file left by a killed program.
void plant_folder(const test_drive& d, const std::string& n) {
  fs::create_directory(d.file(n));
}
void plant_symlink(const test_drive& d, const std::string& n) {
  d.put("target", "kept");
  fs::create_symlink(d.file("target"), d.file(n));
}
void plant_dangling(const test_drive& d, const std::string& n) {
  fs::create_symlink(d.file("none"), d.file(n));
}
void plant_fifo(const test_drive& d, const std::string& n) {
  ASSERT_EQ(mkfifo(d.file(n).c_str(), 0644), 0);
}
void plant_file(const test_drive& d, const std::string& n) {
  d.put(n, "");
}

// None of them defeats the lock, and the lock leaves each as it stands but
// the file left behind, which goes with the lock it serves again.
TEST(DriveLock, NothingAtTheLockFileNameDefeatsTheLock) {
  const std::string name(drive_lock_name);
  struct lock_case {
    const char* what;
    void (*plant)(const test_drive&, const std::string&);
  };
  const lock_case cases[] = {
      {"a folder", plant_folder},
      {"a symlink", plant_symlink},
      {"a dangling symlink", plant_dangling},
      {"a FIFO", plant_fifo},
      {"a file left behind", plant_file},
  };
  for (const lock_case& c : cases) {
    SCOPED_TRACE(c.what);
    test_drive drive;
    c.plant(drive, name);
    const std::string before = drive.listing();
    {
      drive_lock first;
      EXPECT_EQ(first.try_lock(), drive_lock_state::held);
      drive_lock second;
      EXPECT_EQ(second.try_lock(), drive_lock_state::busy);
    }
    EXPECT_EQ(drive.listing(), c.plant == plant_file ? "" : before);
    if (drive.exists("target")) {
      EXPECT_EQ(drive.get("target"), "kept");
    }
  }
}

// With no disk in the drive nothing is locked, and nothing is reached
// either until the holder goes, though a disk is put in meanwhile.
TEST(DriveLock, NoDiskInTheDriveIsNoDiskForTheHolder) {
  test_drive drive;
  drive.put("file", "");
  for (const char* path : {"none", "file"}) {
    SCOPED_TRACE(path);
    drive_set_path(drive.file(path));
    {
      drive_lock lock;
      EXPECT_EQ(lock.try_lock(), drive_lock_state::no_disk);
      EXPECT_EQ(lock.try_lock(), drive_lock_state::no_disk);
      EXPECT_FALSE(lock.held());
      drive_set_path(drive.path);  // a disk in the drive now
      EXPECT_FALSE(drive_open_read("file"));
      EXPECT_FALSE(drive_open_write("eng1.dat"));
      EXPECT_FALSE(drive_remove("file"));
    }
    EXPECT_TRUE(drive_open_read("file"));
    EXPECT_EQ(drive.listing(), "file\n");
  }
}

// Where the lock file serves: it is there while the lock is held, a second
// holder is busy on it, a leftover one is taken, and it goes with the
// holder. Anything else at its name leaves the disk without a lock.
class DriveLockFile : public ::testing::Test {
 protected:
  void SetUp() override { drive_lock_force_file(true); }
  void TearDown() override { drive_lock_force_file(false); }
  test_drive drive;
};

TEST_F(DriveLockFile, TheFileIsThereWhileTheLockIsHeld) {
  const std::string name(drive_lock_name);
  for (const bool left_behind : {false, true}) {
    SCOPED_TRACE(left_behind);
    if (left_behind) drive.put(name, "");
    std::optional<drive_lock> first;
    first.emplace();
    ASSERT_EQ(first->try_lock(), drive_lock_state::held);
    EXPECT_EQ(drive.listing(), name + "\n");
    drive_lock second;
    EXPECT_EQ(second.try_lock(), drive_lock_state::busy);
    first.reset();
    EXPECT_EQ(drive.listing(), "");
    // The second held the removed file: it starts again with a new one.
    EXPECT_EQ(second.try_lock(), drive_lock_state::held);
    EXPECT_EQ(drive.listing(), name + "\n");
    drive_lock third;
    EXPECT_EQ(third.try_lock(), drive_lock_state::busy);
  }
  EXPECT_EQ(drive.listing(), "");
}

TEST_F(DriveLockFile, OnlyARegularFileServes) {
  const std::string name(drive_lock_name);
  fs::create_directory(drive.file(name));
  drive_lock in_folder;
  EXPECT_EQ(in_folder.try_lock(), drive_lock_state::unavailable);
  fs::remove(drive.file(name));
  drive.put("target", "kept");
  fs::create_symlink(drive.file("target"), drive.file(name));
  drive_lock through_link;
  EXPECT_EQ(through_link.try_lock(), drive_lock_state::unavailable);
  EXPECT_TRUE(fs::is_symlink(drive.file(name)));
  EXPECT_EQ(drive.get("target"), "kept");
}

// A fatal exit while the lock is held removes the lock file.
TEST_F(DriveLockFile, ExitWhileHoldingRemovesTheLockFile) {
  EXPECT_EXIT(
      {
        static drive_lock* lock = new drive_lock;  // never destroyed
        std::exit(lock->try_lock() == drive_lock_state::held ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.listing(), "");
}

// Two disks and the drive a symlink to the first.
struct two_disks : test_disks {
  two_disks()
      : test_disks({"management", "test1"}, {{"management/ENG1.DAT", "roster\r\n"},
                                             {"management/se_act.x02", "student 2\r\n"},
                                             {"test1/eng1.dat", "not this one\r\n"},
                                             {"test1/se_act.x02", "not this one\r\n"}}) {}
};

std::string first_line(std::string_view name) {
  drive_handle file = drive_open_read(name);
  if (!file) return "<no file>";
  std::array<char, 80> line{};
  drive_read_line(*file, line);
  return line.data();
}

// The folder is taken at the first try, so a swap while the holder waits
// for another program changes nothing for it; while it holds the lock,
// reads (in any case), writes, their temporary files and removals all stay
// on the disk it locked; once it lets go, names go through the drive again.
TEST(DriveLock, AHolderKeepsToTheDiskItLocked) {
  two_disks disks;
  std::optional<drive_lock> other;
  other.emplace();
  ASSERT_EQ(other->try_lock(), drive_lock_state::held);
  other.reset();  // its writes done (the other program)
  {
    drive_lock lock;
    ASSERT_EQ(lock.try_lock(), drive_lock_state::held);
    disks.swap_to("test1");
    EXPECT_EQ(first_line("eng1.dat"), "roster\n");
    drive_handle file = drive_open_write("eng1.dat");
    ASSERT_TRUE(file);
    drive_write(*file, "new roster\n");
    disks.swap_to("management");
    disks.swap_to("test1");
    ASSERT_TRUE(drive_commit(std::move(file)));
    EXPECT_TRUE(drive_remove("SE_ACT.X02"));
  }
  EXPECT_EQ(disks.scratch.get("management/ENG1.DAT"), "new roster\r\n");
  EXPECT_FALSE(disks.scratch.exists("management/se_act.x02"));
  EXPECT_EQ(disks.scratch.get("test1/eng1.dat"), "not this one\r\n");
  EXPECT_EQ(disks.scratch.get("test1/se_act.x02"), "not this one\r\n");
  EXPECT_EQ(first_line("eng1.dat"), "not this one\n");
  EXPECT_EQ(disks.scratch.listing("management"), "ENG1.DAT\n");
  EXPECT_EQ(disks.scratch.listing("test1"), "eng1.dat\nse_act.x02\n");
}

TEST(DriveLock, AWaiterKeepsTheFolderOfItsFirstTry) {
  two_disks disks;
  drive_lock writer;
  ASSERT_EQ(writer.try_lock(), drive_lock_state::held);
  drive_lock waiter;
  EXPECT_EQ(waiter.try_lock(), drive_lock_state::busy);
  disks.swap_to("test1");  // test1 is free, but the waiter waits for management
  EXPECT_EQ(waiter.try_lock(), drive_lock_state::busy);
}

// A fatal exit or a signal in the middle of a write removes its temporary
// file from the locked disk, though the drive leads elsewhere by then.
TEST(DriveLock, AnUncommittedWriteIsRemovedFromTheLockedDisk) {
  two_disks disks;
  EXPECT_EXIT(
      {
        static drive_lock* lock = new drive_lock;  // never destroyed
        if (lock->try_lock() != drive_lock_state::held) std::_Exit(1);
        static drive_handle* file = new drive_handle(drive_open_write("eng1.dat"));
        if (!*file) std::_Exit(2);
        disks.swap_to("test1");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(disks.scratch.listing("management"), "ENG1.DAT\nse_act.x02\n");
  EXPECT_EQ(disks.scratch.get("management/ENG1.DAT"), "roster\r\n");
  disks.swap_to("management");
  {
    drive_lock lock;
    ASSERT_EQ(lock.try_lock(), drive_lock_state::held);
    drive_handle file = drive_open_write("eng1.dat");
    ASSERT_TRUE(file);
    disks.swap_to("test1");
    drive_discard_pending();  // as the signal handler does it
  }
  EXPECT_EQ(disks.scratch.listing("management"), "ENG1.DAT\nse_act.x02\n");
  EXPECT_EQ(disks.scratch.listing("test1"), "eng1.dat\nse_act.x02\n");
}

}  // namespace
