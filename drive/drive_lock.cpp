// The roster lock: flock on a file of the drive that exists only while a
// program holds or waits for the lock.
#include "drive/drive_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "drive/drive.h"
#include "drive/drive_pending.h"
#include "platform/fd.h"

namespace {

// Opens the lock file, creating it when missing; -1 when that cannot be done
// or the name holds anything but a regular file (O_NOFOLLOW: a symlink
// planted there must not lead the lock, or its removal, elsewhere).
int open_lock_file(const std::string& path) {
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0666);
  // Another user's lock file left behind may be readable only; flock takes that.
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool lock_exclusive(int fd) {
  return fd_retry_interrupted([&] { return ::flock(fd, LOCK_EX); }) == 0;
}

// Whether the file locked through fd still stands at path. A holder removes
// the file before it lets go, so a program that waited on it holds a file
// nobody else will look at and must start again with the one at path.
bool still_at_path(int fd, const std::string& path) {
  struct stat locked {};
  struct stat named {};
  return ::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

}  // namespace

drive_lock::drive_lock() : path_(drive_file_path(drive_lock_name)) {
  for (;;) {
    const int fd = open_lock_file(path_);
    if (fd < 0) return;
    if (!lock_exclusive(fd)) {
      ::close(fd);
      return;
    }
    if (still_at_path(fd, path_)) {
      fd_ = fd;
      break;
    }
    ::close(fd);
  }
  // Listed with the temporary files, so that a fatal exit or a signal
  // removes the lock file as well; the lock itself ends with the process.
  pending_entry_ = drive_pending_add(path_);
}

// The file goes before the lock does, so that every waiter finds it gone.
drive_lock::~drive_lock() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  drive_pending_drop(pending_entry_);
  ::close(fd_);
}
