// Private to drive/: DOS file names, which match in any case, so that a
// disk copied off a DOS floppy (ENG1.DAT, EMANG.TXT) is read as it was there.
#pragma once
#include <dirent.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Closes a folder opened with opendir.
struct dos_dir_closer {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
// Opens a folder for reading its names: at its path, or, when folder_fd is
// not AT_FDCWD, through a copy of that descriptor, rewound (the kept one
// stays open and unmoved). Null when it cannot be opened.
DIR* dos_open_names(int folder_fd, const std::string& path);

// The spelling under which name stands in folder: name itself when an entry
// of exactly that spelling exists, else the first entry in byte order that
// matches it with ASCII letters in any case, else "".
std::string dos_spelling(const std::string& folder, std::string_view name);
// The spellings of several names in one folder, in their order; the folder
// is read once at most, for all the names not there in their exact spelling.
std::vector<std::string> dos_spellings(const std::string& folder,
                                       std::span<const std::string_view> names);
// The same in the folder open as folder_fd, which stays open and unmoved.
std::vector<std::string> dos_spellings(int folder_fd, std::span<const std::string_view> names);

// The same from one read of the folder and no lstat: for names known to be
// missing in their exact spelling, or when the folder is read in any case.
std::vector<std::string> dos_spellings_read(const std::string& folder,
                                            std::span<const std::string_view> names);

// Name with its ASCII letters in upper case.
std::string dos_upper(std::string_view name);
