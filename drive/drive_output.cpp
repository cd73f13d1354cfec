// The output file of a command-line option: a temporary file beside the
// named one, renamed over it when whole, so that a failed run (a full disk,
// a signal) never leaves half a page where a teacher looks for one.
#include "drive/drive_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "drive/drive.h"
#include "drive/drive_pending.h"
#include "drive/drive_temp.h"
#include "platform/fd.h"

namespace {

// A name of the temporary file stays within a folder entry's 255 bytes.
constexpr std::size_t temp_stem_length = 160;

// The folder of a path and the last name in it.
struct split_path {
  std::string folder;
  std::string name;
};
split_path split(const std::string& full) {
  const size_t slash = full.find_last_of('/');
  if (slash == std::string::npos) return {".", full};
  return {slash == 0 ? "/" : full.substr(0, slash), full.substr(slash + 1)};
}

// The temporary file, open, in its folder; removed unless committed.
class temp_output {
 public:
  explicit temp_output(int folder) : folder_(folder) {}
  ~temp_output() {
    if (fd_ >= 0) ::close(fd_);
    if (pending_ >= 0) {
      ::unlinkat(folder_, name_.c_str(), 0);
      drive_pending_drop(pending_);
    }
  }
  temp_output(const temp_output&) = delete;
  temp_output& operator=(const temp_output&) = delete;

  // Creates the file, with the permissions of mode (those of the file it is
  // to replace) or else 0666 less the umask; false with errno set.
  bool create(const std::string& target, std::optional<mode_t> mode) {
    static unsigned sequence = 0;
    const std::string stem =
        "." + target.substr(0, temp_stem_length) + "." + drive_temp_owner() + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = stem + std::to_string(sequence++) + ".tmp";
      pending_ = drive_pending_add(folder_, name_);
      if (pending_ < 0) {
        errno = ENFILE;
        return false;
      }
      fd_ = fd_retry_interrupted([&] {
        return ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      });
      if (fd_ >= 0) {
        if (mode) ::fchmod(fd_, *mode & 07777);
        return true;
      }
      const int error = errno;
      drive_pending_drop(pending_);
      pending_ = -1;
      errno = error;
      if (error != EEXIST) return false;
    }
    return false;
  }

  // Writes, syncs and renames it over target; false with errno set.
  bool commit(std::string_view bytes, const std::string& target) {
    if (!fd_write_all(fd_, bytes)) return false;
    if (fd_retry_interrupted([&] { return ::fsync(fd_); }) != 0) return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return false;
    if (::renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0) return false;
    drive_pending_drop(pending_);
    pending_ = -1;
    // A file system that does not sync folders has made the rename as
    // durable as it can.
    return fd_retry_interrupted([&] { return ::fsync(folder_); }) == 0 || errno == EINVAL ||
           errno == ENOTSUP;
  }

 private:
  int folder_;
  int fd_ = -1;
  int pending_ = -1;
  std::string name_;
};

}  // namespace

std::string drive_output_path(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  return drive_started_path() + "/" + std::string(path);
}

drive_output_fault drive_write_output(std::string_view path, std::string_view bytes) {
  const std::string full = drive_output_path(path);
  const split_path where = split(full);
  if (where.name.empty() || where.name == "." || where.name == "..") return {EISDIR, false};
  struct stat old {};
  const bool replacing = ::stat(full.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return {EISDIR, false};

  const int folder = fd_retry_interrupted(
      [&] { return ::open(where.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (folder < 0) {
    const int error = errno;
    return {error, error == ENOENT || error == ENOTDIR};
  }
  drive_output_fault fault;
  {
    temp_output temp(folder);
    const bool done = temp.create(where.name, replacing && S_ISREG(old.st_mode)
                                                  ? std::optional<mode_t>(old.st_mode)
                                                  : std::nullopt) &&
                      temp.commit(bytes, where.name);
    if (!done) fault.error = errno != 0 ? errno : EIO;
  }
  ::close(folder);
  return fault;
}
