// Disk label files: only whether the file opens counts, never its content.
#include "records/label_file.h"

#include <array>

#include "platform/disks.h"
#include "platform/drive.h"
#include "records/tables.h"

namespace {

constexpr std::array<disk_label, 3> disks = {{
    {"emang.txt", "MANAGEMENT disk"},
    {"english1.txt", "ENGLISH TEST #1 disk"},
    {"english2.txt", "ENGLISH TEST #2 disk"},
}};

}  // namespace

int16_t read_label(std::string_view file_name) {
  // The handle closes as it goes out of scope, so any number of checks leaves no file open.
  return drive_open_read(file_name) ? file_ok : file_missing;
}

void describe_disks() {
  disks_set_labels(disks);
}
