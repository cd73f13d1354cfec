// A scratch drive shared by the fuzz targets, and the plain text-mode models.
#include "fuzz/fuzz_drive.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "drive/drive.h"

namespace {

// The drive folder, made under $TMPDIR (fuzz/run.sh points it at memory, so
// the writers' syncs cost nothing).
const std::string& folder() {
  // The initializer runs on the first call only, so the drive points at the new folder before a
  // file is put there, and later calls reuse the same path.
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzzdrive.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    drive_set_path(pattern);
    // Registered before path is fully built, so at exit this runs after path is destroyed; that is
    // why it asks drive_path() for the folder.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(drive_path(), ignored);
    });
    return pattern;
  }();
  return path;
}

// Compares directly instead of calling isspace, which is undefined for a negative char.
bool is_space(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

// A UBSan report stops the run, so libFuzzer keeps the input as a finding.
extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}

void fuzz_put_file(std::string_view name, const uint8_t* data, size_t size) {
  std::ofstream out(folder() + "/" + std::string(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The flush brings out a write error still hidden by buffering, so no target runs on a partial
  // file.
  if (!out.flush()) std::abort();
}

std::string fuzz_listing() {
  // Directory order is unspecified; the set sorts the names so that callers can compare with a
  // fixed string.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    names.insert(entry.path().filename().string());
  std::string out;
  for (const auto& name : names) out += name + "\n";
  return out;
}

std::string fuzz_get_file(std::string_view name) {
  std::ifstream in(folder() + "/" + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fuzz_check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", what);
  std::abort();
}

std::string fuzz_text_mode(const uint8_t* data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size && data[i] != 0x1A; ++i) {
    // Only the CR right before an LF goes: CR CR LF gives CR LF.
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    out += static_cast<char>(data[i]);
  }
  return out;
}

std::string fuzz_dos_form(std::string_view text) {
  std::string out;
  for (char ch : text) {
    // A CR already in the text stays, so CR LF becomes CR CR LF, which fuzz_text_mode turns back
    // into CR LF.
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

std::string_view fuzz_take_line(std::string_view text, size_t& pos, size_t size) {
  const size_t start = pos;
  // With size 24 at most 23 characters are taken; with size 1 or 0, none.
  while (pos < text.size() && pos - start + 1 < size) {
    if (text[pos++] == '\n') break;
  }
  return text.substr(start, pos - start);
}

void fuzz_skip_line(std::string_view text, size_t& pos) {
  const size_t newline = text.find('\n', pos);
  pos = newline == std::string_view::npos ? text.size() : newline + 1;
}

bool fuzz_scan_int(std::string_view text, size_t& pos, long& value) {
  while (pos < text.size() && is_space(text[pos])) ++pos;
  // A separate cursor leaves pos at the sign when no digit follows, as in "-x".
  size_t end = pos;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
  const size_t digits = end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == digits) return false;
  // strtol needs a terminating zero, which a string_view does not promise.
  const std::string number(text.substr(pos, end - pos));
  errno = 0;
  value = std::strtol(number.c_str(), nullptr, 10);
  pos = end;
  return true;
}
