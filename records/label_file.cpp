// Disk label files: only whether the file opens counts, never its content.
#include "records/label_file.h"

#include "platform/drive.h"
#include "records/tables.h"

int16_t read_label(std::string_view file_name) {
  // The handle closes as it goes out of scope, so any number of checks leaves no file open.
  return drive_open_read(file_name) ? file_ok : file_missing;
}
