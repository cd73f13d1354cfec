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

// Opens the folder that the drive's path leads to now (a symlink followed)
// for a command to keep to, and removes from it the temporary files that
// processes of this host left when they ended, as at start: every disk a
// command opens is swept. -1 when no folder is there.
int drive_open_folder();
