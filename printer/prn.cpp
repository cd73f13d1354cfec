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
#include "platform/text.h"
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
  std::string printer;  // for the user: "CUPS queue PDF", "file /tmp/report.txt"
  std::string file;     // the regular file the run is appended to, "" for none
};
run_state run;
prn_job last_job;
// Why the last status check found the printer not ready, and what to do.
std::string status_cause;
std::string status_fix;

// What the user can do instead, whatever the printer: another one.
constexpr std::string_view other_printer = "set PRN=cups:QUEUE or PRN=/path/to/file";
constexpr std::string_view other_file = "set PRN=/path/to/file";

// A status byte and, when it is not ready, why and what to do about it.
struct checked {
  uint8_t status = status_ready;
  std::string cause;
  std::string fix;
};
checked not_selected(std::string cause, std::string fix) {
  return {status_not_selected, std::move(cause), std::move(fix)};
}

bool in_device_folder(std::string_view path) {
  return path == "/dev" || path.starts_with("/dev/");
}

std::string folder_of(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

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
  char real[PATH_MAX];
  if (::realpath(folder_of(path).c_str(), real) == nullptr) return false;
  if (in_device_folder(real)) return false;
  return ::stat(real, &st) == 0 && S_ISDIR(st.st_mode) && ::access(real, W_OK | X_OK) == 0;
}

// A device that is not there: its printer to connect, or another printer.
checked no_device(const std::string& path) {
  return not_selected(text_join({"no device ", path}),
                      text_join({"connect the printer, or ", other_printer}));
}

// Why a path that is not there is not made (may_create said no): a link
// that leads nowhere, a device that is not there, a folder that is missing,
// is no folder, or takes no file.
checked why_not_made(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0)
    return not_selected(text_join({path, " is a link that leads nowhere"}),
                        "set PRN to a file or a printer device");
  if (errno != ENOENT && errno != ENOTDIR)
    return not_selected(text_join({path, ": ", system_words(errno, words_place::after_colon)}),
                        "set PRN to another file, or PRN=cups:QUEUE");
  const std::string folder = folder_of(path);
  const std::string elsewhere = "set PRN to a file in a folder that is there";
  char real[PATH_MAX];
  if (::realpath(folder.c_str(), real) == nullptr) {
    if (in_device_folder(folder)) return no_device(path);
    return errno == ENOTDIR
               ? not_selected(text_join({folder, " is not a folder"}), elsewhere)
               : not_selected(text_join({"no folder ", folder}),
                              text_join({"make the folder (or put its disk in), or ", elsewhere}));
  }
  if (in_device_folder(real)) return no_device(path);
  if (::stat(real, &st) != 0 || !S_ISDIR(st.st_mode))
    return not_selected(text_join({folder, " is not a folder"}), elsewhere);
  if (::access(real, W_OK | X_OK) != 0 && errno == EROFS)
    return not_selected(text_join({"folder ", folder, " is read-only"}),
                        "set PRN to a file on a disk that can be written");
  return not_selected(text_join({"no permission to make a file in folder ", folder}),
                      "set PRN to a file in a folder of your own");
}

// Why a file or device that is there did not open for writing.
checked why_not_opened(const std::string& path, int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return not_selected(text_join({"no permission to write ", path}),
                          "make it writable, or set PRN to a file of your own");
    case EROFS:
      return not_selected(text_join({path, " is on a read-only disk"}),
                          "set PRN to a file on a disk that can be written");
    case ENXIO:
    case ENODEV:
      return not_selected(text_join({"no printer at device ", path}),
                          text_join({"connect and switch on the printer, or ", other_printer}));
    default:
      return not_selected(text_join({path, ": ", system_words(error, words_place::after_colon)}),
                          "set PRN to another file, or PRN=cups:QUEUE");
  }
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
checked path_status(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return may_create(path) ? checked{} : why_not_made(path);
  }
  if (S_ISDIR(st.st_mode))
    return not_selected(
        text_join({path, " is a folder, not a file or a device"}),
        text_join({"set PRN to a file in it, such as PRN=", path, "/printout.txt"}));
  if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
    return not_selected(text_join({path, " is not a file or a device"}),
                        "set PRN to a file or a printer device");
  }
  int fd = open_path(path);
  if (fd < 0) return why_not_opened(path, errno);
  checked result;
  int raw = 0;
  if (S_ISCHR(st.st_mode) && major(st.st_rdev) == LP_MAJOR && ::ioctl(fd, LPGETSTATUS, &raw) == 0) {
    result.status = bios_status_of_lp(raw);
    const char* state = (result.status & prn_not_busy) == 0    ? " is busy"
                        : (result.status & prn_paper_out) != 0 ? " is out of paper"
                        : (result.status & prn_selected) == 0  ? " is off line"
                                                               : nullptr;
    const char* fix = (result.status & prn_not_busy) == 0    ? "wait until it is done"
                      : (result.status & prn_paper_out) != 0 ? "load paper"
                                                             : "put it on line";
    if (state != nullptr) {
      result.cause = text_join({"the printer at ", path, state});
      result.fix = text_join({fix, ", then press F9 again"});
    }
  }
  ::close(fd);
  return result;
}

