// The drive and its DOS text-mode files: CR LF on disk, Ctrl-Z as the end,
// and writers that replace a file only when everything reached the disk.
#include "drive/drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "drive/dos_names.h"
#include "drive/drive_pending.h"
#include "drive/drive_pin.h"
#include "drive/drive_temp.h"
#include "platform/fd.h"

namespace {

constexpr int ctrl_z = 0x1A;
constexpr std::size_t buffer_size = 4096;
constexpr std::size_t pushback_depth = 2;  // a sign and the character after it
// No data file of a DOS disk comes near this size; reading stops here, so a
// huge file (a sparse one of gigabytes) costs no more than a small one.
constexpr std::size_t read_limit = 64 * 1024;

std::string current_path = ".";
std::string started_path = ".";
// The folder of the lock while a command holds it (-1 for none at all).
bool pinned = false;
int pinned_folder = -1;
int last_error = 0;     // drive_error()
int failing_reads = 0;  // drive_fail_reads()

// The errno of a call that failed. A command that found no disk in the
// drive when it took the lock pins no folder, and its *at calls fail with
// EBADF: for the user that is no file there.
int failure_cause() {
  return pinned && pinned_folder < 0 && errno == EBADF ? ENOENT : errno;
}

// Notes the errno of a call that failed; true when it did not fail.
bool noted(bool succeeded) {
  if (!succeeded) last_error = failure_cause();
  return succeeded;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

drive_file_id id_of(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size),
          int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// Where a name of the drive is reached now, for the *at calls: in the
// pinned folder, or along the drive's path.
struct drive_at {
  int folder = AT_FDCWD;
  std::string name;
};
drive_at at(std::string_view name) {
  if (pinned) return {pinned_folder, std::string(name)};
  return {AT_FDCWD, drive_file_path(name)};
}

std::vector<std::string> spellings(std::span<const std::string_view> names) {
  if (pinned) return dos_spellings(pinned_folder, names);
  return dos_spellings(current_path, names);
}

// The name under which a file stands on the disk, in any case; the name as
// given when no file of that name is there.
std::string spelled_name(std::string_view name) {
  std::string spelled = spellings(std::span<const std::string_view>(&name, 1)).front();
  return spelled.empty() ? std::string(name) : spelled;
}

// Opens a regular file for reading. A FIFO, a device or a folder is not a
// file of the disk: it is opened without blocking, seen and closed again,
// and counts as no file (ENOENT); nor is a symlink, which is not followed
// (O_NOFOLLOW), so that no read reaches a file off the disk. A regular file
// that is there and does not open (EACCES, EMFILE, EIO) keeps the cause of
// its failure.
int open_regular(const drive_at& where) {
  const int fd = fd_retry_interrupted([&] {
    return ::openat(where.folder, where.name.c_str(),
                    O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  });
  struct stat st {};
  if (fd < 0) {
    last_error = failure_cause();
    if (::fstatat(where.folder, where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
            ? !S_ISREG(st.st_mode)
            : errno == ENOTDIR)
      last_error = ENOENT;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    last_error = S_ISREG(st.st_mode) ? failure_cause() : ENOENT;
    ::close(fd);
    return -1;
  }
  return fd;
}

// A new file takes the case of its disk: upper case when one of case_names
// (the disks' label files) is spelled in upper case there, as on a disk
// copied off a DOS floppy; the name as given otherwise.
std::string new_file_name(std::string_view name, std::span<const std::string_view> case_names) {
  const std::vector<std::string> spelled = spellings(case_names);
  for (size_t k = 0; k < case_names.size(); ++k) {
    const std::string upper = dos_upper(case_names[k]);
    if (upper != case_names[k] && spelled[k] == upper) return dos_upper(name);
  }
  return std::string(name);
}

}  // namespace

struct drive_file {
  int fd = -1;
  bool writing = false;

  // Reading: raw bytes from the disk, and characters put back.
  std::array<char, buffer_size> in{};
  std::size_t in_pos = 0;
  std::size_t in_len = 0;
  std::size_t total = 0;    // bytes taken from the disk so far
  int raw_state = 0;        // 0 while bytes remain, else drive_end or drive_fault
  bool text_ended = false;  // a Ctrl-Z was read
  std::array<int, pushback_depth> back{};
  std::size_t back_count = 0;

  // Writing: the temporary file that replaces `target` at commit, both in
  // `folder` (a copy of the pinned folder's descriptor, owned by the file),
  // or paths along the drive's path when folder is AT_FDCWD.
  int folder = AT_FDCWD;
  std::string target;
  std::string temp;
  int pending_slot = -1;
  std::optional<drive_file_id> replaces;  // the only file the commit may replace
  std::array<char, buffer_size> out{};
  std::size_t out_len = 0;
  bool failed = false;
};

namespace {

// The next raw byte of the file without taking it, or drive_end / drive_fault.
int peek_raw(drive_file& file) {
  if (file.in_pos < file.in_len) return static_cast<unsigned char>(file.in[file.in_pos]);
  if (file.raw_state != 0) return file.raw_state;
  const std::size_t room = std::min(file.in.size(), read_limit - file.total);
  const ssize_t n = room == 0 ? 0 : fd_retry_interrupted([&] {
    if (failing_reads != 0) errno = failing_reads;
    return failing_reads != 0 ? -1 : ::read(file.fd, file.in.data(), room);
  });
  if (n <= 0) {
    if (n < 0) last_error = failure_cause();
    file.raw_state = n == 0 ? drive_end : drive_fault;
    return file.raw_state;
  }
  file.in_pos = 0;
  file.in_len = static_cast<std::size_t>(n);
  file.total += file.in_len;
  return static_cast<unsigned char>(file.in[0]);
}

bool flush_out(drive_file& file) {
  if (file.out_len > 0 && !file.failed &&
      !noted(fd_write_all(file.fd, {file.out.data(), file.out_len}))) {
    file.failed = true;
  }
  file.out_len = 0;
  return !file.failed;
}

void put_out(drive_file& file, char ch) {
  if (file.out_len == file.out.size()) flush_out(file);
  file.out[file.out_len++] = ch;
}

// Drops an uncommitted temporary file (or closes a reader).
void close_file(drive_file& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
  if (file.writing && file.pending_slot >= 0) {
    ::unlinkat(file.folder, file.temp.c_str(), 0);
    drive_pending_drop(file.pending_slot);
    file.pending_slot = -1;
  }
  if (file.folder != AT_FDCWD) ::close(file.folder);
  file.folder = AT_FDCWD;
}

// Makes the rename that replaced a file durable: the folder of the file, or
// the drive's folder. A folder that cannot be opened, or a file system that
// does not sync folders (EINVAL, ENOTSUP), is synced as well as it can be; a
// sync that fails (EIO) is a failed write.
bool sync_folder(int folder) {
  const int fd = folder != AT_FDCWD ? folder : fd_retry_interrupted([] {
    return ::open(current_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (fd < 0) return true;
  const bool synced =
      fd_retry_interrupted([&] { return ::fsync(fd); }) == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!synced) last_error = failure_cause();
  if (fd != folder) ::close(fd);
  return synced;
}

bool is_space(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

void drive_file_closer::operator()(drive_file* file) const {
  close_file(*file);
  delete file;
}

// The logical directory keeps the path the user sees (a symlink stays a
// symlink), so a disk swapped by re-pointing it is found at the next access.
void drive_init() {
  const char* pwd = std::getenv("PWD");
  struct stat logical {};
  struct stat physical {};
  if (pwd != nullptr && pwd[0] == '/' && ::stat(pwd, &logical) == 0 &&
      ::stat(".", &physical) == 0 && same_file(logical, physical)) {
    drive_set_path(pwd);
  } else {
    std::array<char, PATH_MAX> cwd{};
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return;  // stay in "." as the drive
    drive_set_path(cwd.data());
  }
  // Leave the directory so that nothing holds the medium mounted there.
  if (::chdir("/") != 0) drive_set_path(".");
  started_path = current_path;
  drive_temp_remove_dead(AT_FDCWD, current_path);
  // A file-size limit then fails the write (EFBIG) instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);
}

void drive_set_path(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  current_path = std::move(path);
}

const std::string& drive_path() {
  return current_path;
}

const std::string& drive_started_path() {
  return started_path;
}

bool drive_has_folder() {
  struct stat st {};
  return ::stat(current_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string drive_spelled_path(std::string_view name) {
  const std::string spelled = dos_spelling(current_path, name);
  return drive_file_path(spelled.empty() ? name : std::string_view(spelled));
}

void drive_pin(int folder_fd) {
  assert(!pinned);  // one command's folder at a time
  pinned = true;
  pinned_folder = folder_fd;
}

void drive_unpin() {
  pinned = false;
  pinned_folder = -1;
}

drive_pin_state drive_pin_now() {
  return {pinned, pinned_folder};
}

void drive_pin_put(drive_pin_state state) {
  pinned = state.pinned;
  pinned_folder = state.folder;
}

// O_NOFOLLOW: a symlink at the name leads off the disk and is no folder of it.
int drive_open_subfolder(std::string_view name, std::span<const std::string_view> case_names,
                         bool create, std::string& spelled) {
  const auto open_folder = [&spelled] {
    const drive_at where = at(spelled);
    const int fd = fd_retry_interrupted([&] {
      return ::openat(where.folder, where.name.c_str(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0) last_error = errno == ELOOP ? ENOTDIR : failure_cause();
    return fd;
  };
  spelled = spellings(std::span<const std::string_view>(&name, 1)).front();
  const bool there = !spelled.empty();
  if (!there) spelled = create ? new_file_name(name, case_names) : std::string(name);
  if (there || !create) return open_folder();
  const drive_at made = at(spelled);
  if (!noted(::mkdirat(made.folder, made.name.c_str(), 0777) == 0 || errno == EEXIST)) return -1;
  const int fd = open_folder();
  if (fd >= 0 && !sync_folder(made.folder)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int drive_open_folder() {
  const int fd = fd_retry_interrupted(
      [] { return ::open(current_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd >= 0) drive_temp_remove_dead(fd);
  return fd;
}

std::string drive_file_path(std::string_view name) {
  std::string full = current_path;
  full += '/';
  full += name;
  return full;
}

namespace {

drive_handle reader_of(int fd) {
  if (fd < 0) return nullptr;
  drive_handle file(new drive_file);
  file->fd = fd;
  return file;
}

}  // namespace

drive_handle drive_open_read(std::string_view name) {
  return reader_of(open_regular(at(spelled_name(name))));
}

drive_handle drive_open_read_path(const std::string& path) {
  return reader_of(open_regular({AT_FDCWD, path}));
}

// CR LF and a lone LF are one newline; a CR before anything else stays.
// A read error is never taken back by what was put back before it.
int drive_getc(drive_file& file) {
  if (file.raw_state == drive_fault) return drive_fault;
  if (file.back_count > 0) return file.back[--file.back_count];
  if (file.text_ended) return drive_end;
  int ch = peek_raw(file);
  if (ch < 0) return ch;
  ++file.in_pos;
  if (ch == ctrl_z) {
    file.text_ended = true;
    return drive_end;
  }
  if (ch == '\r' && peek_raw(file) == '\n') {
    ++file.in_pos;
    return '\n';
  }
  return ch;
}

void drive_ungetc(drive_file& file, int ch) {
  if (ch < 0 || file.back_count == file.back.size()) return;
  file.back[file.back_count++] = ch;
}

drive_read drive_read_line(drive_file& file, std::span<char> buffer) {
  std::size_t count = 0;
  return drive_read_line(file, buffer, count);
}

// A read error loses the line even when part of it was read, as fgets does.
drive_read drive_read_line(drive_file& file, std::span<char> buffer, std::size_t& count) {
  count = 0;
  if (buffer.empty()) return drive_read::fault;
  while (count + 1 < buffer.size()) {
    int ch = drive_getc(file);
    if (ch == drive_fault) {
      buffer[0] = '\0';
      count = 0;
      return drive_read::fault;
    }
    if (ch == drive_end) break;
    buffer[count++] = static_cast<char>(ch);
    if (ch == '\n') break;
  }
  buffer[count] = '\0';
  if (count == 0 && buffer.size() > 1) return drive_read::end;
  return drive_read::ok;
}

bool drive_read_int(drive_file& file, long& value) {
  int ch = drive_getc(file);
  while (is_space(ch)) ch = drive_getc(file);
  int sign = 0;
  if (ch == '-' || ch == '+') {
    sign = ch;
    ch = drive_getc(file);
  }
  if (ch < '0' || ch > '9') {
    drive_ungetc(file, ch);
    if (sign != 0) drive_ungetc(file, sign);
    return false;
  }
  // Too many digits saturate, as strtol does, rather than wrap.
  long result = 0;
  bool negative = sign == '-';
  for (; ch >= '0' && ch <= '9'; ch = drive_getc(file)) {
    int digit = ch - '0';
    if (negative) {
      result = result < (LONG_MIN + digit) / 10 ? LONG_MIN : result * 10 - digit;
    } else {
      result = result > (LONG_MAX - digit) / 10 ? LONG_MAX : result * 10 + digit;
    }
  }
  drive_ungetc(file, ch);
  value = result;
  return true;
}

// An existing file is replaced under its own spelling, in whatever case.
// While the drive is pinned the file keeps a descriptor of the pinned
// folder, so that its commit, or its removal, lands there in any case.
drive_handle drive_open_write(std::string_view name, std::span<const std::string_view> case_names) {
  std::string spelled = spellings(std::span<const std::string_view>(&name, 1)).front();
  if (spelled.empty()) spelled = new_file_name(name, case_names);
  drive_at target = at(spelled);
  struct stat old {};
  const bool replacing =
      ::fstatat(target.folder, target.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    last_error = EISDIR;
    return nullptr;
  }
  if (replacing && !noted(::faccessat(target.folder, target.name.c_str(), W_OK, 0) == 0)) {
    return nullptr;
  }
  drive_handle file(new drive_file);
  file->writing = true;
  if (target.folder != AT_FDCWD) {
    file->folder = ::fcntl(target.folder, F_DUPFD_CLOEXEC, 0);
    if (!noted(file->folder >= 0)) {
      file->folder = AT_FDCWD;
      return nullptr;
    }
  }
  const std::string stem = at("." + spelled + "." + drive_temp_owner() + ".").name;
  static unsigned sequence = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = stem + std::to_string(sequence++) + ".tmp";
    int slot = drive_pending_add(file->folder, temp);
    if (slot < 0) {
      last_error = ENFILE;
      return nullptr;
    }
    int fd = fd_retry_interrupted([&] {
      return ::openat(file->folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (fd < 0) {
      last_error = failure_cause();
      drive_pending_drop(slot);
      if (last_error == EEXIST) continue;
      return nullptr;
    }
    // The new file keeps the permissions of the one it replaces.
    if (replacing) ::fchmod(fd, old.st_mode & 07777);
    file->fd = fd;
    file->target = std::move(target.name);
    file->temp = std::move(temp);
    file->pending_slot = slot;
    return file;
  }
  return nullptr;
}

// Each newline goes to disk as CR LF, as DOS text mode wrote it.
void drive_write(drive_file& file, std::string_view text) {
  if (!file.writing) return;
  for (char ch : text) {
    if (ch == '\n') put_out(file, '\r');
    put_out(file, ch);
  }
}

void drive_write_bytes(drive_file& file, std::string_view bytes) {
  if (!file.writing) return;
  for (char ch : bytes) put_out(file, ch);
}

namespace {

// Whether the last commit wrote nothing since the file to replace was not
// there any more (drive_commit_replacing).
bool commit_found_another_file = false;

// The commit; with a file to replace, the file at the target is looked at
// just before the rename, once the new file is whole on the disk.
drive_replacing commit(drive_file& f) {
  // The first failure is the cause: what fails after it follows from it.
  bool ok = flush_out(f) && noted(fd_retry_interrupted([&] { return ::fsync(f.fd); }) == 0);
  const bool closed = ::close(f.fd) == 0;
  ok = ok && noted(closed);
  f.fd = -1;
  if (ok && f.replaces) {
    struct stat now {};
    if (::fstatat(f.folder, f.target.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(now.st_mode) || id_of(now) != *f.replaces) {
      close_file(f);
      return drive_replacing::changed;
    }
  }
  if (ok && noted(::renameat(f.folder, f.temp.c_str(), f.folder, f.target.c_str()) == 0)) {
    drive_pending_drop(f.pending_slot);
    f.pending_slot = -1;
    const bool synced = sync_folder(f.folder);
    close_file(f);
    return synced ? drive_replacing::done : drive_replacing::failed;
  }
  // Removed here, not left to the handle: a parameter may outlive the call.
  close_file(f);
  return drive_replacing::failed;
}

}  // namespace

bool drive_commit(drive_handle file) {
  commit_found_another_file = false;
  if (!file || !file->writing) return false;
  const drive_replacing done = commit(*file);
  commit_found_another_file = done == drive_replacing::changed;
  return done == drive_replacing::done;
}

// Through drive_commit, so that every writer's commit has the one way in
// (where a fault test stops a writer).
drive_replacing drive_commit_replacing(drive_handle file, const drive_file_id& replaces) {
  if (!file || !file->writing) return drive_replacing::failed;
  file->replaces = replaces;
  if (drive_commit(std::move(file))) return drive_replacing::done;
  return commit_found_another_file ? drive_replacing::changed : drive_replacing::failed;
}

drive_file_id drive_file_id_of(const drive_file& file) {
  struct stat st {};
  ::fstat(file.fd, &st);
  return id_of(st);
}

std::optional<drive_file_id> drive_file_id_now(std::string_view name) {
  const drive_at where = at(spelled_name(name));
  struct stat st {};
  if (::fstatat(where.folder, where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode))
    return std::nullopt;
  return id_of(st);
}

std::optional<drive_folder_id> drive_folder_now() {
  struct stat st {};
  const bool found = pinned ? pinned_folder >= 0 && ::fstat(pinned_folder, &st) == 0
                            : ::stat(current_path.c_str(), &st) == 0;
  if (!found || !S_ISDIR(st.st_mode)) return std::nullopt;
  return drive_folder_id{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

int drive_error() {
  return last_error;
}

void drive_fail_reads(int error) {
  failing_reads = error;
}

// One byte past the limit tells a file too large for a copy from a whole one.
std::optional<std::string> drive_read_bytes(std::string_view name) {
  const int fd = open_regular(at(spelled_name(name)));
  if (fd < 0) return std::nullopt;
  std::string bytes;
  std::array<char, buffer_size> chunk{};
  ssize_t n = 0;
  while (bytes.size() <= read_limit &&
         (n = fd_retry_interrupted([&] {
            if (failing_reads != 0) errno = failing_reads;
            return failing_reads != 0 ? -1 : ::read(fd, chunk.data(), chunk.size());
          })) > 0) {
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  if (n < 0) last_error = failure_cause();
  if (bytes.size() > read_limit) last_error = EFBIG;
  ::close(fd);
  if (n < 0 || bytes.size() > read_limit) return std::nullopt;
  return bytes;
}

// Only a regular file is a file of the disk; anything else stays, a symlink
// too (its target is no file of the disk).
bool drive_remove(std::string_view name) {
  const drive_at where = at(spelled_name(name));
  struct stat st {};
  if (::fstatat(where.folder, where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode)) {
    last_error = ENOENT;
    return false;
  }
  return noted(::unlinkat(where.folder, where.name.c_str(), 0) == 0);
}
