// A fresh temporary drive for unit tests, and raw byte access to its files.
#pragma once
#include <string>
#include <string_view>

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
