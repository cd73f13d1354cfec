// What fatal tells when a death test's statement ends the program, and the
// means to make a file's mode count in that statement as root.
#pragma once
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

// Drops root's right to read and write every file, so that a file's mode
// counts (a death test's child becomes nobody); a user other than root
// has no such right anyway.
inline void without_root() {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) std::abort();
}

// Expects `call` to end the program with `status` through fatal, its lines
// on standard output starting with `first_line` (they go to a file of
// `folder`, not the drive, whose listing a case may look at) and standard
// error holding `standard_error` and nothing else.
inline void expect_fatal_report(const std::string& folder, const std::function<void()>& call,
                                const std::string& first_line, const std::string& standard_error,
                                int status = 99) {
  const std::string out = folder + "/fatal.out";
  std::remove(out.c_str());
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        call();
      },
      ::testing::ExitedWithCode(status), ::testing::Eq(standard_error));
  std::string lines;
  if (FILE* file = std::fopen(out.c_str(), "rb")) {
    for (int ch = std::fgetc(file); ch != EOF && ch != '\n'; ch = std::fgetc(file))
      lines += static_cast<char>(ch);
    std::fclose(file);
  }
  EXPECT_EQ(lines, first_line);
}
