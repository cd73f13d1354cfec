// A fresh temporary drive for unit tests, and disks beside a drive that is a
// symlink.
#include "test_drive.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "drive/drive.h"

namespace fs = std::filesystem;

// Gives each test its own temporary folder and points the process-wide drive path at it. The disks
// variant builds on this: its scratch member sets the path first, then its constructor moves the
// path to a symlink inside. Later swaps change only where that link leads, not the path string.
test_drive::test_drive() {
  std::string pattern = (fs::temp_directory_path() / "drive.XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
  drive_set_path(path);
}

test_drive::~test_drive() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

std::string test_drive::file(std::string_view name) const { return path + "/" + std::string(name); }

void test_drive::put(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string test_drive::get(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool test_drive::exists(std::string_view name) const { return fs::exists(file(name)); }

std::string test_drive::listing(std::string_view folder) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? path : file(folder)))
    names.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified; sorting makes results comparable.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& name : names) out += name + "\n";
  return out;
}

test_disks::test_disks(std::initializer_list<std::string_view> folders,
                       std::initializer_list<file> files, std::string_view drive_name)
    : drive(drive_name) {
  // Folders come first because opening an ofstream creates no parent directories.
  for (std::string_view folder : folders) fs::create_directories(scratch.file(folder));
  for (const auto& [name, bytes] : files) scratch.put(name, bytes);
  // Needs at least one folder.
  fs::create_directory_symlink(std::string(*folders.begin()), scratch.file(drive));
  drive_set_path(scratch.file(drive));
}

void test_disks::swap_to(std::string_view folder) const {
  fs::create_directory_symlink(std::string(folder), scratch.file(drive + ".new"));
  // rename replaces the link itself, without following it, so the drive's name never goes missing.
  fs::rename(scratch.file(drive + ".new"), scratch.file(drive));
}
