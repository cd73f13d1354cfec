// The printer port: the BIOS status byte and the byte stream of the
// destination PRN names (a CUPS queue, a file or a parallel-port device).
#include "printer/prn.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "drive/drive.h"
#include "platform/cp437.h"
#include "platform/fd.h"
#include "printer/prn_cups.h"

namespace {

constexpr uint8_t status_ready = prn_not_busy | prn_selected;
constexpr uint8_t status_not_selected = prn_not_busy;

// Where PRN leads: a CUPS queue ("" for the default destination) or a path.
struct port {
  bool cups = true;
  std::string target;
};

// A relative path is taken on the drive, where the program was started.
port chosen_port() {
  const char* prn = std::getenv("PRN");
  std::string_view value = prn != nullptr ? prn : "";
  if (value.empty() || value == "cups") return {true, ""};
  if (value.starts_with("cups:")) return {true, std::string(value.substr(5))};
  if (value.front() == '/') return {false, std::string(value)};
  return {false, drive_file_path(value)};
}

std::optional<uint8_t> forced_status;
std::optional<std::chrono::milliseconds> forced_limit;

std::chrono::milliseconds time_limit() { return forced_limit.value_or(prn_time_limit); }

// The print run under way: its destination and, for a path, the open file.
// Once a write is lost the destination is let go and the rest is dropped,
// so the destination is open while the run is started and nothing is lost.
struct run_state {
  bool started = false;
  bool lost = false;
  port where;
  int fd = -1;
};
run_state run;

// The parallel port's status register as the BIOS reports it: busy, ack
// and fault are active low on the wire, ack and fault inverted by the BIOS.
uint8_t bios_status_of_lp(int raw) {
  return static_cast<uint8_t>((raw & 0xF8) ^ 0x48);
}

// A missing file is made only in a folder that takes files and is not the
// device folder: a device that is not there (/dev/lp0 without a parallel
// port) is a printer that is not there, never a file in its place. A
// symlink that leads nowhere is not followed to make its target.
bool may_create(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return false;
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0              ? "/"
                                                       : path.substr(0, slash);
  char real[PATH_MAX];
  if (::realpath(folder.c_str(), real) == nullptr) return false;
  const std::string_view resolved = real;
  if (resolved == "/dev" || resolved.starts_with("/dev/")) return false;
  return ::stat(real, &st) == 0 && S_ISDIR(st.st_mode) && ::access(real, W_OK | X_OK) == 0;
}

// Opens the destination without waiting on it: O_NONBLOCK lets the lp
// driver open a printer that is off line, so that its status can be read,
// and lets fd_write_all give up on a device that takes no more bytes. A
// device never becomes the controlling terminal. Only files and devices count.
int open_path(const std::string& path) {
  int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (may_create(path)) flags |= O_CREAT | O_NOFOLLOW;
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A file is ready when it can be appended to (or created); a device when
// its driver says so, or when it opens for writing if it has no status.
uint8_t path_status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return may_create(path) ? status_ready : status_not_selected;
  }
  if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) return status_not_selected;
  int fd = open_path(path);
  if (fd < 0) return status_not_selected;
  uint8_t status = status_ready;
  int raw = 0;
  if (S_ISCHR(st.st_mode) && major(st.st_rdev) == LP_MAJOR && ::ioctl(fd, LPGETSTATUS, &raw) == 0) {
    status = bios_status_of_lp(raw);
  }
  ::close(fd);
  return status;
}

// Opens the destination for the run that is starting.
void start_run() {
  run.started = true;
  run.where = chosen_port();
  if (run.where.cups) {
    run.lost = !prn_cups_start(run.where.target, time_limit());
  } else {
    run.fd = open_path(run.where.target);
    run.lost = run.fd < 0;
  }
}

// Gives up the destination of a run that lost a write; prn_cups_write has
// already dropped its job.
void let_go() {
  if (!run.where.cups) ::close(run.fd);
  run.fd = -1;
  run.lost = true;
}

constexpr char control_stand_in = '?';

// Typed text for the raw stream: every control byte replaced.
std::string without_controls(std::string_view bytes) {
  std::string out(bytes);
  for (char& ch : out) {
    const auto byte = static_cast<uint8_t>(ch);
    if (byte < 0x20 || byte == 0x7F) ch = control_stand_in;
  }
  return out;
}

// The one write of both kinds of text: the raw bytes to a file or a device,
// UTF-8 to CUPS.
void write_to_run(std::string_view bytes, bool typed) {
  if (!run.started) start_run();
  if (run.lost || bytes.empty()) return;
  bool taken = false;
  if (run.where.cups) {
    taken = prn_cups_write(typed ? cp437_glyphs_to_utf8(bytes) : cp437_to_utf8(bytes), time_limit());
  } else if (typed) {
    taken = fd_write_all(run.fd, without_controls(bytes), time_limit());
  } else {
    taken = fd_write_all(run.fd, bytes, time_limit());
  }
  if (!taken) let_go();
}

}  // namespace

uint8_t prn_status() {
  if (forced_status) return *forced_status;
  port where = chosen_port();
  if (!where.cups) return path_status(where.target);
  return prn_cups_ready(where.target, time_limit()) ? status_ready : status_not_selected;
}

void prn_write(std::string_view bytes) {
  write_to_run(bytes, false);
}

void prn_write_typed(std::string_view bytes) {
  write_to_run(bytes, true);
}

bool prn_end_job() {
  bool whole = !run.lost;
  if (run.started && !run.lost) {
    if (run.where.cups) {
      whole = prn_cups_end(time_limit()) && whole;
    } else {
      // A file removed while it was printed to holds a printout nobody can
      // find; a file system that writes back late (NFS) reports errors here.
      struct stat st {};
      const bool removed = ::fstat(run.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 0;
      whole = ::close(run.fd) == 0 && !removed && whole;
    }
  }
  run = run_state{};
  return whole;
}

bool prn_page_per_student() {
  const char* value = std::getenv("PRN_PAGE_PER_STUDENT");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void prn_force_status(std::optional<uint8_t> status) {
  forced_status = status;
}

void prn_force_time_limit(std::optional<std::chrono::milliseconds> limit) {
  forced_limit = limit;
}
