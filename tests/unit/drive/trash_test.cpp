// The trash of a disk: items kept whole, listed newest first, read back byte
// for byte, taken out, and no more than the limit of them; the folder found
// in any case and kept to the folder a command locked.
#include "drive/trash.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "drive/drive.h"
#include "drive/drive_lock.h"
#include "drive/drive_temp.h"
#include "test_drive.h"

namespace {

namespace fs = std::filesystem;

std::vector<trash_field> fields_of(std::string_view name, std::string_view slot) {
  return {{"name", std::string(name)},
          {"slot", std::string(slot)},
          {"roster", name.empty() ? "" : "x"}};
}

std::string ids(const std::vector<trash_item>& items) {
  std::string out;
  for (const trash_item& item : items) out += (out.empty() ? "" : " ") + std::to_string(item.id);
  return out;
}

// An item keeps the bytes as they were (CR LF, a lone CR, a Ctrl-Z and a
// zero byte too) and its fields, in a description of DOS text beside them.
TEST(Trash, AnItemKeepsTheBytesAndTheFieldsAndIsListedNewestFirst) {
  test_drive drive;
  using namespace std::string_literals;
  const std::string bytes = "ADAMS, JANE\r\n0012\r\n4\r\n01\r\n12\r\x1A\0 34"s;
  const std::optional<uint32_t> first = trash_keep(bytes, fields_of("ADAMS, JANE", "1"));
  const std::optional<uint32_t> second = trash_keep(std::nullopt, fields_of("BAKER, TOM", "2"));
  ASSERT_EQ(first, 1u);
  ASSERT_EQ(second, 2u);
  EXPECT_EQ(drive.listing("trash"), "00000001.dat\n00000001.txt\n00000002.txt\n");

  const std::optional<std::vector<trash_item>> items = trash_items();
  ASSERT_TRUE(items);
  EXPECT_EQ(ids(*items), "2 1");
  EXPECT_FALSE((*items)[0].has_copy);
  EXPECT_EQ((*items)[0].field("name"), "BAKER, TOM");
  EXPECT_TRUE((*items)[1].has_copy);
  EXPECT_EQ((*items)[1].field("slot"), "1");
  EXPECT_EQ((*items)[1].field("none"), "");
  EXPECT_EQ(trash_copy(1), bytes);
  EXPECT_EQ(trash_copy(2), std::nullopt);

  const std::string text = drive.get("trash/00000001.txt");
  EXPECT_TRUE(
      std::regex_match(text, std::regex("item: 1\r\nname: ADAMS, JANE\r\nslot: 1\r\n"
                                        "roster: x\r\nwhen: [0-9]{4}-[0-9]{2}-[0-9]{2}T"
                                        "[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}\r\n"
                                        "copy: 00000001.dat\r\n")))
      << text;
  EXPECT_EQ(trash_find(2)->field("name"), "BAKER, TOM");
  EXPECT_FALSE(trash_find(3));
}

// A value holds one line of the description and nothing that ends it.
TEST(Trash, AValueStaysOneLineOfTheDescription) {
  test_drive drive;
  const std::vector<trash_field> fields = {{"name", "TWO\nLINES\x1A"}, {"slot", "3"}};
  ASSERT_TRUE(trash_keep(std::nullopt, fields));
  const std::optional<trash_item> item = trash_find(1);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->field("name"), "TWO LINES?");
  EXPECT_EQ(item->field("slot"), "3");
}

// Taking an item out removes both its files; the numbers go on from the
// newest there is, and start again at 1 in an empty trash.
TEST(Trash, RemoveTakesBothFilesOut) {
  test_drive drive;
  ASSERT_EQ(trash_keep("a", fields_of("A", "1")), 1u);
  ASSERT_EQ(trash_keep("b", fields_of("B", "2")), 2u);
  EXPECT_TRUE(trash_remove(1));
  EXPECT_FALSE(trash_remove(1));
  EXPECT_EQ(drive.listing("trash"), "00000002.dat\n00000002.txt\n");
  EXPECT_EQ(trash_keep("c", fields_of("C", "3")), 3u);
  EXPECT_TRUE(trash_remove(2));
  EXPECT_TRUE(trash_remove(3));
  EXPECT_EQ(trash_keep("d", fields_of("D", "4")), 1u);
}

