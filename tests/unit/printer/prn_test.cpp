// The printer port with PRN naming a file or a device: the status byte and
// the bytes that reach the destination, one run at a time.
#include "printer/prn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "drive/drive.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr uint8_t ready = 0x90;

class PrnFile : public testing::Test {
 protected:
  void TearDown() override {
    prn_end_job();
    prn_force_status(std::nullopt);
    prn_force_time_limit(std::nullopt);
    unsetenv("PRN");
  }
  static void use(const std::string& prn) { setenv("PRN", prn.c_str(), 1); }
  test_drive drive;
};

TEST_F(PrnFile, MissingFileIsReadyAndReceivesTheBytesUnchanged) {
  use(drive.file("printed"));
  EXPECT_EQ(prn_status(), ready);
  EXPECT_FALSE(drive.exists("printed"));  // asking does not create it
  const std::string bytes = "\n\n\nSTUDENT \xB3 REPORT \n\r\x1A\x0C\x00\xFF"s;
  prn_write(bytes.substr(0, 10));
  prn_write(bytes.substr(10));
  EXPECT_TRUE(prn_end_job());
  EXPECT_EQ(drive.get("printed"), bytes);
  EXPECT_EQ(prn_status(), ready);
}

// Typed text (a student's name) never reaches a printer as a control:
// 00h to 1Fh and 7Fh go as '?', the code page's letters as they are; the
// printout's own line feeds and form feeds stay.
TEST_F(PrnFile, TypedTextCarriesNoControlByte) {
  use(drive.file("printed"));
  prn_write("   STUDENT: ");
  prn_write_typed(
      "@A{B}\x1B"
      "E\r\f\x9A\x9B\x00\x01\x1F\x7F\x80\xFF\t\n"s);
  prn_write("\n\f \n");
  EXPECT_TRUE(prn_end_job());
  EXPECT_EQ(drive.get("printed"), "   STUDENT: @A{B}?E??\x9A\x9B????\x80\xFF??\n\f \n");
}

TEST_F(PrnFile, EachRunIsAppended) {
  drive.put("printed", "earlier output\n");
  use(drive.file("printed"));
  EXPECT_EQ(prn_status(), ready);
  prn_write("run one \n");
  prn_end_job();
  prn_write("run two \n");
  prn_end_job();
  EXPECT_EQ(drive.get("printed"), "earlier output\nrun one \nrun two \n");
}

// The destination is fixed when a run starts, so one run goes to one place.
TEST_F(PrnFile, RunKeepsTheDestinationItStartedWith) {
  use(drive.file("first"));
  prn_write("a");
  use(drive.file("second"));
  prn_write("b");
  prn_end_job();
  prn_write("c");
  prn_end_job();
  EXPECT_EQ(drive.get("first"), "ab");
  EXPECT_EQ(drive.get("second"), "c");
}

TEST_F(PrnFile, RelativePathIsOnTheDrive) {
  use("printed");
  EXPECT_EQ(prn_status(), ready);
  prn_write("x \n");
  prn_end_job();
  EXPECT_EQ(drive.get("printed"), "x \n");
}

