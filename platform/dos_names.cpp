// DOS file names: a name is looked up in any case, the exact spelling first.
#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace {

char upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

bool same_in_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

struct dir_closer {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

// The exact spelling costs one lstat; only a miss reads the folder.
std::string dos_spelling(const std::string& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return {};
  std::string exact = folder + "/" + std::string(name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return std::string(name);

  std::unique_ptr<DIR, dir_closer> dir(::opendir(folder.c_str()));
  if (!dir) return {};
  std::string found;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    // Byte order, so that which of several spellings is taken never depends
    // on the order in which the file system lists them.
    if (same_in_any_case(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  return found;
}

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (char& ch : out) ch = upper(ch);
  return out;
}