// The 101st item takes the oldest away; a copy that a keep cut short left
// without its description counts as an item there, and goes in its turn.
TEST(Trash, TheItemBeyondTheLimitTakesTheOldestAway) {
  test_drive drive;
  for (uint32_t k = 1; k <= trash_limit; ++k) ASSERT_EQ(trash_keep("x", fields_of("S", "1")), k);
  EXPECT_TRUE(drive.exists("trash/00000001.txt"));
  ASSERT_EQ(trash_keep("y", fields_of("NEW", "1")), trash_limit + 1);
  EXPECT_FALSE(drive.exists("trash/00000001.txt"));
  EXPECT_FALSE(drive.exists("trash/00000001.dat"));
  EXPECT_TRUE(drive.exists("trash/00000002.txt"));
  EXPECT_EQ(trash_items()->size(), trash_limit);

  drive.put("trash/00000102.dat", "cut short");
  ASSERT_EQ(trash_keep("z", fields_of("NEWER", "1")), 103u);
  EXPECT_FALSE(drive.exists("trash/00000002.txt"));
  EXPECT_FALSE(drive.exists("trash/00000003.txt"));
  EXPECT_EQ(trash_items()->size(), trash_limit - 1);
  EXPECT_EQ(trash_items()->front().field("name"), "NEWER");
}

// A disk without a trash lists nothing and has no item; a trash is found in
// any case (a disk copied off a DOS floppy), its items too.
TEST(Trash, NoTrashAndATrashInAnyCase) {
  test_drive drive;
  EXPECT_EQ(trash_items()->size(), 0u);
  EXPECT_FALSE(trash_copy(1));
  EXPECT_FALSE(trash_remove(1));
  EXPECT_EQ(drive.listing(), "");

  fs::create_directory(drive.file("TRASH"));
  drive.put("TRASH/00000007.TXT", "ITEM: 7\r\nname: OLD\r\n");
  drive.put("TRASH/00000007.DAT", "old bytes");
  ASSERT_EQ(ids(*trash_items()), "7");
  EXPECT_EQ(trash_copy(7), "old bytes");
  EXPECT_EQ(trash_keep("new", fields_of("NEW", "1")), 8u);
  EXPECT_EQ(drive.listing(), "TRASH\n");
  EXPECT_TRUE(trash_remove(7));
  EXPECT_EQ(drive.listing("TRASH"), "00000008.DAT\n00000008.TXT\n");
}

// A new trash takes the case of its disk, as a new file does.
TEST(Trash, ANewTrashTakesTheCaseOfItsDisk) {
  test_drive drive;
  drive.put("EMANG.TXT", "");
  const std::array<std::string_view, 1> labels = {"emang.txt"};
  ASSERT_TRUE(trash_keep("x", fields_of("A", "1"), labels));
  EXPECT_EQ(drive.listing(), "EMANG.TXT\nTRASH\n");
  EXPECT_EQ(drive.listing("TRASH"), "00000001.DAT\n00000001.TXT\n");
  EXPECT_EQ(trash_copy(1), "x");
}

// A file or a symlink at the trash's name is no trash: nothing is kept
// (ENOTDIR), and what stands there stays as it was; the symlink's folder
// gets nothing.
TEST(Trash, AFileOrASymlinkAtItsNameIsNoTrash) {
  test_drive drive;
  drive.put("trash", "a file");
  EXPECT_FALSE(trash_keep("x", fields_of("A", "1")));
  EXPECT_EQ(drive_error(), ENOTDIR);
  EXPECT_EQ(drive.get("trash"), "a file");
  EXPECT_FALSE(trash_items());

  fs::remove(drive.file("trash"));
  fs::create_directory(drive.file("elsewhere"));
  fs::create_directory_symlink("elsewhere", drive.file("trash"));
  EXPECT_FALSE(trash_keep("x", fields_of("A", "1")));
  EXPECT_EQ(drive_error(), ENOTDIR);
  EXPECT_EQ(drive.listing("elsewhere"), "");
}

