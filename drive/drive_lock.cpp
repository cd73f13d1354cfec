// The roster lock: flock on the drive's folder, or on a lock file in it that
// exists only while a program holds or waits for the lock.
#include "drive/drive_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "drive/drive.h"
#include "drive/drive_pending.h"
#include "drive/drive_pin.h"
#include "platform/fd.h"

namespace {

const std::string lock_name(drive_lock_name);
bool always_through_file = false;

// Opens the lock file in folder, creating it when missing; -1 when that
// cannot be done or the name holds anything but a regular file (O_NOFOLLOW:
// a symlink planted there must not lead the lock, or its removal, elsewhere).
// For writing where the lock is the file's alone (a file system that locks
// with byte-range locks wants that); else for reading, so that a disk whose
// folder holds the lock can still be write-protected during a write.
int open_lock_file(int folder, bool for_writing) {
  constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::openat(folder, lock_name.c_str(),
                    (for_writing ? O_RDWR : O_RDONLY) | O_CREAT | flags, 0666);
  // Another user's lock file left behind may be readable only, or stand on a
  // write-protected disk; flock takes that.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::openat(folder, lock_name.c_str(), O_RDONLY | flags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int lock_now(int fd) {
  return fd_retry_interrupted([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
}

// A byte-range read lock on the whole lock file, which a program on another
// computer holding the file's lock through a network file system holds as a
// byte-range write lock on the server (where a local flock would not meet
// it): busy while such a program holds it. A file system without such
// locks has nobody who holds one.
bool range_lock_busy(int fd) {
  struct flock range {};
  range.l_type = F_RDLCK;
  range.l_whence = SEEK_SET;
  return fd_retry_interrupted([&] { return ::fcntl(fd, F_OFD_SETLK, &range); }) != 0 &&
         (errno == EAGAIN || errno == EACCES);
}

// The errors of a file system that emulates flock with byte-range locks,
// which need a file open for writing: there the lock file serves.
bool wants_a_file(int error) {
  return error == EBADF || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// Whether the file locked through fd still stands in folder. A holder removes
// the file before it lets go, so a program that waited on it holds a file
// nobody else will look at and must start again with the one there now.
bool still_in_folder(int fd, int folder) {
  struct stat locked {};
  struct stat named {};
  return ::fstat(fd, &locked) == 0 &&
         ::fstatat(folder, lock_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

}  // namespace

// The folder is opened through the drive's path, a symlink followed, as it
// stands now, and kept: a swap after this changes nothing for this holder.
// Where the folder takes flock, the lock file is locked as well: a program
// on the same disk whose file system locks files only (another computer
// that reaches the folder through NFS) holds that file's lock and never the
// folder's, so both kinds of holder exclude each other there. Where no regular file
// can be had at its name (a read-only disk, something else standing there),
// no holder of the other kind can lock either, and the folder's lock serves.
drive_lock_state drive_lock::try_lock() {
  if (held_) return drive_lock_state::held;
  if (no_disk_) return drive_lock_state::no_disk;
  if (folder_fd_ < 0) {
    folder_fd_ = drive_open_folder();
    if (folder_fd_ < 0) {
      no_disk_ = true;
      drive_pin(-1);
      return drive_lock_state::no_disk;
    }
    through_file_ = always_through_file;
  }
  drive_lock_state state = drive_lock_state::unavailable;
  if (through_file_) {
    state = lock_file();
  } else if (lock_now(folder_fd_) == 0) {
    state = lock_file();
    // No folder's lock is kept while waiting for the file: the next try
    // takes both again.
    if (state == drive_lock_state::busy) ::flock(folder_fd_, LOCK_UN);
    if (state == drive_lock_state::unavailable) state = drive_lock_state::held;
  } else if (errno == EWOULDBLOCK) {
    return drive_lock_state::busy;
  } else if (wants_a_file(errno)) {
    through_file_ = true;
    state = lock_file();
  }
  if (state == drive_lock_state::held) {
    held_ = true;
    drive_pin(folder_fd_);
  }
  return state;
}

// A program holds the lock for one command's writes, never across a
// prompt: the wait is short.
drive_lock_state drive_lock::wait_lock(const std::function<void()>& waiting) {
  constexpr int retry_ms = 50;
  drive_lock_state state = try_lock();
  if (state == drive_lock_state::busy) waiting();
  while (state == drive_lock_state::busy) {
    ::poll(nullptr, 0, retry_ms);
    state = try_lock();
  }
  return state;
}

// A file removed by its holder as it let go is opened afresh; one still
// locked is kept open for the next try. A holder of the folder's lock also
// meets the byte-range locks of other computers on the file.
drive_lock_state drive_lock::lock_file() {
  for (;;) {
    if (file_fd_ < 0) file_fd_ = open_lock_file(folder_fd_, through_file_);
    if (file_fd_ < 0) return drive_lock_state::unavailable;
    if (lock_now(file_fd_) != 0) {
      if (errno == EWOULDBLOCK) return drive_lock_state::busy;
      ::close(file_fd_);
      file_fd_ = -1;
      return drive_lock_state::unavailable;
    }
    if (!through_file_ && range_lock_busy(file_fd_)) {
      ::flock(file_fd_, LOCK_UN);
      return drive_lock_state::busy;
    }
    if (still_in_folder(file_fd_, folder_fd_)) break;
    ::close(file_fd_);
    file_fd_ = -1;
  }
  // Listed with the temporary files, so that a fatal exit or a signal
  // removes the lock file as well; the lock itself ends with the process.
  pending_entry_ = drive_pending_add(folder_fd_, lock_name);
  return drive_lock_state::held;
}

// A lock file goes before the lock does, so that every waiter finds it gone.
drive_lock::~drive_lock() {
  if (no_disk_) drive_unpin();
  if (held_) {
    drive_unpin();
    if (file_fd_ >= 0) {
      ::unlinkat(folder_fd_, lock_name.c_str(), 0);
      drive_pending_drop(pending_entry_);
    }
  }
  if (file_fd_ >= 0) ::close(file_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

void drive_lock_force_file(bool on) {
  always_through_file = on;
}
