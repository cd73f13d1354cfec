// Private to drive/: the folder that one command's writes are kept in. While
// a command holds the disk's lock, every name of the drive is looked up in
// the folder locked, opened when the lock was taken, whatever a swap does to
// the drive's symlink meanwhile; otherwise each name goes through the drive's
// path at each access.
#pragma once
#include <span>
#include <string>
#include <string_view>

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

// The pin as it stands, and putting one in its place: a module that looks
// names up in a folder of its own for a moment (the trash, inside the
// disk's folder) pins that folder and then puts the command's pin back.
struct drive_pin_state {
  bool pinned = false;
  int folder = -1;
};
drive_pin_state drive_pin_now();
void drive_pin_put(drive_pin_state state);

// Opens the folder of that name in the drive (in the pinned folder while
// one is pinned), matched in any case, and sets spelled to its name there;
// with create, makes it when missing, named as a new file would be
// (drive_open_write), and syncs the folder that holds it, so that what goes
// into it stays. -1 when it cannot be had (drive_error() says why; ENOENT
// when there is none and create is false): a symlink or a file of that
// name is no folder of the disk (ENOTDIR).
int drive_open_subfolder(std::string_view name, std::span<const std::string_view> case_names,
                         bool create, std::string& spelled);
