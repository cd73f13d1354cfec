// Shared set-up of the console tests.
#include "console_fixture.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "console/console.h"
#include "console/windows.h"
#include "keys/kbd.h"
#include "printer/prn.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"

// SupportTest runs this both before and after each test, so a page, window, fed key or forced
// printer status left by one test does not reach the next.
void reset_console() {
  page_reset();
  screen_base = video_memory(colour_segment);
  highlight_mode = 0;
  for (window& w : window_table) w = window{};
  term_clear_fed_keys();
  prn_force_status(std::nullopt);
}

// A parameterised test's name holds a slash, which would name a folder here, so each slash becomes
// an underscore. It must be called while a test runs, since the name comes from the current test.
std::string test_file(const std::string& suffix) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + suffix;
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  return testing::TempDir() + "console_tests." + name;
}

// A file that cannot be opened reads as an empty text, so a missing file shows up as a failed
// comparison in the caller.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void expect_fatal(const std::function<void()>& body, const std::string& line,
                  std::source_location where) {
  SCOPED_TRACE(testing::Message() << "called from line " << where.line());
  const std::string path = test_file("stdout");
  std::remove(path.c_str());
  std::fflush(stdout);
  // The body runs in a child process, and only the file carries its standard output back to this
  // one. Flushing first keeps the child from inheriting buffered text and writing it a second
  // time. A failed reopening aborts, which does not count as exit status 99.
  EXPECT_EXIT(
      {
        if (std::freopen(path.c_str(), "w", stdout) == nullptr) std::abort();
        body();
      },
      testing::ExitedWithCode(99), "");
  std::string expected;
  for (int i = 0; i < 23; ++i) expected += line + "\n";
  EXPECT_EQ(read_text(path), expected);
  std::remove(path.c_str());
}
