// Names of a moment's files by host and process, and the removal of those
// left by processes of this host that have gone.
#include "drive/drive_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string_view>

#include "drive/dos_names.h"

namespace {

constexpr std::size_t host_length = 32;

// The host's name as it can stand between the dots of a file name; "host"
// when the system gives none.
std::string safe_host_name() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0') return "host";
  std::string safe;
  for (const char* ch = name.data(); *ch != '\0' && safe.size() < host_length; ++ch) {
    const bool kept = (*ch >= 'a' && *ch <= 'z') || (*ch >= 'A' && *ch <= 'Z') ||
                      (*ch >= '0' && *ch <= '9') || *ch == '-' || *ch == '_';
    safe += kept ? *ch : '_';
  }
  return safe;
}

const std::string& host() {
  static const std::string name = safe_host_name();
  return name;
}

// The part after the last dot of text, which keeps what stands before it.
std::string_view cut_last(std::string_view& text) {
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    text = {};
    return {};
  }
  const std::string_view last = text.substr(dot + 1);
  text = text.substr(0, dot);
  return last;
}

// The number that digits spell, -1 when they are not 1 to 9 decimal digits.
long number_of(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return -1;
  long value = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The process id of a temporary file ".NAME.HOST.PID.N.tmp" of this host,
// or 0 when name is not one.
pid_t owner_on_this_host(std::string_view name) {
  if (!name.starts_with('.') || cut_last(name) != "tmp") return 0;
  if (number_of(cut_last(name)) < 0) return 0;
  const long pid = number_of(cut_last(name));
  if (pid <= 0 || cut_last(name) != host() || name.size() < 2) return 0;
  return static_cast<pid_t>(pid);
}

bool has_ended(pid_t pid) {
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string drive_temp_owner() {
  return host() + "." + std::to_string(::getpid());
}

// Only regular files go: a name of the same form that is anything else was
// not made by a writer.
void drive_temp_remove_dead(int folder_fd, const std::string& path) {
  std::unique_ptr<DIR, dos_dir_closer> dir(dos_open_names(folder_fd, path));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const pid_t pid = owner_on_this_host(entry->d_name);
    if (pid == 0 || !has_ended(pid)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode)) {
      ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
  }
}
