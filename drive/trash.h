// The trash of the disk in the drive: a folder on the disk that keeps what a
// command takes away, a file's bytes and a description of what is needed to
// put it back, one item each, so that nothing removed or replaced is gone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The folder, a name that is valid on a FAT disk and no data file's. It is
// found in any case; a new one is named as a new file of the disk is.
inline constexpr std::string_view trash_folder_name = "trash";
// The items a trash keeps: a new one beyond them takes the oldest away.
inline constexpr std::size_t trash_limit = 100;

// One line of an item's description, "slot: 4" on the disk: a key of
// lower-case letters and a value of one line of the disk's text.
struct trash_field {
  std::string key;
  std::string value;
};

struct trash_item {
  uint32_t id = 0;  // the item's number, by which the user names it
  std::vector<trash_field> fields;
  bool has_copy = false;  // it keeps a file's bytes
  // The value of key; "" when the item has no such line.
  std::string_view field(std::string_view key) const;
};

// Keeps a new item in the trash of the disk in the drive (in the folder the
// command keeps to while one is pinned): the bytes, when there are any, and
// a description of the fields and the time ("when", ISO 8601). The trash is
// made when missing, named by case_names as a new file is (drive_open_write).
// Every file of it goes through drive_commit, so the item is whole on the
// disk (synced) when this returns its number. None when it could not be
// kept (drive_error() says why): nothing of it is left then. Beyond
// trash_limit items, the oldest go.
std::optional<uint32_t> trash_keep(const std::optional<std::string>& bytes,
                                   std::span<const trash_field> fields,
                                   std::span<const std::string_view> case_names = {});

// The items of the trash, newest first; an empty list when the disk has no
// trash, none when it cannot be read (drive_error() says why). An item is
// its description; a copy without one (a keep cut short) is none.
std::optional<std::vector<trash_item>> trash_items();
// The item of that number; none when there is none or the trash cannot be read.
std::optional<trash_item> trash_find(uint32_t id);
// The bytes an item keeps; none when it keeps none or they cannot be read
// (drive_error() says why).
std::optional<std::string> trash_copy(uint32_t id);
// Takes an item out of the trash, its description first; false when it is
// not there or stays (drive_error() says why).
bool trash_remove(uint32_t id);

// The number that an ID as the user types it names ("42", "00000042"), or
// none when it is not one.
std::optional<uint32_t> trash_id_of(std::string_view text);
