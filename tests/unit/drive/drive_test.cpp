// The drive: text-mode reading and writing of real files, replacement at
// commit, temporary files, disk swaps by symlink and the start-up path.
#include "drive/drive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "drive/drive_pending.h"
#include "drive/drive_temp.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

// Every character drive_getc gives up to the end, ends shown as '$'.
std::string read_all(std::string_view name) {
  drive_handle file = drive_open_read(name);
  if (!file) return "<no file>";
  std::string out;
  for (int ch = drive_getc(*file); ch >= 0; ch = drive_getc(*file)) out += static_cast<char>(ch);
  out += '$';
  return out;
}

// Writes a whole file through a writer and commits it; false when either fails.
bool write_text(std::string_view name, std::string_view text,
                std::span<const std::string_view> case_names = {}) {
  drive_handle file = drive_open_write(name, case_names);
  if (!file) return false;
  drive_write(*file, text);
  return drive_commit(std::move(file));
}

struct text_case {
  std::string_view on_disk;
  std::string_view read;
};

TEST(DriveRead, TextModeLineEndsAndCtrlZ) {
  test_drive drive;
  const std::array<text_case, 9> cases{{
      {"a\r\nb\r\n", "a\nb\n$"},
      {"a\nb", "a\nb$"},
      {"a\rb\r", "a\rb\r$"},
      {"\r\r\n\n\r", "\r\n\n\r$"},
      {"ab\032cd\r\n", "ab$"},  // \032 is Ctrl-Z
      {"\x1A", "$"},
      {"a\r\032b", "a\r$"},
      {std::string_view("x\0y", 3), std::string_view("x\0y$", 4)},
      {"\xB3\xFF\r\n", "\xB3\xFF\n$"},
  }};
  for (const auto& c : cases) {
    drive.put("t.dat", c.on_disk);
    EXPECT_EQ(read_all("t.dat"), c.read) << "on disk: " << testing::PrintToString(c.on_disk);
  }
}

TEST(DriveRead, EndStaysEndAfterCtrlZAndUngetWorks) {
  test_drive drive;
  drive.put("t.dat", "ab\x1Azz");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  EXPECT_EQ(drive_getc(*file), 'a');
  drive_ungetc(*file, 'a');
  EXPECT_EQ(drive_getc(*file), 'a');
  EXPECT_EQ(drive_getc(*file), 'b');
  EXPECT_EQ(drive_getc(*file), drive_end);
  EXPECT_EQ(drive_getc(*file), drive_end);
  drive_ungetc(*file, drive_end);  // as ungetc(EOF): nothing is put back
  EXPECT_EQ(drive_getc(*file), drive_end);
}

TEST(DriveRead, MissingFileOrFolderDoesNotOpen) {
  test_drive drive;
  EXPECT_FALSE(drive_open_read("none.dat"));
  fs::create_directory(drive.file("sub"));
  EXPECT_FALSE(drive_open_read("sub"));
}

TEST(DriveRead, ReadLineKeepsToTheLimitLikeFgets) {
  test_drive drive;
  drive.put("t.dat", "abcdefg\r\nxyz\r\n\r\nlast");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  std::array<char, 5> small{};
  std::array<std::string, 5> lines;
  for (auto& line : lines) {
    ASSERT_EQ(drive_read_line(*file, small), drive_read::ok);
    line = small.data();
  }
  EXPECT_EQ(lines, (std::array<std::string, 5>{"abcd", "efg\n", "xyz\n", "\n", "last"}));
  EXPECT_EQ(drive_read_line(*file, small), drive_read::end);
}

TEST(DriveRead, ReadLineFitsExactlyAndThenEnds) {
  test_drive drive;
  drive.put("t.dat", "abc\r\nabcd\r\n");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  std::array<char, 5> buffer{};
  ASSERT_EQ(drive_read_line(*file, buffer), drive_read::ok);
  EXPECT_STREQ(buffer.data(), "abc\n");
  ASSERT_EQ(drive_read_line(*file, buffer), drive_read::ok);
  EXPECT_STREQ(buffer.data(), "abcd");
  ASSERT_EQ(drive_read_line(*file, buffer), drive_read::ok);
  EXPECT_STREQ(buffer.data(), "\n");
  EXPECT_EQ(drive_read_line(*file, buffer), drive_read::end);
  EXPECT_STREQ(buffer.data(), "");
}

