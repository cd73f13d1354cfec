// The trash folder of a disk and its items: NNNNNNNN.dat holds the bytes
// kept, NNNNNNNN.txt the description beside them (DOS text, a line
// "key: value" each), both named by the item's number in 8.3 form.
#include "drive/trash.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

#include "drive/dos_names.h"
#include "drive/drive.h"
#include "drive/drive_pin.h"
#include "drive/drive_temp.h"

namespace {

constexpr std::size_t id_digits = 8;
constexpr uint32_t last_id = 99999999;
constexpr std::string_view description_extension = "txt";
constexpr std::string_view copy_extension = "dat";
constexpr char ctrl_z = 0x1A;

std::string item_name(uint32_t id, std::string_view extension) {
  std::array<char, 16> digits{};
  std::snprintf(digits.data(), digits.size(), "%08u", id);
  return std::string(digits.data()) + "." + std::string(extension);
}

// The trash folder's names are looked up for as long as this lasts, and
// the command's pin (or none) comes back after it. The folder is swept of
// what writers killed in it left, as every folder a command writes is.
class in_trash {
 public:
  explicit in_trash(bool create, std::span<const std::string_view> case_names = {})
      : outer_(drive_pin_now()),
        fd_(drive_open_subfolder(trash_folder_name, case_names, create, spelled_)) {
    if (fd_ < 0) return;
    drive_temp_remove_dead(fd_);
    drive_pin_put({true, fd_});
  }
  ~in_trash() {
    if (fd_ < 0) return;
    drive_pin_put(outer_);
    ::close(fd_);
  }
  in_trash(const in_trash&) = delete;
  in_trash& operator=(const in_trash&) = delete;

  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // A new item is named in the case of the folder's own name, upper case
  // in a TRASH of a disk copied off a DOS floppy.
  std::string new_name(uint32_t id, std::string_view extension) const {
    const std::string name = item_name(id, extension);
    return spelled_ == dos_upper(spelled_) ? dos_upper(name) : name;
  }

 private:
  drive_pin_state outer_;
  std::string spelled_;
  int fd_;
};

// The files of one item number as they are spelled in the folder.
struct item_files {
  std::string description;
  std::string copy;
};

bool same_in_any_case(std::string_view a, std::string_view b) {
  return dos_upper(a) == dos_upper(b);
}

// The number of an item's file name ("00000042.txt" in any case), or none.
std::optional<uint32_t> number_of(std::string_view name, std::string_view& extension) {
  if (name.size() != id_digits + 4 || name[id_digits] != '.') return std::nullopt;
  extension = name.substr(id_digits + 1);
  return trash_id_of(name.substr(0, id_digits));
}

// Every item number of the trash open as fd, with its files: those with a
// description and the copies left without one.
std::optional<std::map<uint32_t, item_files>> item_numbers(int fd) {
  std::unique_ptr<DIR, dos_dir_closer> dir(dos_open_names(fd, {}));
  if (!dir) return std::nullopt;
  std::map<uint32_t, item_files> found;
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view extension;
    const std::optional<uint32_t> id = number_of(entry->d_name, extension);
    if (!id) continue;
    if (same_in_any_case(extension, description_extension)) found[*id].description = entry->d_name;
    if (same_in_any_case(extension, copy_extension)) found[*id].copy = entry->d_name;
  }
  return found;
}

// Now as ISO 8601 local time with its offset from UTC: 2025-03-14T10:22:05+01:00.
std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::array<char, 40> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string out(text.data());
  if (out.size() >= 2) out.insert(out.size() - 2, ":");
  return out;
}

// A value as one line of DOS text: no line end inside it, no Ctrl-Z, which
// would end the file for its reader.
std::string one_line(std::string_view value) {
  std::string line(value);
  for (char& ch : line) {
    if (ch == '\n') ch = ' ';
    if (ch == ctrl_z) ch = '?';
  }
  return line;
}

std::string description_text(uint32_t id, std::string_view copy,
                             std::span<const trash_field> fields) {
  std::string text = "item: " + std::to_string(id) + "\n";
  for (const trash_field& field : fields) text += field.key + ": " + one_line(field.value) + "\n";
  text += "when: " + now_text() + "\n";
  if (!copy.empty()) text += "copy: " + std::string(copy) + "\n";
  return text;
}

// Writes a new file of the trash whole, through the commit of every writer.
bool commit_file(const std::string& name, std::string_view bytes, bool text) {
  drive_handle file = drive_open_write(name);
  if (!file) return false;
  if (text) {
    drive_write(*file, bytes);
  } else {
    drive_write_bytes(*file, bytes);
  }
  return drive_commit(std::move(file));
}

