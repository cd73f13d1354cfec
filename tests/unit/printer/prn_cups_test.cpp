// The printer port through a real, private CUPS server (tests/e2e/cups.sh):
// queue states as status bytes, and print runs that reach a capture queue.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "printer/prn.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t ready = 0x90;
constexpr uint8_t not_selected = 0x80;

fs::path cups_script() {
  if (const char* source = std::getenv("SOURCE_DIR")) return fs::path(source) / "tests/e2e/cups.sh";
  return fs::path(__FILE__).parent_path() / "../../e2e/cups.sh";
}

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One server for the suite, with a queue in each state:
//   ready (the default destination), stopped (disabled), rejecting.
class PrnCups : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::system("command -v cupsd >/dev/null 2>&1") != 0) {
      skip_reason = "cupsd is not installed (Debian package cups-daemon)";
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "cups.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      setup_error = "mkdtemp failed";
      return;
    }
    dir = pattern;
    std::string commands = "source '" + cups_script().string() + "' && cups_start '" + dir +
                           "' && cups_add_raw_queue ready '" + dir + "/ready.out'" +
                           " && cups_add_raw_queue stopped '" + dir + "/stopped.out'" +
                           " && cups_stop_queue stopped" + " && cups_add_raw_queue rejecting '" +
                           dir + "/rejecting.out'" + " && cups_reject_queue rejecting" +
                           " && cups_set_default ready";
    if (shell(commands + " >'" + dir + "/setup.log' 2>&1") != 0) {
      setup_error = "the CUPS server did not start:\n" + slurp(dir + "/setup.log");
      return;
    }
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    setenv("CUPS_SERVER", (dir + "/socket").c_str(), 1);
  }

  static void TearDownTestSuite() {
    if (dir.empty()) return;
    shell("source '" + cups_script().string() + "' && cups_stop '" + dir + "'");
    unsetenv("CUPS_SERVER");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    dir.clear();
  }

  void SetUp() override {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    ASSERT_TRUE(setup_error.empty()) << setup_error;
    setenv("CUPS_SERVER", (dir + "/socket").c_str(), 1);
  }

  void TearDown() override {
    prn_end_job();
    prn_force_time_limit(std::nullopt);
    unsetenv("PRN");
  }

  static int shell(const std::string& commands) {
    std::string quoted;
    for (char ch : commands) {
      if (ch == '\'') {
        quoted += "'\\''";
      } else {
        quoted += ch;
      }
    }
    return std::system(("bash -c '" + quoted + "'").c_str());
  }

  // Waits until the server has finished every job (bounded by cups.sh).
  static void wait_jobs() {
    ASSERT_EQ(shell("source '" + cups_script().string() + "' && cups_wait_jobs"), 0);
  }

  static std::string printed() { return slurp(dir + "/ready.out"); }
  static int completed_jobs() {
    return shell("exit $(lpstat -W completed -o ready | wc -l)") / 256;
  }

  static inline std::string dir;
  static inline std::string skip_reason;
  static inline std::string setup_error;
};

struct status_case {
  const char* prn;  // nullptr: PRN unset
  uint8_t status;
  const char* cause;
  const char* fix;
};

TEST_F(PrnCups, StatusFollowsTheQueueState) {
  const status_case cases[] = {
      {"cups:ready", ready, "", ""},
      {"cups", ready, "", ""},
      {nullptr, ready, "", ""},
      {"cups:stopped", not_selected, "CUPS queue stopped is stopped",
       "start it (cupsenable stopped), or set PRN=/path/to/file"},
      {"cups:rejecting", not_selected, "CUPS queue rejecting does not accept jobs",
       "let it accept jobs (cupsaccept rejecting), or set PRN=/path/to/file"},
      {"cups:missing", not_selected, "CUPS has no queue missing",
       "name a queue that lpstat -e lists in PRN=cups:QUEUE, or set PRN=/path/to/file"},
  };
  for (const auto& c : cases) {
    if (c.prn == nullptr) {
      unsetenv("PRN");
    } else {
      setenv("PRN", c.prn, 1);
    }
    EXPECT_EQ(prn_status(), c.status) << (c.prn ? c.prn : "PRN unset");
    EXPECT_EQ(prn_status_cause(), c.cause) << (c.prn ? c.prn : "PRN unset");
    EXPECT_EQ(prn_status_fix(), c.fix) << (c.prn ? c.prn : "PRN unset");
  }
}

// A server whose default destination has gone: PRN unset names no queue.
TEST_F(PrnCups, NoDefaultDestinationIsNotSelected) {
  const std::string script = "source '" + cups_script().string() + "' && ";
  ASSERT_EQ(shell(script + "cups_add_raw_queue gone '" + dir +
                  "/gone.out' && cups_set_default gone" + " && lpadmin -x gone"),
            0);
  unsetenv("PRN");
  EXPECT_EQ(prn_status(), not_selected);
  EXPECT_EQ(prn_status_cause(), "CUPS has no default destination");
  EXPECT_EQ(prn_status_fix(), "set PRN=cups:QUEUE or PRN=/path/to/file");
  ASSERT_EQ(shell(script + "cups_set_default ready"), 0);
  EXPECT_EQ(prn_status(), ready);
}