// The count tells a line's length where a zero byte in it would hide it.
TEST(DriveRead, ReadLineCountsZeroBytesInTheLine) {
  test_drive drive;
  drive.put("t.dat", std::string("a\0b\r\nxyz", 8));
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  std::array<char, 8> buffer{};
  std::size_t count = 99;
  ASSERT_EQ(drive_read_line(*file, buffer, count), drive_read::ok);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(std::string(buffer.data(), 5), std::string("a\0b\n\0", 5));
  ASSERT_EQ(drive_read_line(*file, buffer, count), drive_read::ok);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(drive_read_line(*file, buffer, count), drive_read::end);
  EXPECT_EQ(count, 0u);
}

TEST(DriveRead, ReadLineOfOneByteBufferStoresOnlyTheTerminator) {
  test_drive drive;
  drive.put("t.dat", "ab");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  std::array<char, 1> one{'x'};
  EXPECT_EQ(drive_read_line(*file, one), drive_read::ok);
  EXPECT_EQ(one[0], '\0');
  EXPECT_EQ(drive_getc(*file), 'a');
}

// A read error (EIO) is told apart from the end of the file.
TEST(DriveRead, ReadErrorIsAFaultNotAnEnd) {
  test_drive drive;
  drive_set_path("/proc/self");  // reading "mem" at offset 0 fails with EIO
  drive_handle file = drive_open_read("mem");
  ASSERT_TRUE(file);
  EXPECT_EQ(drive_getc(*file), drive_fault);
  std::array<char, 8> buffer{};
  EXPECT_EQ(drive_read_line(*file, buffer), drive_read::fault);
  long value = 0;
  EXPECT_FALSE(drive_read_int(*file, value));
}

// What was put back before a read error does not hide it.
TEST(DriveRead, AReadErrorStaysAfterCharactersPutBack) {
  test_drive drive;
  drive_set_path("/proc/self");
  drive_handle file = drive_open_read("mem");
  ASSERT_TRUE(file);
  EXPECT_EQ(drive_getc(*file), drive_fault);
  drive_ungetc(*file, '-');
  EXPECT_EQ(drive_getc(*file), drive_fault);
  EXPECT_EQ(drive_getc(*file), drive_fault);
}

// Only regular files are files of the disk: a FIFO (which would block the
// open for ever), a device behind a symlink (endless), a folder and a
// symlink to a file, on the disk or off it, are files that cannot be
// opened, removed or written over, and no file that a link leads to is read
// or changed.
TEST(DriveFiles, OnlyRegularFilesCount) {
  test_drive drive;
  ASSERT_EQ(mkfifo(drive.file("eng1.dat").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", drive.file("se_act.dat"));
  fs::create_directory(drive.file("emang.txt"));
  drive.put("ae_act.dat", "key\r\n");
  fs::create_symlink(drive.file("ae_act.dat"), drive.file("ae_ac2.dat"));
  fs::create_directory(drive.file("elsewhere"));
  drive.put("elsewhere/secret", "not of the disk\r\n");
  fs::create_symlink(drive.file("elsewhere/secret"), drive.file("se_act.x01"));
  for (const char* odd : {"eng1.dat", "se_act.dat", "emang.txt", "ae_ac2.dat", "se_act.x01"}) {
    EXPECT_FALSE(drive_open_read(odd)) << odd;
    EXPECT_EQ(drive_error(), ENOENT) << odd;
    EXPECT_FALSE(drive_open_write(odd)) << odd;
    EXPECT_FALSE(drive_remove(odd)) << odd;
    EXPECT_EQ(drive_error(), ENOENT) << odd;
  }
  EXPECT_EQ(drive.listing(),
            "ae_ac2.dat\nae_act.dat\nelsewhere\nemang.txt\neng1.dat\nse_act.dat\nse_act.x01\n");
  EXPECT_EQ(drive.get("elsewhere/secret"), "not of the disk\r\n");
  EXPECT_EQ(read_all("ae_act.dat"), "key\n$");
}

// A huge file costs no more than its first 64 KiB: past them it ends.
TEST(DriveRead, AHugeSparseFileEndsAfterItsFirst64KiB) {
  test_drive drive;
  drive.put("eng1.dat", "");
  ASSERT_EQ(truncate(drive.file("eng1.dat").c_str(), off_t{4} << 30), 0);
  drive_handle file = drive_open_read("eng1.dat");
  ASSERT_TRUE(file);
  std::size_t count = 0;
  while (drive_getc(*file) == 0) ++count;
  EXPECT_EQ(count, 64u * 1024);
  EXPECT_EQ(drive_getc(*file), drive_end);
}

TEST(DriveRead, ReadIntAsPercentD) {
  test_drive drive;
  drive.put("t.dat", " \r\n\t 0012\r\n-7+8 -x+\r\n99");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  long value = 0;
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(drive_getc(*file), '\n');  // the line end after the digits stays unread
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, -7);
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, 8);
  value = 5;
  EXPECT_FALSE(drive_read_int(*file, value));  // "-x": no digits
  EXPECT_EQ(value, 5);
  EXPECT_EQ(drive_getc(*file), '-');
  EXPECT_EQ(drive_getc(*file), 'x');
  EXPECT_FALSE(drive_read_int(*file, value));  // "+" then a line end
  EXPECT_EQ(drive_getc(*file), '+');
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, 99);
  EXPECT_FALSE(drive_read_int(*file, value));  // the end
}

