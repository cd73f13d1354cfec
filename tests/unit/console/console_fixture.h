// Shared set-up of the console tests: a fresh text page and window table,
// no fed keys, the real printer status, and a check of fatal's output.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <source_location>
#include <string>

// A blank page at screen_base, every window unmade, highlight mode 0.
void reset_console();

// A file name in the temporary folder that is the same in a death test's
// child as in the test itself, and differs between tests.
std::string test_file(const std::string& suffix);
std::string read_text(const std::string& path);

// Runs body in a death test with standard output sent to a file, and checks
// that the process ends with status 99 after printing line 23 times.
void expect_fatal(const std::function<void()>& body, const std::string& line,
                  std::source_location where = std::source_location::current());

class SupportTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_console(); }
  void TearDown() override { reset_console(); }
};
