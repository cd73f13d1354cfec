// The disks and what is in the drive. What the drive holds is looked at
// again only when something says it may have changed, so that a key wait
// costs no more on a disk of many files.
#include "drive/disks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <vector>

#include "drive/dos_names.h"
#include "drive/drive.h"

namespace {

std::vector<disk_label> known_labels;

bool is_regular(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

disk_drive_link read_drive_link() {
  std::array<char, PATH_MAX> text{};
  const ssize_t n = ::readlink(drive_path().c_str(), text.data(), text.size());
  if (n < 0) {
    // EINVAL: a folder or a mount point. Anything else, nothing there
    // included (the link removed), is a link that cannot be read.
    if (errno == EINVAL) return {};
    return {disk_drive_link::state::unreadable, {}, errno};
  }
  if (static_cast<size_t>(n) >= text.size()) {
    return {disk_drive_link::state::unreadable, {}, ENAMETOOLONG};
  }
  std::string read(text.data(), static_cast<size_t>(n));
  while (read.size() > 1 && read.back() == '/') read.pop_back();
  return {disk_drive_link::state::link, std::move(read), 0};
}

// The last look; none until the first, and after the labels were set.
std::optional<disk_drive_look> last_look;

// Whether a folder's change time tells that it has not changed since it was
// last seen. FAT keeps its times to 2 s, so a change within that time of the
// one before may leave the time as it was; and it keeps none for its root
// (the time is 0 there, the inode the same on every floppy), where another
// floppy mounted in the drive's place looks like the one before.
bool change_time_tells(const timespec& changed) {
  if (changed.tv_sec == 0 && changed.tv_nsec == 0) return false;
  constexpr long long coarse_ns = 2'000'000'000;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long since = (static_cast<long long>(now.tv_sec) - changed.tv_sec) * 1'000'000'000 +
                          (now.tv_nsec - changed.tv_nsec);
  return since >= coarse_ns;
}

// Whether the look at the drive just made (without its label) finds what
// the last one found, so that the label found then still holds.
bool same_drive(const disk_drive_look& now, const disk_drive_look& last) {
  if (now.link.kind == disk_drive_link::state::unreadable) return false;
  if (now.drive != last.drive || !(now.link == last.link) || now.present != last.present) {
    return false;
  }
  if (!now.present) return true;
  return now.folder == last.folder && now.changed.tv_sec == last.changed.tv_sec &&
         now.changed.tv_nsec == last.changed.tv_nsec && change_time_tells(now.changed);
}

}  // namespace

// The label of the disk in folder: the first known label file it carries as
// a regular file, in any case; null when it carries none. The first label
// in its own spelling settles it with no read of the folder; any other
// needs the folder's names, since an earlier label may stand there in
// another case.
const disk_label* disks_label_of(const std::string& folder) {
  for (size_t k = 0; k < known_labels.size(); ++k) {
    const std::string path = folder + "/" + std::string(known_labels[k].file);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (is_regular(path)) return &known_labels[k];
      continue;
    }
    std::vector<std::string_view> rest;
    for (size_t j = k; j < known_labels.size(); ++j) rest.push_back(known_labels[j].file);
    const std::vector<std::string> spelled = dos_spellings_read(folder, rest);
    for (size_t j = 0; j < spelled.size(); ++j) {
      if (!spelled[j].empty() && is_regular(folder + "/" + spelled[j])) {
        return &known_labels[k + j];
      }
    }
    return nullptr;
  }
  return nullptr;
}

// What the drive holds: a readlink and a stat, and the label looked up again
// only when they say the drive may have changed.
const disk_drive_look& disks_look_at_drive() {
  disk_drive_look now;
  now.drive = drive_path();
  now.link = read_drive_link();
  struct stat st {};
  now.present = ::stat(now.drive.c_str(), &st) == 0;
  if (now.present) {
    now.folder = disks_folder_of(st);
    now.changed = st.st_ctim;
  }
  if (last_look && same_drive(now, *last_look) && class_naming_holds(last_look->naming))
    return *last_look;
  now.label = now.present ? disks_label_of(now.drive) : nullptr;
  if (now.label != nullptr && now.label->names_class) now.naming = class_naming_of(now.drive);
  last_look = std::move(now);
  return *last_look;
}

std::string disks_last_name(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void disks_set_labels(std::span<const disk_label> labels) {
  known_labels.assign(labels.begin(), labels.end());
  last_look.reset();
}

disks_drive disks_in_drive() {
  const disk_drive_look& drive = disks_look_at_drive();
  const bool link = drive.link.kind == disk_drive_link::state::link;
  disks_drive in_drive;
  in_drive.folder = link ? disks_last_name(drive.link.text) : disks_last_name(drive_path());
  if (drive.label != nullptr) in_drive.label = *drive.label;
  in_drive.swappable = link;
  in_drive.link_error =
      drive.link.kind == disk_drive_link::state::unreadable ? drive.link.error : 0;
  in_drive.class_name = drive.naming.name;
  return in_drive;
}
