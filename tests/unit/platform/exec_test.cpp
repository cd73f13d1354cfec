// Program replacement: a drive program started with argv {"exec"} in the
// drive, and a failed start that leaves the process where it was.
#include "process/exec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_drive.h"

namespace {

TEST(ExecDeathTest, StartsTheDriveProgramInTheDrive) {
  test_drive drive;
  drive.put("probe.exe", "#!/bin/sh\necho \"$0|$#|$(pwd -P)\" > \"$(pwd -P)/ran.txt\"\nexit 7\n");
  std::filesystem::permissions(drive.file("probe.exe"), std::filesystem::perms::owner_all);
  EXPECT_EXIT(exec_program("probe.exe"), ::testing::ExitedWithCode(7), "");
  const std::string real = std::filesystem::canonical(drive.path).string();
  EXPECT_EQ(drive.get("ran.txt"), drive.file("probe.exe") + "|0|" + real + "\n");
}

// A program copied off a DOS floppy is found in any case.
TEST(ExecDeathTest, FindsTheProgramInAnyCase) {
  test_drive drive;
  drive.put("AE_MN1.EXE", "#!/bin/sh\nexit 5\n");
  std::filesystem::permissions(drive.file("AE_MN1.EXE"), std::filesystem::perms::owner_all);
  EXPECT_EXIT(exec_program("ae_mn1.exe"), ::testing::ExitedWithCode(5), "");
}

TEST(Exec, FailedStartReturnsOutsideTheDrive) {
  test_drive drive;
  exec_program("manage.exe");  // missing
  EXPECT_EQ(std::filesystem::current_path(), "/");
  drive.put("plain.exe", "not a program");  // present but not executable
  exec_program("plain.exe");
  EXPECT_EQ(std::filesystem::current_path(), "/");
}

}  // namespace