TEST(DriveRead, ReadIntStopsAtCtrlZAndSaturates) {
  test_drive drive;
  drive.put("t.dat", "4\0325 99999999999999999999999");
  drive_handle file = drive_open_read("t.dat");
  ASSERT_TRUE(file);
  long value = 0;
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, 4);
  EXPECT_FALSE(drive_read_int(*file, value));
  drive.put("big.dat", "99999999999999999999999 -99999999999999999999999");
  file = drive_open_read("big.dat");
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, std::numeric_limits<long>::max());
  ASSERT_TRUE(drive_read_int(*file, value));
  EXPECT_EQ(value, std::numeric_limits<long>::min());
}

TEST(DriveWrite, NewlinesBecomeCrLfAndCommitCreatesTheFile) {
  test_drive drive;
  drive_handle file = drive_open_write("new.dat");
  ASSERT_TRUE(file);
  drive_write(*file, "BOB\n0005\n");
  drive_write(*file, std::string(5000, 'x'));  // more than one buffer
  drive_write(*file, "\n\r\x1A");
  EXPECT_FALSE(drive.exists("new.dat"));
  ASSERT_TRUE(drive_commit(std::move(file)));
  EXPECT_EQ(drive.get("new.dat"), "BOB\r\n0005\r\n" + std::string(5000, 'x') + "\r\n\r\x1A");
  EXPECT_EQ(drive.listing(), "new.dat\n");
}

TEST(DriveWrite, CommitReplacesTheOldFileAndRoundTrips) {
  test_drive drive;
  drive.put("eng1.dat", "old contents that are longer\r\n");
  drive_handle file = drive_open_write("eng1.dat");
  ASSERT_TRUE(file);
  drive_write(*file, "*\n");
  EXPECT_EQ(drive.get("eng1.dat"), "old contents that are longer\r\n");  // untouched until commit
  ASSERT_TRUE(drive_commit(std::move(file)));
  EXPECT_EQ(drive.get("eng1.dat"), "*\r\n");
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
  EXPECT_EQ(read_all("eng1.dat"), "*\n$");
}

TEST(DriveWrite, WriterClosedWithoutCommitLeavesTheOldFile) {
  test_drive drive;
  drive.put("eng1.dat", "old\r\n");
  {
    drive_handle file = drive_open_write("eng1.dat");
    ASSERT_TRUE(file);
    drive_write(*file, std::string(10000, 'n'));  // some of it reached the temporary file
    EXPECT_NE(drive.listing(), "eng1.dat\n");
  }
  EXPECT_EQ(drive.get("eng1.dat"), "old\r\n");
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
}