// The time limit for the user: "5 s", "0.3 s".
std::string limit_text() {
  const auto ms = time_limit().count();
  const std::string tenths = ms % 1000 != 0 ? "." + std::to_string(ms % 1000 / 100) : "";
  return text_join({std::to_string(ms / 1000), tenths, " s"});
}

// A CUPS queue that is not ready: why in words, and what to do.
checked cups_cause(const prn_cups_check& check) {
  const std::string or_file = text_join({", or ", other_file});
  switch (check.state) {
    case prn_cups_state::ready:
      return {};
    case prn_cups_state::no_library:
      return not_selected("CUPS is not installed here (libcups2)",
                          text_join({"install libcups2", or_file}));
    case prn_cups_state::no_scheduler:
      return not_selected(text_join({"no CUPS scheduler at ", check.server}),
                          text_join({"start the CUPS scheduler", or_file}));
    case prn_cups_state::no_answer:
      return not_selected(text_join({"the CUPS scheduler at ", check.server,
                                     " did not answer within ", limit_text()}),
                          text_join({"restart the CUPS scheduler", or_file}));
    case prn_cups_state::no_default:
      return not_selected("CUPS has no default destination", std::string(other_printer));
    case prn_cups_state::no_queue:
      return not_selected(
          text_join({"CUPS has no queue ", check.queue}),
          text_join({"name a queue that lpstat -e lists in PRN=cups:QUEUE", or_file}));
    case prn_cups_state::stopped:
      return not_selected(text_join({"CUPS queue ", check.queue, " is stopped"}),
                          text_join({"start it (cupsenable ", check.queue, ")", or_file}));
    case prn_cups_state::rejecting:
      return not_selected(
          text_join({"CUPS queue ", check.queue, " does not accept jobs"}),
          text_join({"let it accept jobs (cupsaccept ", check.queue, ")", or_file}));
    case prn_cups_state::refused:
      return not_selected(
          text_join({"CUPS refused ", check.queue.empty() ? "the request" : "CUPS queue ",
                     check.queue, ": ", check.detail}),
          text_join({"check the queue in CUPS", or_file}));
  }
  return {};
}

// Opens the destination for the run that is starting.
void start_run() {
  run.started = true;
  run.where = chosen_port();
  if (run.where.cups) {
    run.lost = !prn_cups_start(run.where.target, time_limit());
    const std::string queue = prn_cups_last_job().queue;
    const std::string& name = queue.empty() ? run.where.target : queue;
    run.printer = name.empty() ? "the CUPS default destination" : text_join({"CUPS queue ", name});
  } else {
    run.fd = open_path(run.where.target);
    run.lost = run.fd < 0;
    struct stat st {};
    const bool device = run.fd >= 0 && ::fstat(run.fd, &st) == 0 && S_ISCHR(st.st_mode);
    run.printer = text_join({run.fd < 0 ? "" : device ? "device " : "file ", run.where.target});
    if (run.fd >= 0 && !device) run.file = run.where.target;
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
  status_cause.clear();
  status_fix.clear();
  if (forced_status) return *forced_status;
  port where = chosen_port();
  checked result;
  if (where.cups) {
    const prn_cups_check check = prn_cups_ready(where.target, time_limit());
    if (check.state != prn_cups_state::ready) result = cups_cause(check);
  } else {
    result = path_status(where.target);
  }
  status_cause = result.cause;
  status_fix = result.fix;
  return result.status;
}

std::string prn_status_cause() {
  return status_cause;
}

std::string prn_status_fix() {
  return status_fix;
}

prn_job prn_last_job() {
  return last_job;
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
  if (run.started) {
    last_job.printer = run.printer;
    last_job.file = run.file;
    last_job.cups_job = run.where.cups ? prn_cups_last_job().id : 0;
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
