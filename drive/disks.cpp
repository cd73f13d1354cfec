// The disks beside the drive and the swap by symlink. Names are looked up on
// each call, so a swap made by another program or by hand is seen at once.
#include "drive/disks.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "drive/dos_names.h"
#include "drive/drive.h"
#include "drive/drive_temp.h"

namespace {

std::vector<disk_label> known_labels;
int last_swap_error = 0;

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether path is the folder found before as `folder`.
bool is_same_folder(const std::string& path, const struct stat& folder) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == folder.st_dev && st.st_ino == folder.st_ino;
}

// The label of the disk in folder: the first known label file it carries as
// a regular file, in any case; null when it carries none.
const disk_label* label_of(const std::string& folder) {
  std::vector<std::string_view> files;
  for (const disk_label& label : known_labels) files.push_back(label.file);
  const std::vector<std::string> spelled = dos_spellings(folder, files);
  for (size_t k = 0; k < spelled.size(); ++k) {
    if (spelled[k].empty()) continue;
    struct stat st {};
    if (::stat((folder + "/" + spelled[k]).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      return &known_labels[k];
    }
  }
  return nullptr;
}

// The drive's symlink text, or "" when the drive is not a symlink or the
// link cannot be read; error is then the cause of the latter, else 0.
std::string link_text(int& error) {
  error = 0;
  std::string text(PATH_MAX, '\0');
  const ssize_t n = ::readlink(drive_path().c_str(), text.data(), text.size());
  if (n < 0 && errno != EINVAL) error = errno;
  if (n > 0 && static_cast<size_t>(n) >= text.size()) error = ENAMETOOLONG;
  if (n <= 0 || static_cast<size_t>(n) >= text.size()) return {};
  text.resize(static_cast<size_t>(n));
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string last_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder a link text leads to, as a path: relative texts are taken from
// the folder that holds the link.
std::string link_target(const std::string& text) {
  if (text.starts_with('/')) return text;
  return parent_of(drive_path()) + "/" + text;
}

std::vector<std::string> listed_disks(std::string_view list) {
  std::vector<std::string> disks;
  while (!list.empty()) {
    const size_t colon = list.find(':');
    std::string folder(list.substr(0, colon));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty()) disks.push_back(std::move(folder));
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return disks;
}

// The folders beside target that carry a label, as link texts in the form
// of text (relative or absolute), in name order.
std::vector<std::string> disks_beside(const std::string& text) {
  const std::string folder = parent_of(link_target(text));
  std::unique_ptr<DIR, dos_dir_closer> dir(::opendir(folder.c_str()));
  if (!dir) return {};
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    if (is_folder(path) && label_of(path) != nullptr) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  const std::string text_folder = text.find('/') == std::string::npos ? "" : parent_of(text) + "/";
  for (std::string& name : names) name = text_folder + name;
  return names;
}

// The disks of a drive whose symlink holds text.
std::vector<std::string> disks_of_link(const std::string& text) {
  const char* listed = std::getenv(std::string(disks_variable).c_str());
  if (listed != nullptr && listed[0] != '\0') return listed_disks(listed);
  return disks_beside(text);
}

}  // namespace

void disks_set_labels(std::span<const disk_label> labels) {
  known_labels.assign(labels.begin(), labels.end());
}

bool disks_swap_next() {
  const std::string text = link_text(last_swap_error);
  if (text.empty()) return false;
  const std::vector<std::string> disks = disks_of_link(text);
  if (disks.empty()) return false;
  // The disk after the one in the drive; the first when the drive holds
  // none of them.
  struct stat in_drive {};
  if (::stat(link_target(text).c_str(), &in_drive) != 0) in_drive = {};
  size_t next = 0;
  for (size_t k = 0; k < disks.size(); ++k) {
    if (is_same_folder(link_target(disks[k]), in_drive)) {
      next = (k + 1) % disks.size();
      break;
    }
  }
  if (is_same_folder(link_target(disks[next]), in_drive)) return false;
  // A new link beside the drive, renamed over it: the drive is never missing.
  const std::string fresh =
      parent_of(drive_path()) + "/." + last_name(drive_path()) + ".swap." + drive_temp_owner();
  ::unlink(fresh.c_str());
  if (::symlink(disks[next].c_str(), fresh.c_str()) != 0) {
    last_swap_error = errno;
    return false;
  }
  if (::rename(fresh.c_str(), drive_path().c_str()) != 0) {
    last_swap_error = errno;
    ::unlink(fresh.c_str());
    return false;
  }
  return true;
}

int disks_swap_error() {
  return last_swap_error;
}

disks_drive disks_in_drive() {
  int error = 0;
  const std::string text = link_text(error);
  if (error != 0) {
    return {"Drive: " + last_name(drive_path()) + " - its link cannot be read (" +
                std::strerror(error) + ")",
            false, error};
  }
  const std::string folder = text.empty() ? last_name(drive_path()) : last_name(text);
  const disk_label* label = label_of(drive_path());
  return {"Drive: " + folder + " - " +
              (label != nullptr ? std::string(label->description) : std::string("no disk label")),
          !text.empty()};
}
