// Program replacement: a drive program started with argv {"exec"} in the
// drive, and a failed start that leaves the process where it was.
#include "process/exec.h"

#include <gtest/gtest.h>

#include <cerrno>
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

// A failed start leaves the process where it was (outside the drive) and
// says why: the file missing, without execute permission, a folder, a DOS
// program, a script whose interpreter is missing.
TEST(Exec, FailedStartSaysWhyAndReturnsOutsideTheDrive) {
  test_drive drive;
  drive.put("plain.exe", "#!/bin/sh\nexit 0\n");  // a copy off a FAT disk: no execute bit
  std::filesystem::create_directory(drive.file("folder.exe"));
  drive.put("dos.exe", std::string("MZ\x90\0\3\0\0\0\4\0", 10));
  drive.put("script.exe", "#!/nonexistent/interpreter\n");
  for (const char* name : {"dos.exe", "script.exe"}) {
    std::filesystem::permissions(drive.file(name), std::filesystem::perms::owner_all);
  }
  struct failure_case {
    const char* name;
    exec_cause cause;
    const char* text;
  };
  const failure_case cases[] = {
      {"manage.exe", exec_cause::not_found, "not found"},
      {"plain.exe", exec_cause::not_executable, "not executable"},
      {"folder.exe", exec_cause::not_executable, "not executable"},
      {"dos.exe", exec_cause::not_a_program, "not a program for this system"},
      {"script.exe", exec_cause::not_a_program, "not a program for this system"},
  };
  for (const auto& c : cases) {
    const exec_failure failure = exec_program(c.name);
    EXPECT_EQ(failure.cause, c.cause) << c.name;
    EXPECT_EQ(exec_cause_text(failure), c.text) << c.name;
    EXPECT_EQ(std::filesystem::current_path(), "/") << c.name;
  }
  EXPECT_EQ(exec_cause_text({exec_cause::other, ETXTBSY}), "text file busy");
}

}  // namespace
