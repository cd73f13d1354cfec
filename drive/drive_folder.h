// The folder of the disk in the drive, kept by a command that reads a file
// of a disk no lock guards (a test disk) and writes it back.
#pragma once

// From its making to its end, every name of the drive is looked up in the
// folder the drive led to when it was made, whatever a swap does to the
// drive meanwhile: a rewrite lands on the disk that was read, never on the
// disk swapped in. With no folder in the drive, every access fails as it
// does with no disk. Never held across a prompt, where the user swaps
// disks (a medium mounted there would stay busy). Not while a drive_lock
// is held, which keeps to its folder in the same way.
class drive_folder {
 public:
  drive_folder();
  ~drive_folder();
  drive_folder(const drive_folder&) = delete;
  drive_folder& operator=(const drive_folder&) = delete;

 private:
  int fd_ = -1;
};
