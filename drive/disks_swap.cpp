// The disks beside the drive and the swap by symlink. A swap looks only at
// the folders it comes to, so that it costs no more beside many folders.
#include "drive/disks_swap.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "drive/disks.h"
#include "drive/dos_names.h"
#include "drive/drive.h"
#include "drive/drive_temp.h"

namespace {

struct disk_folder_hash {
  size_t operator()(const disk_folder& id) const {
    return std::hash<ino_t>{}(id.ino) * 31 + std::hash<dev_t>{}(id.dev);
  }
};

std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder a link text leads to, as a path: relative texts are taken from
// the folder that holds the link.
std::string link_target(const std::string& text) {
  if (text.starts_with('/')) return text;
  return parent_of(drive_path()) + "/" + text;
}

// An entry of the disk list: the text the drive's symlink would hold for
// it, and what the folder's listing said of its type (DT_UNKNOWN when the
// list comes from the environment).
struct disk_entry {
  std::string text;
  unsigned char type = DT_UNKNOWN;
};

// What a look at an entry found: whether it is a folder, which one, and
// whether a symlink leads there.
struct entry_look {
  bool looked = false;
  bool folder = false;
  disk_folder id;
  bool via_link = false;
};

// Orders a heap of entry indexes so that the least name comes out first.
struct name_later {
  const std::vector<disk_entry>* entries;
  bool operator()(size_t a, size_t b) const { return (*entries)[a].text > (*entries)[b].text; }
};

// The indexes of entries to visit in turn: in the list's order, or in name
// order drawn from a heap, so that only the names visited are put in order.
struct visit_order {
  std::vector<size_t> indexes;
  const std::vector<disk_entry>* by_name = nullptr;
  size_t taken = 0;

  void start() {
    if (by_name != nullptr) std::make_heap(indexes.begin(), indexes.end(), name_later{by_name});
  }
  std::optional<size_t> next() {
    if (by_name == nullptr) {
      if (taken == indexes.size()) return std::nullopt;
      return indexes[taken++];
    }
    if (indexes.empty()) return std::nullopt;
    std::pop_heap(indexes.begin(), indexes.end(), name_later{by_name});
    const size_t k = indexes.back();
    indexes.pop_back();
    return k;
  }
};

// The search for the disk after the one in the drive: first the entries
// after it, then those from the start up to it. An entry is looked at
// (lstat, stat, label) only when the search comes to it; the entries before
// the one in the drive only when a candidate after it might be one of them
// under another name, and then only those that could be: beside the disks,
// where names are entries of one folder, a folder can be reached twice only
// through a symlink.
struct disk_search {
  std::vector<disk_entry> entries;
  std::vector<entry_look> looks;
  std::string folder;   // beside the disks: the folder that holds them; "" for the list
  bool beside = false;  // only labelled folders count
  std::optional<disk_folder> in_drive;
  disk_folder drive_link;  // the drive's own symlink, which is never a disk
  // The folders of the entries ahead of the one in the drive, as far as
  // they were looked at: their symlinks only, or all of them.
  std::unordered_set<disk_folder, disk_folder_hash> before_ids;
  bool before_links_looked = false;
  bool before_all_looked = false;

  std::string path_of(size_t k) const {
    return beside ? folder + "/" + entries[k].text : link_target(entries[k].text);
  }

  // What entry k is: an lstat, and a stat when it is a symlink; each entry
  // is looked at once.
  const entry_look& look(size_t k) {
    entry_look& seen = looks[k];
    if (seen.looked) return seen;
    seen.looked = true;
    const std::string path = path_of(k);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return seen;
    if (S_ISLNK(st.st_mode)) {
      if (disks_folder_of(st) == drive_link) return seen;
      seen.via_link = true;
      if (::stat(path.c_str(), &st) != 0) return seen;
    }
    seen.folder = S_ISDIR(st.st_mode);
    seen.id = disks_folder_of(st);
    return seen;
  }

  // Whether one of the entries before (those ahead of the one in the drive)
  // leads to the folder that candidate leads to.
  bool is_before(const std::vector<size_t>& before, const entry_look& candidate) {
    const bool links_only = beside && !candidate.via_link;
    if (!before_all_looked && !(links_only && before_links_looked)) {
      before_ids.reserve(before.size());
      for (size_t k : before) {
        const unsigned char type = entries[k].type;
        if (links_only && type != DT_LNK && type != DT_UNKNOWN) continue;
        const entry_look& seen = look(k);
        if (seen.folder) before_ids.insert(seen.id);
      }
      before_links_looked = true;
      before_all_looked = !links_only;
    }
    return before_ids.contains(candidate.id);
  }

