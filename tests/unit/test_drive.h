// A fresh temporary drive for unit tests, and raw byte access to its files;
// disks side by side with the drive a symlink to one of them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Creates an empty folder, points the drive at it, removes it when done.
struct test_drive {
  test_drive();
  ~test_drive();
  test_drive(const test_drive&) = delete;
  test_drive& operator=(const test_drive&) = delete;

  std::string path;
  std::string file(std::string_view name) const;
  void put(std::string_view name, std::string_view bytes) const;
  std::string get(std::string_view name) const;  // the file's bytes; "" if missing
  bool exists(std::string_view name) const;
  // The names in the folder (or in a folder in it), sorted, one per line.
  std::string listing(std::string_view folder = {}) const;
};

// Disk folders side by side in a fresh scratch folder, as scripts/try lays
// them out: the folders (paths in the scratch folder), then the files (a path
// and its bytes), and the drive a symlink named drive beside them that leads
// to the first folder, its text relative; the drive is pointed there.
struct test_disks {
  using file = std::pair<std::string_view, std::string_view>;
  test_disks(std::initializer_list<std::string_view> folders, std::initializer_list<file> files,
             std::string_view drive = "drive");
  // A swap: the drive's link re-pointed to another folder (a text relative
  // to the drive's folder), by a new link renamed over it, as Ctrl-F4 and
  // `ln -sfn` do it.
  void swap_to(std::string_view folder) const;

  test_drive scratch;
  std::string drive;  // the symlink's name in the scratch folder
};
