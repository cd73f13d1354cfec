// The disks that can go into the drive, and the swap that puts the next one
// in: when the drive is a symlink, swapping a disk is re-pointing it.
#pragma once
#include <span>
#include <string>
#include <string_view>

// A label file and how a disk that carries it is named ("MANAGEMENT disk").
struct disk_label {
  std::string_view file;
  std::string_view description;
};

// The label files that make a folder a disk, in the order a disk is named
// by them. The programs set them once at start.
void disks_set_labels(std::span<const disk_label> labels);

// The environment variable that lists the disk folders, separated by ':',
// for disks that do not stand side by side.
inline constexpr std::string_view disks_variable = "ENGLISH_DISKS";

// Puts the next disk in the drive, wrapping at the end of the disks: those
// the environment variable lists, else the folders beside the one the
// drive's symlink points to that carry a label file (in any case), in name
// order. A new symlink is made beside the drive and renamed over it, so that
// every program on this drive sees the swap at once. False, with nothing
// changed, when the drive is not a symlink or there is no other disk, and
// when the swap failed: disks_swap_error then gives the cause.
bool disks_swap_next();
// The error number of the last swap that failed (the drive's link could not
// be read, or the new one not be made or renamed); 0 when it did not fail.
int disks_swap_error();

// What the drive holds, for the status line and the terminal's title:
// "Drive: test1 - ENGLISH TEST #1 disk", the folder named by its label, or
// "no disk label" for a folder without one; and whether the drive is a
// symlink the swap can re-point. A drive whose link cannot be read has the
// cause in its text and link_error, its error number.
struct disks_drive {
  std::string text;
  bool swappable = false;
  int link_error = 0;
};
disks_drive disks_in_drive();
