// The lock of the disk in the drive: a second holder waits for the first,
// and the lock file is gone once nobody holds the lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

// Whether /proc/locks lists a request blocked on the file with this inode
// ("1: -> FLOCK  ADVISORY  WRITE pid maj:min:inode 0 EOF").
bool waiter_listed(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string tail = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("-> FLOCK") != std::string::npos && line.find(tail) != std::string::npos)
      return true;
  }
  return false;
}

ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The order is proved, not timed: the second holder is seen queued behind
// the first in /proc/locks before the first lets go, and finds it has.
TEST(DriveLock, ASecondHolderWaitsUntilTheFirstLetsGo) {
  test_drive drive;
  std::optional<drive_lock> first;
  first.emplace();
  ASSERT_TRUE(first->held());
  const ino_t inode = inode_of(drive.file(drive_lock_name));
  ASSERT_NE(inode, 0u);

  std::atomic<bool> first_let_go{false};
  std::atomic<bool> second_done{false};
  bool second_held = false;
  bool second_after_first = false;
  std::thread second([&] {
    const drive_lock lock;
    second_held = lock.held();
    second_after_first = first_let_go.load();
    second_done = true;
  });
  // If the lock let the second through, it ends instead of being listed.
  while (!waiter_listed(inode) && !second_done)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(second_done.load()) << "the second holder did not wait";
  first_let_go = true;
  first.reset();
  second.join();
  EXPECT_TRUE(second_held);
  EXPECT_TRUE(second_after_first);
  EXPECT_EQ(drive.listing(), "");
}

// A lock file left by a program that was killed holds no lock: it is taken
// at once and removed with the next release.
TEST(DriveLock, ALeftoverLockFileIsTakenAndRemoved) {
  test_drive drive;
  drive.put(drive_lock_name, "");
  {
    const drive_lock lock;
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(drive.exists(drive_lock_name));
  }
  EXPECT_EQ(drive.listing(), "");
}

// Where no lock file can be made the caller goes on without the lock, and
// what stands at the name is left alone.
TEST(DriveLock, NoLockWhereTheFileCannotBeMade) {
  test_drive drive;
  fs::create_directory(drive.file("disk"));
  drive.put("target", "kept");
  fs::create_symlink(drive.file("target"), drive.file("disk/") + std::string(drive_lock_name));
  drive_set_path(drive.file("disk"));
  {
    const drive_lock lock;
    EXPECT_FALSE(lock.held());
  }
  EXPECT_TRUE(fs::is_symlink(drive.file("disk/") + std::string(drive_lock_name)));
  EXPECT_EQ(drive.get("target"), "kept");

  drive_set_path(drive.file("none"));  // no disk at all
  const drive_lock lock;
  EXPECT_FALSE(lock.held());
}

// A fatal error inside the guarded writes ends the process through exit;
// the lock file goes with it.
TEST(DriveLock, ExitWhileHoldingRemovesTheLockFile) {
  test_drive drive;
  EXPECT_EXIT(
      {
        static drive_lock* lock = new drive_lock;  // never destroyed
        std::exit(lock->held() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.listing(), "");
}

}  // namespace
