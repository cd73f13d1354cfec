// The roster lock: programs on one management disk take turns at changing
// its roster and score files.
#pragma once
#include <functional>
#include <string_view>

// The lock of the disk in the drive: an exclusive advisory lock (flock) on
// the disk's folder itself, held by one program for one read-modify-write of
// a roster and the score files that go with it, so that two programs on one
// disk (two terminals, a shared folder) take turns. Nothing that stands in
// the folder can defeat it, and a write-protected disk is locked as well
// (its writers then fail as they would have anyway).
//
// A file system that gives flock on files only (NFS passes flock on to the
// server as a byte-range lock, which a folder cannot take) is locked through
// the file drive_lock_name in the folder, there only while a program holds
// or waits for the lock: the holder removes it as it lets go (and a fatal
// exit or a signal removes it too); its dot name keeps it out of ls. Only a
// regular file of that name serves: a symlink, a folder or a FIFO there
// leaves such a disk without a lock. A holder of the folder's lock takes the
// file's too where a regular file can be had there, so that a program that
// locks through the file and one that locks the folder never write the same
// disk at once.
inline constexpr std::string_view drive_lock_name = ".roster.lock";

// What a try for the lock found: this holder has it; another program holds
// it; no lock can be had on the disk in the drive (its file system takes
// none, or the lock file cannot be made); or there is no disk in the drive
// (its folder cannot be opened): then, for as long as this holder lasts,
// every access of the drive fails as it does with no disk, even when one is
// put in meanwhile, so nothing is written without the lock.
enum class drive_lock_state { held, busy, unavailable, no_disk };

// One holder's lock, from its first try to its destruction. The folder is
// the drive's as it stands at the first try, and stays that folder for
// every later try and for as long as the lock is held: then every name of
// the drive is looked up in it, so all of a command's writes land on the
// disk it locked, whatever a swap does to the drive meanwhile. Never hold
// one across a prompt.
class drive_lock {
 public:
  drive_lock() = default;
  ~drive_lock();
  drive_lock(const drive_lock&) = delete;
  drive_lock& operator=(const drive_lock&) = delete;

  // Tries for the lock without waiting; held (or no_disk) from then on.
  drive_lock_state try_lock();
  // Tries for it until it is not busy, some 50 ms between tries: for a run
  // without a terminal, where nobody can give the wait up. waiting is
  // called once, when the first try finds it busy, to say so.
  drive_lock_state wait_lock(const std::function<void()>& waiting);
  bool held() const { return held_; }

 private:
  drive_lock_state lock_file();

  int folder_fd_ = -1;
  int file_fd_ = -1;  // the lock file, wherever one can be had
  bool through_file_ = false;
  bool held_ = false;
  bool no_disk_ = false;
  int pending_entry_ = -1;
};

// Locks through the lock file even where the folder takes flock, as on a
// file system that needs the file (unit tests).
void drive_lock_force_file(bool on);
