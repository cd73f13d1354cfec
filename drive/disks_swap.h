// The swap that puts the next disk in the drive: when the drive is a
// symlink, swapping a disk is re-pointing it.
#pragma once
#include <string_view>

// The environment variable that lists the disk folders, separated by ':',
// for disks that do not stand side by side.
inline constexpr std::string_view disks_variable = "ENGLISH_DISKS";

// Why a swap put a disk in or not.
enum class disks_swap {
  swapped,          // the next disk is in the drive
  not_a_link,       // the drive is no symlink: its disks are swapped by hand
  link_unreadable,  // the drive's symlink cannot be read (error says why)
  no_other_disk,    // no disk but the one in the drive
  link_unchanged,   // the new symlink could not be made or put in place (error)
};
struct disks_swap_result {
  disks_swap outcome = disks_swap::swapped;
  int error = 0;  // errno of the failed call, for link_unreadable and link_unchanged
};

// Puts the next disk in the drive, wrapping at the end of the disks: those
// the environment variable lists, else the folders beside the one the
// drive's symlink points to that carry a label file (in any case), in name
// order. Only folders count, each once, at its first place in that order
// (two names that lead to the same folder are one disk), and never the
// drive's own symlink or another name of the disk in the drive. A new
// symlink is made beside the drive and renamed over it, so that every
// program on this drive sees the swap at once; nothing is changed when no
// disk was put in.
disks_swap_result disks_swap_next();
