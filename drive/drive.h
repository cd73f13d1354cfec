// The drive: the directory the program was started in, and the DOS text-mode
// files on it. Every name is resolved against the drive's path at each
// access, so a disk is swapped by re-pointing a symlink or mounting another
// medium there while the program waits; only while a command holds the
// disk's lock (drive_lock.h) are names resolved in the folder it locked.
// Names match in any case, as on DOS, the exact spelling first; only
// regular files count as files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Takes the logical current directory ($PWD when it is the same directory
// as ".", else the physical one) as the drive, then leaves it.
void drive_init();
// Points the drive at another path: each folder an export reads, and unit tests.
void drive_set_path(std::string path);
const std::string& drive_path();
// The folder the program was started in, as drive_init found it, wherever
// the drive points since: relative paths of the command line are taken
// from it.
const std::string& drive_started_path();
// Whether the drive's path leads to a folder: false when nothing is in the
// drive (a symlink that leads nowhere, a medium taken away).
bool drive_has_folder();
// drive_path() + "/" + name.
std::string drive_file_path(std::string_view name);
// The path of a file of the drive, its name matched in any case as DOS did:
// its own spelling when a file of that name is there, else the name as given.
std::string drive_spelled_path(std::string_view name);

struct drive_file;
struct drive_file_closer {
  void operator()(drive_file* file) const;
};
using drive_handle = std::unique_ptr<drive_file, drive_file_closer>;

// Opens a file for reading in text mode; null when it cannot be opened or is
// not a regular file (a FIFO or a device is never waited on, a symlink never
// followed: its target is no file of the disk). The reads give at most the
// file's first 64 KiB; past them the file ends.
drive_handle drive_open_read(std::string_view name);
// The same for the file at path, which need not be on the drive (a file of
// another disk's folder), its name taken as it is spelled.
drive_handle drive_open_read_path(const std::string& path);

inline constexpr int drive_end = -1;    // end of file, or Ctrl-Z
inline constexpr int drive_fault = -2;  // a read error

// The next character in text mode: CR LF and lone LF read as '\n' (a lone CR
// stays), Ctrl-Z (1Ah) ends the file. drive_end or drive_fault at the end;
// after a read error every later call gives drive_fault (an interrupted
// read is tried again, it is no error).
int drive_getc(drive_file& file);
// Puts one character back, to be read again by the next drive_getc.
void drive_ungetc(drive_file& file, int ch);

enum class drive_read { ok, end, fault };
// Reads a line as fgets does: at most buffer.size() - 1 characters, stopping
// after '\n', always zero-terminated. end when nothing was read; fault on a
// read error, also after part of a line (as fgets gives NULL then).
drive_read drive_read_line(drive_file& file, std::span<char> buffer);
// The same, and count is the number of characters stored: a line that holds
// zero bytes is longer than the text up to its first zero.
drive_read drive_read_line(drive_file& file, std::span<char> buffer, std::size_t& count);
// Skips white space and reads a decimal integer as "%d" does; false (and
// nothing consumed beyond the white space) when no number stands there, or
// on a read error, which the next drive_getc then gives.
bool drive_read_int(drive_file& file, long& value);

// Opens a file for writing: the text goes to a temporary file in the drive,
// which replaces the named file only at drive_commit. A file of that name in
// any case is replaced under its own spelling; a new file is named in upper
// case when one of case_names is spelled in upper case on the disk, else as
// given. Null when the temporary file cannot be created or the named file is
// not a writable regular file.
drive_handle drive_open_write(std::string_view name,
                              std::span<const std::string_view> case_names = {});
// Writes text, each '\n' as CR LF. A failure is remembered for drive_commit.
void drive_write(drive_file& file, std::string_view text);
// Writes bytes as they are, for a file put back byte for byte as it was
// kept. A failure is remembered for drive_commit.
void drive_write_bytes(drive_file& file, std::string_view bytes);
// Flushes, syncs and renames the temporary file over the name, then syncs the
// folder. False when any write failed: the old file then stays whole and the
// temporary file is removed; or when the folder's sync failed after the
// rename: the new file is then in place whole, but the disk reported an
// error. A writer closed without commit leaves the old file as it was.
bool drive_commit(drive_handle file);

// What tells a file of the disk from any other that takes its name later:
// its device and inode, its size and the time it was last written.
struct drive_file_id {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t written_ns = 0;
  bool operator==(const drive_file_id&) const = default;
};
// The identity of a file open for reading.
drive_file_id drive_file_id_of(const drive_file& file);
// The identity of the regular file of that name now; none when there is none.
std::optional<drive_file_id> drive_file_id_now(std::string_view name);

// What drive_commit_replacing did: the new file is in place; nothing was
// written, since the name holds another file than the one to replace by
// now, or none; or the commit failed as drive_commit fails.
enum class drive_replacing { done, changed, failed };
// drive_commit over the file replaces describes, and over no other: a writer
// that rewrites the file it read never puts its record over a file that came
// in its place meanwhile.
drive_replacing drive_commit_replacing(drive_handle file, const drive_file_id& replaces);

// The bytes of a file as they stand on the disk (no text mode), for a copy
// that is the file byte for byte: none when the file is not there, as
// drive_open_read finds it (drive_error() ENOENT), or cannot be read whole
// (EFBIG past the 64 KiB that the readers take, which no data file comes
// near).
std::optional<std::string> drive_read_bytes(std::string_view name);

// A folder as the file system knows it: two paths that give the same lead
// to the same folder.
struct drive_folder_id {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const drive_folder_id&) const = default;
};
// The folder the drive's names lead to now: the one a command keeps to
// (under the disk's lock, or a drive_folder), else the one the drive's path
// leads to; none when no folder is there.
std::optional<drive_folder_id> drive_folder_now();

// Removes a file; false when it is missing or not a regular file (a folder
// or a symlink there stays; drive_error() is then ENOENT), or when it cannot
// be removed (drive_error() says why).
bool drive_remove(std::string_view name);

// Why the drive's last failure failed, as an errno value: of drive_open_read
// (ENOENT when no regular file of the name is there: a folder, a FIFO or a
// symlink of that name is no file), of drive_open_write (EISDIR when the
// name is taken by something that is not a regular file), of a read that
// gave drive_fault, of drive_remove, or of the write, sync or rename that
// made drive_commit fail. 0 before any failure; a call that succeeds leaves
// it as it was.
int drive_error();

// Makes every later read of an open file of the drive fail with error (EIO,
// as on a failing disk), 0 for none again (unit tests).
void drive_fail_reads(int error);
