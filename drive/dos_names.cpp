// DOS file names: a name is looked up in any case, the exact spelling first.
#include "drive/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The spellings from one read of the folder open as folder_fd, or, with
// AT_FDCWD, at path.
std::vector<std::string> spellings_read(int folder_fd, const std::string& path,
                                        std::span<const std::string_view> names) {
  std::vector<std::string> found(names.size());
  std::unique_ptr<DIR, dos_dir_closer> dir(dos_open_names(folder_fd, path));
  if (!dir) return found;
  std::vector<bool> exact(names.size());
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    for (size_t k = 0; k < names.size(); ++k) {
      if (exact[k]) continue;
      if (candidate == names[k]) {
        found[k] = candidate;
        exact[k] = true;
      } else if (same_in_any_case(candidate, names[k]) &&
                 (found[k].empty() || candidate < found[k])) {
        // Byte order, so that which of several spellings is taken never
        // depends on the order in which the file system lists them.
        found[k] = candidate;
      }
    }
  }
  return found;
}

// The spellings in a folder open as folder_fd, or, with AT_FDCWD, at path.
// An exact spelling costs one lstat; only the misses read the folder.
std::vector<std::string> spellings_in(int folder_fd, const std::string& path,
                                      std::span<const std::string_view> names) {
  const std::string prefix = folder_fd == AT_FDCWD ? path + "/" : std::string();
  std::vector<std::string> found(names.size());
  std::vector<std::string_view> missed;
  std::vector<size_t> missed_at;
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string_view name = names[k];
    if (name.empty() || name.find('/') != std::string_view::npos) continue;
    struct stat st {};
    if (::fstatat(folder_fd, (prefix + std::string(name)).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      found[k] = name;
    } else {
      missed.push_back(name);
      missed_at.push_back(k);
    }
  }
  if (missed.empty()) return found;
  const std::vector<std::string> read = spellings_read(folder_fd, path, missed);
  for (size_t k = 0; k < missed.size(); ++k) found[missed_at[k]] = read[k];
  return found;
}

}  // namespace

// The copy shares the kept descriptor's position, hence the rewind.
DIR* dos_open_names(int folder_fd, const std::string& path) {
  if (folder_fd == AT_FDCWD) return ::opendir(path.c_str());
  const int copy = ::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return nullptr;
  }
  ::rewinddir(dir);
  return dir;
}

std::vector<std::string> dos_spellings(const std::string& folder,
                                       std::span<const std::string_view> names) {
  return spellings_in(AT_FDCWD, folder, names);
}

std::vector<std::string> dos_spellings(int folder_fd, std::span<const std::string_view> names) {
  return spellings_in(folder_fd, {}, names);
}

std::vector<std::string> dos_spellings_read(const std::string& folder,
                                            std::span<const std::string_view> names) {
  return spellings_read(AT_FDCWD, folder, names);
}

std::string dos_spelling(const std::string& folder, std::string_view name) {
  return dos_spellings(folder, std::span<const std::string_view>(&name, 1)).front();
}

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (char& ch : out) ch = upper(ch);
  return out;
}