TEST(DriveWrite, TwoWritersHaveTheirOwnTemporaryFiles) {
  test_drive drive;
  drive_handle a = drive_open_write("a.dat");
  drive_handle b = drive_open_write("a.dat");
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  drive_write(*a, "first\n");
  drive_write(*b, "second\n");
  ASSERT_TRUE(drive_commit(std::move(a)));
  ASSERT_TRUE(drive_commit(std::move(b)));
  EXPECT_EQ(drive.get("a.dat"), "second\r\n");
  EXPECT_EQ(drive.listing(), "a.dat\n");
}

TEST(DriveWrite, NoWriterWhereNothingCanBeWritten) {
  test_drive drive;
  drive_set_path(drive.file("missing"));
  EXPECT_FALSE(drive_open_write("x.dat"));
  drive_set_path(drive.path);
  fs::create_directory(drive.file("sub"));
  EXPECT_FALSE(drive_open_write("sub"));
  if (geteuid() != 0) {  // root writes past permission bits
    drive.put("ro.dat", "keep\r\n");
    fs::permissions(drive.file("ro.dat"), fs::perms::owner_read);
    EXPECT_FALSE(drive_open_write("ro.dat"));
    fs::permissions(drive.path, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(drive_open_write("y.dat"));
    fs::permissions(drive.path, fs::perms::owner_all);
  }
}

// A disk that fills up: the file-size limit makes the writes fail, the
// commit reports it, the old file stays whole and no temporary is left.
// drive_init in the child also checks that SIGXFSZ no longer kills.
TEST(DriveWrite, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  test_drive drive;
  drive.put("eng1.dat", "the old roster\r\n");
  EXPECT_EXIT(
      {
        if (chdir(drive.path.c_str()) != 0) std::_Exit(3);
        setenv("PWD", drive.path.c_str(), 1);
        drive_init();
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 100;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
        drive_handle file = drive_open_write("eng1.dat");
        if (!file) std::_Exit(5);
        for (int i = 0; i < 100; ++i) drive_write(*file, "0123456789\n");
        std::_Exit(drive_commit(std::move(file)) ? 6 : 0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.get("eng1.dat"), "the old roster\r\n");
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
}

TEST(DriveWrite, DiscardPendingRemovesUncommittedTemporaries) {
  test_drive drive;
  drive.put("se_act.dat", "old\r\n");
  drive_handle file = drive_open_write("se_act.dat");
  drive_handle other = drive_open_write("eng2.dat");
  ASSERT_TRUE(file);
  ASSERT_TRUE(other);
  drive_write(*file, "new\n");
  EXPECT_NE(drive.listing(), "se_act.dat\n");
  drive_discard_pending();
  EXPECT_EQ(drive.listing(), "se_act.dat\n");
  file.reset();
  other.reset();
  EXPECT_EQ(drive.get("se_act.dat"), "old\r\n");
  EXPECT_EQ(drive.listing(), "se_act.dat\n");
}

// As the terminal's handler does it: a signal while a writer is open.
TEST(DriveWrite, DiscardPendingFromASignalHandler) {
  test_drive drive;
  drive.put("eng1.dat", "old\r\n");
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, [](int) {
          drive_discard_pending();
          std::_Exit(0);
        });
        drive_handle file = drive_open_write("eng1.dat");
        drive_write(*file, "half a roster\n");
        std::raise(SIGTERM);
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.get("eng1.dat"), "old\r\n");
  EXPECT_EQ(drive.listing(), "eng1.dat\n");
}

TEST(DriveWrite, ExitRemovesUncommittedTemporaries) {
  test_drive drive;
  EXPECT_EXIT(
      {
        drive_handle file = drive_open_write("eng1.dat");
        drive_write(*file, "x\n");
        std::exit(0);  // the handle is never destroyed
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.listing(), "");
}

TEST(DriveFiles, RemoveAFile) {
  test_drive drive;
  drive.put("se_act.x07", "x");
  EXPECT_TRUE(drive_remove("se_act.x07"));
  EXPECT_FALSE(drive.exists("se_act.x07"));
  EXPECT_FALSE(drive_remove("se_act.x07"));
}

// Names match in any case, as on DOS: a file is read, replaced and removed
// under its own spelling, and the exact spelling wins over another.
TEST(DriveNames, AnyCaseFindsTheFileUnderItsOwnSpelling) {
  test_drive drive;
  drive.put("ENG1.DAT", "upper\r\n");
  drive.put("Se_Act.X05", "mixed\r\n");
  EXPECT_EQ(read_all("eng1.dat"), "upper\n$");
  EXPECT_EQ(read_all("SE_ACT.x05"), "mixed\n$");

  ASSERT_TRUE(write_text("eng1.dat", "new\n"));
  EXPECT_EQ(drive.get("ENG1.DAT"), "new\r\n");
  EXPECT_TRUE(drive_remove("se_act.x05"));
  EXPECT_EQ(drive.listing(), "ENG1.DAT\n");

  drive.put("eng1.dat", "exact\r\n");
  drive.put("Eng1.Dat", "third\r\n");
  EXPECT_EQ(read_all("eng1.dat"), "exact\n$");
  EXPECT_EQ(read_all("eNG1.dat"), "new\n$");  // no exact match: the first in byte order
  EXPECT_TRUE(drive_remove("eng1.dat"));
  EXPECT_EQ(drive.listing(), "ENG1.DAT\nEng1.Dat\n");
  EXPECT_FALSE(drive_open_read("eng1.da"));
  EXPECT_FALSE(drive_open_read("eng1.dat2"));
}

// A new file takes the case of its disk, told by how its label file is spelled.
TEST(DriveNames, ANewFileTakesTheCaseOfItsDisk) {
  const std::string_view labels[] = {"emang.txt", "english1.txt"};
  struct case_of_disk {
    const char* label;  // as spelled on the disk, "" for none
    const char* written;
  };
  const case_of_disk cases[] = {
      {"EMANG.TXT", "SE_ACT.X05"},
      {"ENGLISH1.TXT", "SE_ACT.X05"},
      {"emang.txt", "se_act.x05"},
      {"Emang.txt", "se_act.x05"},
      {"", "se_act.x05"},
  };
  for (const auto& c : cases) {
    test_drive drive;
    if (*c.label != '\0') drive.put(c.label, "");
    ASSERT_TRUE(write_text("se_act.x05", "x\n", labels));
    EXPECT_TRUE(fs::exists(drive.file(c.written))) << c.label << ": " << drive.listing();
  }
  // Without names to go by, the name stays as given.
  test_drive drive;
  drive.put("EMANG.TXT", "");
  ASSERT_TRUE(write_text("eng2.dat", ""));
  EXPECT_EQ(drive.listing(), "EMANG.TXT\neng2.dat\n");
}

// A disk swap: the drive is a symlink, re-pointed between two accesses.
TEST(DriveFiles, RepointedSymlinkShowsTheOtherDisk) {
  const test_disks disks({"disk1", "disk2"},
                         {{"disk1/emang.txt", ""},
                          {"disk1/se_act.dat", "management\r\n"},
                          {"disk2/english1.txt", ""},
                          {"disk2/se_act.dat", "test disk\r\n"}},
                         "a");
  const test_drive& scratch = disks.scratch;

  EXPECT_TRUE(drive_open_read("emang.txt"));
  EXPECT_EQ(read_all("se_act.dat"), "management\n$");

  disks.swap_to("disk2");

  EXPECT_FALSE(drive_open_read("emang.txt"));
  EXPECT_TRUE(drive_open_read("english1.txt"));
  EXPECT_EQ(read_all("se_act.dat"), "test disk\n$");
  ASSERT_TRUE(write_text("se_act.dat", "saved\n"));
  EXPECT_EQ(scratch.get("disk2/se_act.dat"), "saved\r\n");
  EXPECT_EQ(scratch.get("disk1/se_act.dat"), "management\r\n");
}

struct init_case {
  const char* what;
  std::string pwd;  // "" unsets PWD
  std::string expected;
};

// Runs drive_init in DIR with PWD as the case says and exits 0 when the
// drive, the working directory and SIGXFSZ come out as expected.
[[noreturn]] void init_in(const std::string& dir, const init_case& c) {
  if (chdir(dir.c_str()) != 0) std::_Exit(3);
  if (c.pwd.empty()) {
    unsetenv("PWD");
  } else {
    setenv("PWD", c.pwd.c_str(), 1);
  }
  drive_init();
  std::array<char, 4096> cwd{};
  bool left = getcwd(cwd.data(), cwd.size()) != nullptr && std::string(cwd.data()) == "/";
  bool ignored = std::signal(SIGXFSZ, SIG_DFL) == SIG_IGN;
  if (drive_path() == c.expected && left && ignored) std::_Exit(0);
  std::fprintf(stderr, "drive %s, cwd %s\n", drive_path().c_str(), cwd.data());
  std::_Exit(1);
}

// drive_init takes $PWD only when it names the directory we are in, and
// leaves that directory.
TEST(DriveInit, LogicalDirectoryWhenPwdMatches) {
  test_drive scratch;
  std::string real = fs::canonical(scratch.path).string();
  fs::create_directory(real + "/disk");
  fs::create_directory(real + "/other");
  fs::create_directory_symlink(real + "/disk", real + "/drive");
  const std::array<init_case, 5> cases{{
      {"PWD through the symlink", real + "/drive", real + "/drive"},
      {"PWD with a trailing slash", real + "/drive/", real + "/drive"},
      {"PWD names another folder", real + "/other", real + "/disk"},
      {"PWD relative", "drive", real + "/disk"},
      {"PWD unset", "", real + "/disk"},
  }};
  for (const auto& c : cases) {
    EXPECT_EXIT(init_in(real + "/drive", c), testing::ExitedWithCode(0), "") << c.what;
  }
}

// A writer's temporary file carries the host and the process; a start
// removes those of this host's processes that have ended, and no other.
TEST(DriveInit, AStartRemovesTheTemporariesOfEndedProcessesOfThisHost) {
  test_drive drive;
  const std::string owner = drive_temp_owner();
  const std::string host = owner.substr(0, owner.rfind('.'));
  EXPECT_EQ(owner, host + "." + std::to_string(getpid()));
  {
    drive_handle file = drive_open_write("eng1.dat");
    ASSERT_TRUE(file);
    EXPECT_EQ(drive.listing().find(".eng1.dat." + owner + "."), 0u) << drive.listing();
  }
  const pid_t ended = fork();
  if (ended == 0) std::_Exit(0);
  ASSERT_GT(ended, 0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string gone = std::to_string(ended);
  const std::string running = std::to_string(getpid());
  for (const std::string& name :
       {".eng1.dat." + host + "." + gone + ".0.tmp", ".se_act.x05." + host + "." + gone + ".12.tmp",
        ".eng1.dat." + host + "." + running + ".0.tmp", ".eng1.dat.otherhost." + gone + ".0.tmp",
        ".eng1.dat." + gone + ".0.tmp",  // no host: kept
        "eng1.dat." + host + "." + gone + ".0.tmp", std::string("eng1.dat")}) {
    drive.put(name, "x");
  }
  fs::create_directory(drive.file(".x." + host + "." + gone + ".1.tmp"));
  EXPECT_EXIT(
      {
        if (chdir(drive.path.c_str()) != 0) std::_Exit(3);
        setenv("PWD", drive.path.c_str(), 1);
        drive_init();
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  std::vector<std::string> kept = {".eng1.dat." + host + "." + running + ".0.tmp",
                                   ".eng1.dat." + gone + ".0.tmp",
                                   ".eng1.dat.otherhost." + gone + ".0.tmp",
                                   ".x." + host + "." + gone + ".1.tmp",
                                   "eng1.dat",
                                   "eng1.dat." + host + "." + gone + ".0.tmp"};
  std::sort(kept.begin(), kept.end());
  std::string expected;
  for (const std::string& name : kept) expected += name + "\n";
  EXPECT_EQ(drive.listing(), expected);
}

}  // namespace
