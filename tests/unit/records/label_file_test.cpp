// Disk label files: present or not, whatever they hold.
#include "records/label_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records_fixture.h"

namespace {

class LabelFileTest : public RecordsTest {};

TEST_F(LabelFileTest, AnEmptyLabelFileMarksItsDisk) {
  drive.put("emang.txt", "");
  EXPECT_EQ(read_label("emang.txt"), file_status::present);
  EXPECT_EQ(read_label("english1.txt"), file_status::missing);
}

// A label copied off a DOS floppy marks its disk; a FIFO or a folder of the
// label's name does not, and is never waited on.
TEST_F(LabelFileTest, AnyCaseMarksTheDiskButOnlyAsARegularFile) {
  drive.put("EMANG.TXT", "");
  EXPECT_EQ(read_label("emang.txt"), file_status::present);
  ASSERT_EQ(mkfifo(drive.file("english1.txt").c_str(), 0644), 0);
  mkdir(drive.file("ENGLISH2.TXT").c_str(), 0755);
  EXPECT_EQ(read_label("english1.txt"), file_status::missing);
  EXPECT_EQ(read_label("english2.txt"), file_status::missing);
}

// Each check closes the file again: the next descriptor the process gets is the same.
TEST_F(LabelFileTest, ManyChecksLeaveNoFileOpen) {
  drive.put("english2.txt", "TEST DISK #2\r\n");
  const int before = open("/dev/null", O_RDONLY);
  close(before);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(read_label("english2.txt"), file_status::present) << i;
  const int after = open("/dev/null", O_RDONLY);
  close(after);
  EXPECT_EQ(after, before);
}

}  // namespace
