// Private to drive/: the folder that one command's writes are kept in. While
// a command holds the disk's lock, every name of the drive is looked up in
// the folder locked, opened when the lock was taken, whatever a swap does to
// the drive's symlink meanwhile; otherwise each name goes through the drive's
// path at each access.
#pragma once

// Looks the drive's names up in the folder open as folder_fd, which the
// caller keeps open until drive_unpin; -1 pins no folder at all: every
// access then fails, as on a drive with no disk in it.
void drive_pin(int folder_fd);
void drive_unpin();
