// A scratch drive shared by the fuzz targets.
#include "fuzz_drive.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drive.h"

void fuzz_put_file(std::string_view name, const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzzdrive.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    drive_set_path(pattern);
    return pattern;
  }();
  std::ofstream out(folder + "/" + std::string(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", what);
  std::abort();
}