// A keep that cannot be made whole (the file-size limit fails its copy)
// leaves nothing of the item, and the cause is the write's.
TEST(Trash, AKeepThatFailsLeavesNothing) {
  test_drive drive;
  EXPECT_EXIT(
      {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 100;
        ::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
        if (trash_keep(std::string(200, 'x'), fields_of("A", "1"))) std::_Exit(5);
        std::_Exit(drive_error() == EFBIG ? 0 : 6);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(drive.listing("trash"), "");
}

// While a command holds the disk's lock, its items go to the trash of the
// folder it locked, whatever the drive leads to meanwhile; the temporary
// files that a killed writer left in the trash go when it is opened.
TEST(Trash, KeptInTheFolderLockedAndSweptOfDeadWriters) {
  test_drive scratch;
  fs::create_directory(scratch.file("management"));
  fs::create_directory(scratch.file("other"));
  fs::create_directory_symlink("management", scratch.file("drive"));
  drive_set_path(scratch.file("drive"));
  const pid_t ended = fork();
  if (ended == 0) std::_Exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string owner = drive_temp_owner();
  const std::string left =
      ".00000001.txt." + owner.substr(0, owner.rfind('.')) + "." + std::to_string(ended) + ".0.tmp";
  fs::create_directory(scratch.file("management/trash"));
  scratch.put("management/trash/" + left, "half");
  {
    drive_lock lock;
    ASSERT_EQ(lock.try_lock(), drive_lock_state::held);
    fs::remove(scratch.file("drive"));
    fs::create_directory_symlink("other", scratch.file("drive"));
    ASSERT_TRUE(trash_keep("x", fields_of("A", "1")));
  }
  EXPECT_EQ(scratch.listing("management/trash"), "00000001.dat\n00000001.txt\n");
  EXPECT_EQ(scratch.listing("other"), "");
}

TEST(Trash, AnIdIsOneToEightDigits) {
  EXPECT_EQ(trash_id_of("42"), 42u);
  EXPECT_EQ(trash_id_of("00000042"), 42u);
  EXPECT_EQ(trash_id_of("99999999"), 99999999u);
  for (std::string_view bad : {"", "0", "000000000", "123456789", "4 2", "-1", "x1", "1x"}) {
    EXPECT_FALSE(trash_id_of(bad)) << bad;
  }
}

// A file's bytes as they stand on the disk, none for no file there, and a
// file too large for a copy is none either (EFBIG).
TEST(DriveReadBytes, TheBytesOfAFileAsTheyStand) {
  test_drive drive;
  drive.put("SE_ACT.X01", "A\r\nB\x1A rest");
  EXPECT_EQ(drive_read_bytes("se_act.x01"), "A\r\nB\x1A rest");
  EXPECT_FALSE(drive_read_bytes("se_act.x02"));
  EXPECT_EQ(drive_error(), ENOENT);
  drive.put("big", std::string(64 * 1024 + 1, 'x'));
  EXPECT_FALSE(drive_read_bytes("big"));
  EXPECT_EQ(drive_error(), EFBIG);
  drive.put("whole", std::string(64 * 1024, 'x'));
  EXPECT_EQ(drive_read_bytes("whole")->size(), 64u * 1024);
  drive_fail_reads(EIO);
  EXPECT_FALSE(drive_read_bytes("se_act.x01"));
  EXPECT_EQ(drive_error(), EIO);
  drive_fail_reads(0);
}

}  // namespace