  // The first disk in order that is not the one in the drive and not met
  // before in the list; before: the entries ahead of the one in the drive.
  std::optional<size_t> find(visit_order& after, visit_order& from_start,
                             const std::vector<size_t>& before) {
    for (visit_order* order : {&after, &from_start}) {
      std::unordered_set<disk_folder, disk_folder_hash> passed;
      order->start();
      while (const std::optional<size_t> k = order->next()) {
        const entry_look& seen = look(*k);
        if (!seen.folder || seen.id == in_drive || !passed.insert(seen.id).second) continue;
        if (order == &after && !before.empty() && is_before(before, seen)) continue;
        if (beside && disks_label_of(path_of(*k)) == nullptr) continue;
        return k;
      }
    }
    return std::nullopt;
  }
};

// The disks the environment variable lists, as link texts.
std::vector<disk_entry> listed_disks(std::string_view list) {
  std::vector<disk_entry> disks;
  while (!list.empty()) {
    const size_t colon = list.find(':');
    std::string folder(list.substr(0, colon));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty()) disks.push_back({std::move(folder)});
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return disks;
}

// The next disk for a drive whose symlink holds text, as the link text that
// puts it in; none when there is no other disk.
std::optional<std::string> next_disk(const std::string& text, const disk_drive_look& drive) {
  disk_search search;
  search.in_drive = drive.present ? std::optional<disk_folder>(drive.folder) : std::nullopt;
  struct stat st {};
  if (::lstat(drive_path().c_str(), &st) == 0) search.drive_link = disks_folder_of(st);
  visit_order after;
  visit_order from_start;
  const char* listed = std::getenv(std::string(disks_variable).c_str());
  if (listed != nullptr && listed[0] != '\0') {
    search.entries = listed_disks(listed);
    search.looks.resize(search.entries.size());
    // The disk in the drive: the entry of the link's own text where there is
    // one, else the first that leads to the same folder.
    std::optional<size_t> current;
    for (size_t k = 0; k < search.entries.size() && !current; ++k) {
      if (search.entries[k].text == text) current = k;
    }
    for (size_t k = 0; k < search.entries.size() && !current && search.in_drive; ++k) {
      const entry_look& seen = search.look(k);
      if (seen.folder && seen.id == search.in_drive) current = k;
    }
    const size_t first_after = current ? *current + 1 : 0;
    for (size_t k = first_after; k < search.entries.size(); ++k) after.indexes.push_back(k);
    for (size_t k = 0; current && k < *current; ++k) from_start.indexes.push_back(k);
    const std::optional<size_t> next = search.find(after, from_start, from_start.indexes);
    if (!next) return std::nullopt;
    return search.entries[*next].text;
  }
  // The folders beside the disk in the drive, in one pass over their names;
  // the disk in the drive has its place among them by its name, when it is
  // a disk.
  search.beside = true;
  search.folder = parent_of(link_target(text));
  const std::string name_in_drive = disks_last_name(text);
  const bool placed = drive.label != nullptr;
  std::unique_ptr<DIR, dos_dir_closer> dir(::opendir(search.folder.c_str()));
  if (!dir) return std::nullopt;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    const unsigned char type = entry->d_type;
    if (name == "." || name == ".." || (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN)) {
      continue;
    }
    if (placed && name == name_in_drive) continue;
    const size_t k = search.entries.size();
    search.entries.push_back({std::string(name), type});
    (placed && name < name_in_drive ? from_start : after).indexes.push_back(k);
  }
  dir.reset();
  search.looks.resize(search.entries.size());
  after.by_name = &search.entries;
  from_start.by_name = &search.entries;
  const std::vector<size_t> before = from_start.indexes;
  const std::optional<size_t> next = search.find(after, from_start, before);
  if (!next) return std::nullopt;
  const std::string text_folder = text.find('/') == std::string::npos ? "" : parent_of(text) + "/";
  return text_folder + search.entries[*next].text;
}

}  // namespace

disks_swap_result disks_swap_next() {
  const disk_drive_look drive = disks_look_at_drive();
  switch (drive.link.kind) {
    case disk_drive_link::state::no_link:
      return {disks_swap::not_a_link};
    case disk_drive_link::state::unreadable:
      return {disks_swap::link_unreadable, drive.link.error};
    case disk_drive_link::state::link:
      break;
  }
  const std::optional<std::string> next = next_disk(drive.link.text, drive);
  if (!next) return {disks_swap::no_other_disk};
  // A new link beside the drive, renamed over it: the drive is never missing.
  const std::string fresh = parent_of(drive_path()) + "/." + disks_last_name(drive_path()) +
                            ".swap." + drive_temp_owner();
  ::unlink(fresh.c_str());
  if (::symlink(next->c_str(), fresh.c_str()) != 0) return {disks_swap::link_unchanged, errno};
  if (::rename(fresh.c_str(), drive_path().c_str()) != 0) {
    const int error = errno;
    ::unlink(fresh.c_str());
    return {disks_swap::link_unchanged, error};
  }
  return {disks_swap::swapped};
}