// Removes the files of an item in the trash open as fd, the description
// first, so that it is never listed without its copy; the drive's last
// error stays the one that made a keep fail.
void remove_files(int fd, const item_files& files) {
  if (!files.description.empty()) ::unlinkat(fd, files.description.c_str(), 0);
  if (!files.copy.empty()) ::unlinkat(fd, files.copy.c_str(), 0);
}

// Takes the oldest items away until no more than trash_limit are left. A
// copy without a description counts as an item here, so that one left by a
// keep cut short goes in its turn.
void keep_to_limit(int fd) {
  std::optional<std::map<uint32_t, item_files>> numbers = item_numbers(fd);
  if (!numbers) return;
  while (numbers->size() > trash_limit) {
    remove_files(fd, numbers->begin()->second);
    numbers->erase(numbers->begin());
  }
}

std::optional<trash_item> read_item(uint32_t id, const item_files& files) {
  drive_handle file = drive_open_read(files.description);
  if (!file) return std::nullopt;
  trash_item item;
  item.id = id;
  item.has_copy = !files.copy.empty();
  std::array<char, 256> line{};
  while (drive_read_line(*file, line) == drive_read::ok) {
    std::string_view text(line.data());
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const std::size_t colon = text.find(": ");
    if (colon == std::string_view::npos) continue;
    item.fields.push_back(
        {std::string(text.substr(0, colon)), std::string(text.substr(colon + 2))});
  }
  return item;
}

}  // namespace

std::string_view trash_item::field(std::string_view key) const {
  for (const trash_field& entry : fields) {
    if (entry.key == key) return entry.value;
  }
  return {};
}

// The copy goes first and the description last: an item is listed only
// once both are whole on the disk.
std::optional<uint32_t> trash_keep(const std::optional<std::string>& bytes,
                                   std::span<const trash_field> fields,
                                   std::span<const std::string_view> case_names) {
  const in_trash trash(true, case_names);
  if (!trash.open()) return std::nullopt;
  const std::optional<std::map<uint32_t, item_files>> numbers = item_numbers(trash.fd());
  if (!numbers) return std::nullopt;
  const uint32_t id = numbers->empty() ? 1 : numbers->rbegin()->first + 1;
  if (id > last_id) return std::nullopt;
  const item_files files{trash.new_name(id, description_extension),
                         bytes ? trash.new_name(id, copy_extension) : std::string()};
  if (bytes && !commit_file(files.copy, *bytes, false)) {
    remove_files(trash.fd(), {{}, files.copy});
    return std::nullopt;
  }
  if (!commit_file(files.description, description_text(id, files.copy, fields), true)) {
    remove_files(trash.fd(), files);
    return std::nullopt;
  }
  keep_to_limit(trash.fd());
  return id;
}

std::optional<std::vector<trash_item>> trash_items() {
  const in_trash trash(false);
  if (!trash.open()) {
    if (drive_error() == ENOENT) return std::vector<trash_item>{};
    return std::nullopt;
  }
  const std::optional<std::map<uint32_t, item_files>> numbers = item_numbers(trash.fd());
  if (!numbers) return std::nullopt;
  std::vector<trash_item> items;
  for (auto it = numbers->rbegin(); it != numbers->rend(); ++it) {
    if (it->second.description.empty()) continue;
    if (std::optional<trash_item> item = read_item(it->first, it->second)) items.push_back(*item);
  }
  return items;
}

std::optional<trash_item> trash_find(uint32_t id) {
  const std::optional<std::vector<trash_item>> items = trash_items();
  if (!items) return std::nullopt;
  for (const trash_item& item : *items) {
    if (item.id == id) return item;
  }
  return std::nullopt;
}

std::optional<std::string> trash_copy(uint32_t id) {
  const in_trash trash(false);
  if (!trash.open()) return std::nullopt;
  return drive_read_bytes(item_name(id, copy_extension));
}

bool trash_remove(uint32_t id) {
  const in_trash trash(false);
  if (!trash.open()) return false;
  if (!drive_remove(item_name(id, description_extension))) return false;
  return drive_remove(item_name(id, copy_extension)) || drive_error() == ENOENT;
}

std::optional<uint32_t> trash_id_of(std::string_view text) {
  if (text.empty() || text.size() > id_digits) return std::nullopt;
  uint32_t id = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    id = id * 10 + static_cast<uint32_t>(ch - '0');
  }
  if (id == 0) return std::nullopt;
  return id;
}
