// The roster lock: programs on one management disk take turns at changing
// its roster and score files.
#pragma once
#include <string>
#include <string_view>

// The lock of the management disk in the drive: an exclusive advisory lock
// (flock) on the file drive_lock_name, held by one program for one
// read-modify-write of a roster and the score files that go with it, so
// that two programs on one disk (two terminals, a shared folder) take turns.
// The file is there only while a program holds or waits for the lock: the
// holder removes it as it lets go (and a fatal exit or a signal removes it
// too), so it is not left in a disk listing; its dot name keeps it out of ls.
inline constexpr std::string_view drive_lock_name = ".roster.lock";

// Holds the lock from construction to destruction; the constructor waits
// while another program holds it. Where no lock file can be made (a
// read-only disk, or the name taken by something that is not a plain file),
// held() is false and the caller goes on without the lock: a read-only disk
// takes no roster or score file either, so its writers fail as they would
// have anyway. Never hold one across a prompt.
class drive_lock {
 public:
  drive_lock();
  ~drive_lock();
  drive_lock(const drive_lock&) = delete;
  drive_lock& operator=(const drive_lock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  std::string path_;
  int fd_ = -1;
  int pending_entry_ = -1;
};