// Each run is one text job; the PC's characters arrive as UTF-8, line
// feeds stay single line feeds.
TEST_F(PrnCups, RunReachesTheQueueAsOneJobInUtf8) {
  fs::remove(dir + "/ready.out");
  int jobs_before = completed_jobs();
  setenv("PRN", "cups:ready", 1);
  prn_write("\n\n\n");
  prn_write("ENGLISH \xB3 caf\x82 \n");
  prn_write("\x01 \xC4\xC4\n");
  EXPECT_TRUE(prn_end_job());
  wait_jobs();
  EXPECT_EQ(printed(),
            "\n\n\nENGLISH \xE2\x94\x82 caf\xC3\xA9 \n\xE2\x98\xBA \xE2\x94\x80\xE2\x94\x80\n");
  EXPECT_EQ(completed_jobs(), jobs_before + 1);
  // The run's printer and its job, as the server numbers it.
  EXPECT_EQ(prn_last_job().printer, "CUPS queue ready");
  EXPECT_EQ(shell("lpstat -W completed -o ready | grep -q '^ready-" +
                  std::to_string(prn_last_job().cups_job) + " '"),
            0)
      << prn_last_job().cups_job;
}

// A run goes to the server in pieces, a page or 8 KB at a time: pages short
// and long, written in small writes and in one write of several pages, a
// long rest at the end; every byte arrives once and in order.
TEST_F(PrnCups, RunInPiecesArrivesWhole) {
  fs::remove(dir + "/ready.out");
  setenv("PRN", "cups:ready", 1);
  std::string expected;
  auto write = [&expected](const std::string& text) {
    prn_write(text);
    expected += text;
  };
  write("short page \n\f");
  for (int line = 0; line < 900; ++line) write("line " + std::to_string(line) + " of a long page \n");
  write("\f");
  write("two \n\fpages in one write \n\f" + std::string(20000, 'x') + "\n");
  for (int line = 0; line < 600; ++line) write("rest " + std::to_string(line) + " \n");
  EXPECT_TRUE(prn_end_job());
  wait_jobs();
  const std::string got = printed();
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

// Typed text arrives as the screen shows it: every byte by its glyph, the
// controls too (ESC as the left arrow, CR as the note, FF as the female
// sign), while the printout's own line feeds and form feeds stay.
TEST_F(PrnCups, TypedTextArrivesAsItsGlyphs) {
  fs::remove(dir + "/ready.out");
  setenv("PRN", "cups:ready", 1);
  prn_write("   STUDENT: ");
  prn_write_typed("@{}\x1B\r\f\x9A\n");
  prn_write("\n\f");
  EXPECT_TRUE(prn_end_job());
  wait_jobs();
  EXPECT_EQ(printed(), "   STUDENT: @{}\u2190\u266A\u2640\u00DC\u25D9\n\f");
}

TEST_F(PrnCups, DefaultDestinationTakesEachRunInTurn) {
  fs::remove(dir + "/ready.out");
  unsetenv("PRN");
  prn_write("first run \n");
  prn_end_job();
  wait_jobs();
  const int first_job = prn_last_job().cups_job;
  prn_write("second run \n");
  prn_end_job();
  wait_jobs();
  EXPECT_EQ(printed(), "first run \nsecond run \n");
  // The default destination is named by the queue it is.
  EXPECT_EQ(prn_last_job().printer, "CUPS queue ready");
  EXPECT_EQ(prn_last_job().cups_job, first_job + 1);
}

TEST_F(PrnCups, RunWithoutWritesMakesNoJob) {
  int jobs_before = completed_jobs();
  setenv("PRN", "cups:ready", 1);
  prn_end_job();
  wait_jobs();
  EXPECT_EQ(completed_jobs(), jobs_before);
}

// No server at all (a socket nobody listens on, a closed port): not
// selected at once, and a run's writes are dropped.
TEST_F(PrnCups, NoServerIsNotSelected) {
  for (const std::string& server : {dir + "/no-such-socket", std::string("127.0.0.1:1")}) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    setenv("PRN", "cups:ready", 1);
    EXPECT_EQ(prn_status(), not_selected) << server;
    EXPECT_EQ(prn_status_cause(), "no CUPS scheduler at " + server);
    EXPECT_EQ(prn_status_fix(), "start the CUPS scheduler, or set PRN=/path/to/file");
    unsetenv("PRN");
    EXPECT_EQ(prn_status(), not_selected) << server;
    EXPECT_EQ(prn_status_cause(), "no CUPS scheduler at " + server);
    prn_write("lost \n");
    prn_end_job();
  }
}

// A queue that takes no job loses the run's bytes.
TEST_F(PrnCups, RejectingQueueLosesTheRun) {
  setenv("PRN", "cups:rejecting", 1);
  prn_write("lost \n");
  EXPECT_FALSE(prn_end_job());
}

// A server that takes the connection and never answers: the check gives up
// at the time limit (not selected), and so does a run, which loses its
// bytes. The kernel completes the connection for a socket that listens, so
// nobody needs to accept it.
TEST_F(PrnCups, ServerThatNeverAnswersIsNotSelected) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(listen(listener, 16), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  setenv("CUPS_SERVER", server.c_str(), 1);
  prn_force_time_limit(std::chrono::milliseconds(300));
  for (const char* prn : {"cups:ready", "cups"}) {
    setenv("PRN", prn, 1);
    EXPECT_EQ(prn_status(), not_selected) << prn;
    EXPECT_EQ(prn_status_cause(),
              "the CUPS scheduler at " + server + " did not answer within 0.3 s");
  }
  prn_write("lost \n");
  prn_write("lost too \n");
  EXPECT_FALSE(prn_end_job());
  close(listener);
}

}  // namespace
