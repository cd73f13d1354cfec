// The folder a command keeps to without a lock: opened, swept of what dead
// writers left, and pinned for its lifetime.
#include "drive/drive_folder.h"

#include <unistd.h>

#include "drive/drive_pin.h"

drive_folder::drive_folder() : fd_(drive_open_folder()) {
  drive_pin(fd_);
}

drive_folder::~drive_folder() {
  drive_unpin();
  if (fd_ >= 0) ::close(fd_);
}
