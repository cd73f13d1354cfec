// Disk label files: only whether the file opens counts, never its content.
#include "records/label_file.h"

#include <array>

#include "drive/disks.h"
#include "drive/drive.h"
#include "records/file_tables.h"


file_status read_label(std::string_view file_name) {
  // The handle closes as it goes out of scope, so any number of checks leaves no file open.
  return drive_open_read(file_name) ? file_status::present : file_status::missing;
}

// The disks in the order of disk_label_files.
void describe_disks() {
  static const std::array<disk_label, 3> disks = {{
      {disk_label_files[0], "MANAGEMENT disk", true},
      {disk_label_files[1], "ENGLISH TEST #1 disk"},
      {disk_label_files[2], "ENGLISH TEST #2 disk"},
  }};
  disks_set_labels(disks);
}
