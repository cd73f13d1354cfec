// The printer port with PRN naming a file or a device: the status byte and
// the bytes that reach the destination, one run at a time.
#include "platform/prn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drive.h"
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
  prn_end_job();
  EXPECT_EQ(drive.get("printed"), bytes);
  EXPECT_EQ(prn_status(), ready);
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

// Paths that cannot take output report "not selected" (10h clear, 80h set),
// and writes to them are dropped.
TEST_F(PrnFile, UnwritablePathIsNotSelected) {
  fs::create_directory(drive.file("folder"));
  drive.put("plain", "");
  std::vector<std::string> paths{drive.file("folder"), drive.file("missing/printed"),
                                 drive.file("plain/printed")};
  if (geteuid() != 0) {  // root opens a read-only file all the same
    drive.put("readonly", "");
    fs::permissions(drive.file("readonly"), fs::perms::owner_read);
    paths.push_back(drive.file("readonly"));
  }
  for (const std::string& path : paths) {
    use(path);
    EXPECT_EQ(prn_status(), prn_not_busy) << path;
    prn_write("lost");
    prn_end_job();
  }
  EXPECT_FALSE(drive.exists("missing"));
  EXPECT_EQ(drive.get("plain"), "");
}

TEST_F(PrnFile, CharacterDeviceThatOpensIsReady) {
  use("/dev/null");
  EXPECT_EQ(prn_status(), ready);
  prn_write("gone");
  prn_end_job();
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