// Paths that cannot take output report "not selected" (10h clear, 80h set)
// and why, and writes to them are dropped.
TEST_F(PrnFile, UnwritablePathIsNotSelected) {
  fs::create_directory(drive.file("folder"));
  drive.put("plain", "");
  // Each cause with what to do about it.
  struct path_case {
    std::string path;
    std::string cause;
    std::string fix;
  };
  const std::string elsewhere = "set PRN to a file in a folder that is there";
  std::vector<path_case> cases{
      {drive.file("folder"), drive.file("folder") + " is a folder, not a file or a device",
       "set PRN to a file in it, such as PRN=" + drive.file("folder") + "/printout.txt"},
      {drive.file("missing/printed"), "no folder " + drive.file("missing"),
       "make the folder (or put its disk in), or " + elsewhere},
      {drive.file("plain/printed"), drive.file("plain") + " is not a folder", elsewhere},
  };
  if (geteuid() != 0) {  // root opens a read-only file all the same
    drive.put("readonly", "");
    fs::permissions(drive.file("readonly"), fs::perms::owner_read);
    cases.push_back({drive.file("readonly"), "no permission to write " + drive.file("readonly"),
                     "make it writable, or set PRN to a file of your own"});
    fs::create_directory(drive.file("closed"));
    fs::permissions(drive.file("closed"), fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({drive.file("closed/printed"),
                     "no permission to make a file in folder " + drive.file("closed"),
                     "set PRN to a file in a folder of your own"});
  }
  for (const path_case& c : cases) {
    use(c.path);
    EXPECT_EQ(prn_status(), prn_not_busy) << c.path;
    EXPECT_EQ(prn_status_cause(), c.cause);
    EXPECT_EQ(prn_status_fix(), c.fix);
    prn_write("lost");
    prn_end_job();
  }
  EXPECT_FALSE(drive.exists("missing"));
  EXPECT_EQ(drive.get("plain"), "");
  use(drive.file("printed"));
  EXPECT_EQ(prn_status(), ready);
  EXPECT_EQ(prn_status_cause(), "");
  EXPECT_EQ(prn_status_fix(), "");
}

// A device that is not there (/dev/lp0 without a parallel port) is no
// printer, and nothing is made in its place: not by name, not through a
// folder that leads into /dev, not through a symlink that leads nowhere.
TEST_F(PrnFile, MissingDeviceIsNotSelectedAndNothingIsMade) {
  const std::string device = "/dev/no-such-printer-" + std::to_string(getpid());
  fs::create_directory_symlink("/dev", drive.file("devices"));
  fs::create_symlink(device, drive.file("dangling"));
  const std::string through = drive.file("devices/" + device.substr(5));
  struct device_case {
    std::string path;
    std::string cause;
  };
  for (const device_case& c :
       {device_case{device, "no device " + device},
        {"/dev/no-such-folder/lp0", "no device /dev/no-such-folder/lp0"},
        {through, "no device " + through},
        {drive.file("dangling"), drive.file("dangling") + " is a link that leads nowhere"}}) {
    use(c.path);
    EXPECT_EQ(prn_status(), prn_not_busy) << c.path;
    EXPECT_EQ(prn_status_cause(), c.cause);
    prn_write("lost \n");
    EXPECT_FALSE(prn_end_job()) << c.path;
  }
  EXPECT_FALSE(fs::exists(device));
}

// The printer a run went to, for the notice after it: a file or a device.
TEST_F(PrnFile, RunTellsItsPrinter) {
  use(drive.file("printed"));
  prn_write("x \n");
  EXPECT_TRUE(prn_end_job());
  EXPECT_EQ(prn_last_job().printer, "file " + drive.file("printed"));
  EXPECT_EQ(prn_last_job().cups_job, 0);
  use("/dev/null");
  prn_write("x \n");
  EXPECT_TRUE(prn_end_job());
  EXPECT_EQ(prn_last_job().printer, "device /dev/null");
}

// A run whose bytes did not all reach the printer is not whole: a device
// that refuses every write, a folder gone before the first write, a file
// removed while it was printed to.
TEST_F(PrnFile, RunThatLostBytesIsNotWhole) {
  use("/dev/full");
  EXPECT_EQ(prn_status(), ready);
  prn_write("lost \n");
  EXPECT_FALSE(prn_end_job());

  fs::create_directory(drive.file("paper"));
  use(drive.file("paper/printed"));
  EXPECT_EQ(prn_status(), ready);
  fs::remove(drive.file("paper"));
  prn_write("lost \n");
  EXPECT_FALSE(prn_end_job());
  EXPECT_FALSE(drive.exists("paper"));

  use(drive.file("printed"));
  prn_write("first \n");
  fs::remove(drive.file("printed"));
  prn_write("second \n");
  EXPECT_FALSE(prn_end_job());
}

// A pseudo-terminal in raw mode whose other side the test holds: a device
// that takes bytes only while they are read.
struct pty_device {
  int master = -1;
  int slave = -1;
  pty_device() {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
  }
  ~pty_device() {
    ::close(master);
    ::close(slave);
  }
  std::string path() const { return ttyname(slave); }
  // Writes to it until it takes no more.
  void fill() const {
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(slave, block.data(), block.size()) > 0) {
    }
  }
};

// A device that stops taking bytes (a hung USB printer) ends the run once
// the time limit has passed without progress; the rest is dropped at once.
TEST_F(PrnFile, DeviceThatTakesNoBytesEndsTheRun) {
  pty_device device;
  ASSERT_GE(device.slave, 0);
  device.fill();
  prn_force_time_limit(std::chrono::milliseconds(200));
  use(device.path());
  EXPECT_EQ(prn_status(), ready);
  for (int line = 0; line < 100; ++line) prn_write("a line that never reaches the paper \n");
  EXPECT_FALSE(prn_end_job());
}

// A device that is slower than the program (its buffer fills, then drains)
// gets every byte: each wait for room ends when it takes bytes again.
TEST_F(PrnFile, SlowDeviceGetsEveryByte) {
  pty_device device;
  ASSERT_GE(device.slave, 0);
  std::string bytes;
  for (int i = 0; bytes.size() < 256 * 1024; ++i) bytes += "line " + std::to_string(i) + " \n";
  std::string received;
  std::thread reader([&] {
    char buffer[1024];
    while (received.size() < bytes.size()) {
      usleep(1000);
      pollfd waiting{device.master, POLLIN, 0};
      if (poll(&waiting, 1, 5000) <= 0) break;  // the port gave up
      const ssize_t n = ::read(device.master, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
    }
  });
  use(device.path());
  prn_write(bytes);
  const bool whole = prn_end_job();
  reader.join();
  EXPECT_TRUE(whole);
  EXPECT_EQ(received, bytes);
}

TEST_F(PrnFile, CharacterDeviceThatOpensIsReady) {
  use("/dev/null");
  EXPECT_EQ(prn_status(), ready);
  prn_write("gone");
  EXPECT_TRUE(prn_end_job());
}

TEST(PrnPages, PagePerStudentIsOnlyOnWhenAskedFor) {
  struct setting {
    const char* value;  // nullptr: unset
    bool on;
  };
  for (const setting& c : {setting{nullptr, false}, setting{"", false}, setting{"0", false},
                           setting{"1", true}, setting{"yes", true}}) {
    if (c.value == nullptr) {
      unsetenv("PRN_PAGE_PER_STUDENT");
    } else {
      setenv("PRN_PAGE_PER_STUDENT", c.value, 1);
    }
    EXPECT_EQ(prn_page_per_student(), c.on) << (c.value ? c.value : "unset");
  }
  unsetenv("PRN_PAGE_PER_STUDENT");
}

TEST_F(PrnFile, ForcedStatusOverridesTheDestination) {
  use(drive.file("printed"));
  prn_force_status(0x10);
  EXPECT_EQ(prn_status(), 0x10);
  prn_force_status(0x80);
  EXPECT_EQ(prn_status(), 0x80);
  prn_force_status(std::nullopt);
  EXPECT_EQ(prn_status(), ready);
}

}  // namespace
