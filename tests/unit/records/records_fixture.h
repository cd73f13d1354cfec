// Shared pieces of the data file tests: a fresh drive, DOS text, and the
// means to make a death test's write fail.
#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "records/file_tables.h"
#include "fatal_report.h"
#include "test_drive.h"

// Text as a DOS editor saves it: every newline as CR LF.
inline std::string dos(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// The process's fatal report goes to standard output; a death test reads
// standard error, so the two are joined for the statement that dies.
inline void report_to_stderr() {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

// Lets no file grow beyond the given size: a write past it fails with EFBIG.
// The first bytes of the fatal report still fit in the captured output.
inline void limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Each test starts on an empty drive.
class RecordsTest : public ::testing::Test {
 protected:
  test_drive drive;
};

// The bytes of a score file in the written form, answers given as digits.
inline std::string score_bytes(std::string_view name, std::string_view numbers,
                               std::string_view answers) {
  return dos(std::string(name) + "\n" + std::string(numbers)) + std::string(answers);
}
