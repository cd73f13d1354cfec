// The disks: the label files that make a folder a disk and name it, and
// what is in the drive.
#pragma once
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drive/class_name.h"

// A label file and how a disk that carries it is named ("MANAGEMENT disk");
// whether such a disk is a class's, named by its class (drive/class_name).
struct disk_label {
  std::string_view file;
  std::string_view description;
  bool names_class = false;
};

// The label files that make a folder a disk, in the order a disk is named
// by them. The programs set them once at start.
void disks_set_labels(std::span<const disk_label> labels);

// What the drive holds, for the status line and the terminal's title: the
// name of the folder in it (the last name of the drive's symlink's text, or
// of the drive's path), the label of the disk in that folder, none for a
// folder without one; whether the drive is a symlink the swap can re-point,
// and the errno when it is a symlink that cannot be read. The drive is
// looked at again only when its symlink's text, the folder's device, inode
// or change time differ from the last look, or the change time is within 2
// s of now (FAT keeps times to 2 s) or 0 (FAT's root), so that a disk of
// many files costs a key wait nothing more. A disk that is a class's also
// gives the class's name, "" on any other; its class file is looked at at
// each look (one open), as it may change in its place.
struct disks_drive {
  std::string folder;
  std::optional<disk_label> label;
  bool swappable = false;
  int link_error = 0;
  std::string class_name;
};
disks_drive disks_in_drive();

// --- For the swap (drive/disks_swap.h) ---

// A folder as the file system knows it: two paths that give the same lead
// to the same folder.
struct disk_folder {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const disk_folder&) const = default;
};

inline disk_folder disks_folder_of(const struct stat& st) {
  return {st.st_dev, st.st_ino};
}

// The drive's symlink as read: its text (without trailing slashes), that
// the drive is no symlink, or why it cannot be read.
struct disk_drive_link {
  enum class state { link, no_link, unreadable };
  state kind = state::no_link;
  std::string text;
  int error = 0;
  bool operator==(const disk_drive_link&) const = default;
};

// What the drive held at a look, and what tells whether it may have changed
// since: the drive's path and symlink, the folder's identity and change time.
struct disk_drive_look {
  std::string drive;
  disk_drive_link link;
  bool present = false;  // the drive leads to something
  disk_folder folder;
  timespec changed{};
  const disk_label* label = nullptr;
  class_naming naming;  // of a disk that is a class's
};

// The label of the disk in folder: the first known label file it carries as
// a regular file, in any case; null when it carries none.
const disk_label* disks_label_of(const std::string& folder);
// What the drive holds: a readlink and a stat, and the label looked up again
// only when they say the drive may have changed.
const disk_drive_look& disks_look_at_drive();
// The last name of a path: what follows its last slash.
std::string disks_last_name(const std::string& path);
