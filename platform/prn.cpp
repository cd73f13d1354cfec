// The printer port: the BIOS status byte and the byte stream of the
// destination PRN names (a CUPS queue, a file or a parallel-port device).
#include "platform/prn.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/drive.h"
#include "platform/fd.h"
#include "platform/prn_cups.h"
#include "platform/term.h"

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

// The print run under way: its destination and, for a path, the open file.
struct run_state {
  bool started = false;
  bool open = false;
  port where;
  int fd = -1;
};
run_state run;

// The parallel port's status register as the BIOS reports it: busy, ack
// and fault are active low on the wire, ack and fault inverted by the BIOS.
uint8_t bios_status_of_lp(int raw) {
  return static_cast<uint8_t>((raw & 0xF8) ^ 0x48);
}

bool folder_writable(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// A file is ready when it can be appended to (or created); a device when
// its driver says so, or when it opens for writing if it has no status.
uint8_t path_status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT && folder_writable(path) ? status_ready : status_not_selected;
  }
  if (S_ISREG(st.st_mode)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return status_not_selected;
    ::close(fd);
    return status_ready;
  }
  if (!S_ISCHR(st.st_mode)) return status_not_selected;
  // O_NONBLOCK lets the lp driver open a printer that is off line, so that
  // its status can still be read.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return status_not_selected;
  uint8_t status = status_ready;
  int raw = 0;
  if (major(st.st_rdev) == LP_MAJOR && ::ioctl(fd, LPGETSTATUS, &raw) == 0) {
    status = bios_status_of_lp(raw);
  }
  ::close(fd);
  return status;
}

// Opens the destination for the run that is starting.
void start_run() {
  run.started = true;
  term_show();  // the screen is current while the printer takes its time
  run.where = chosen_port();
  if (run.where.cups) {
    run.open = prn_cups_start(run.where.target);
    return;
  }
  run.fd = ::open(run.where.target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  run.open = run.fd >= 0;
}

}  // namespace

uint8_t prn_status() {
  if (forced_status) return *forced_status;
  port where = chosen_port();
  return where.cups ? prn_cups_status(where.target) : path_status(where.target);
}

void prn_write(std::string_view bytes) {
  if (!run.started) start_run();
  if (!run.open || bytes.empty()) return;
  if (run.where.cups) {
    prn_cups_write(bytes);
  } else {
    fd_write_all(run.fd, bytes);  // the port ignored write errors
  }
}

void prn_end_job() {
  if (run.open) {
    if (run.where.cups) {
      prn_cups_end();
    } else {
      ::close(run.fd);
    }
  }
  run = run_state{};
}

void prn_force_status(std::optional<uint8_t> status) {
  forced_status = status;
}
