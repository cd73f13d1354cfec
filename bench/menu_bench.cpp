// Runs a program on a pseudo-terminal of 80 x 25 and measures what a user
// pays for the menu: bytes sent per action, time to the first full frame,
// and resident memory, beside a minimal ncurses program.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "pty_child.h"

namespace {

size_t send_and_count(const child& c, const std::string& keys) {
  send_keys(c, keys);
  return drain(c, 300).bytes;
}

long finish(child& c, const std::string& keys) {
  if (!keys.empty() && write(c.fd, keys.data(), keys.size()) < 0) std::perror("write");
  drain(c, 300);
  int status = 0;
  rusage usage{};
  wait4(c.pid, &status, 0, &usage);
  close(c.fd);
  return usage.ru_maxrss;  // KiB
}

// A figure of /proc/PID/status in KiB: "VmRSS" now, "VmHWM" the peak.
long status_kib(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr const char* down = "\x1b[B";
constexpr const char* f1 = "\x1bOP";
constexpr const char* escape = "\x1b";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: menu_bench PROGRAM MINIMAL_PROGRAM DISK_DIR COMMAND_KEY\n");
    return 2;
  }
  // COMMAND_KEY is a menu entry whose command Escape leaves for the menu.
  const std::string program = argv[1], minimal = argv[2], disk = argv[3], command = argv[4];
  constexpr int runs = 11;

  std::vector<double> program_start, minimal_start;
  long program_peak = 0, minimal_peak = 0;
  size_t first_frame = 0, move = 0, help_show = 0, help_close = 0, pass = 0;
  for (int run = 0; run < runs; ++run) {
    child m = spawn(minimal, disk);
    burst mb = drain(m, 300);
    minimal_start.push_back(mb.last_byte_ms);
    minimal_peak = std::max(minimal_peak, finish(m, ""));

    child p = spawn(program, disk);
    burst pb = drain(p, 300);
    program_start.push_back(pb.last_byte_ms);
    first_frame = pb.bytes;
    move = send_and_count(p, down);
    help_show = send_and_count(p, f1);
    help_close = send_and_count(p, " ");
    pass = send_and_count(p, "e");  // manage.exe is absent: a full menu pass
    program_peak = std::max(program_peak, status_kib(p.pid, "VmHWM"));
    finish(p, escape);
  }

  // Memory over a long session: 1,000 rounds of a command left with Escape,
  // a plain pass and a help page. Escape followed at once by a letter is
  // Alt with the letter, so each round's Escape goes last in a write and
  // the rest of the round after the Escape's wait.
  child p = spawn(program, disk);
  drain(p, 300);
  const std::string round_start = command + escape;
  const std::string round_end = std::string("e") + f1 + " ";
  constexpr int escape_quiet_ms = 70;  // beyond the lone Escape's wait of 50 ms
  auto passes = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (write(p.fd, round_start.data(), round_start.size()) < 0) std::perror("write");
      drain(p, escape_quiet_ms);
      if (write(p.fd, round_end.data(), round_end.size()) < 0) std::perror("write");
    }
    drain(p, 300);
  };
  passes(10);
  long rss_10 = status_kib(p.pid, "VmRSS");
  passes(990);
  long rss_1000 = status_kib(p.pid, "VmRSS");
  finish(p, escape);

  double ps = median(program_start), ms = median(minimal_start);
  std::printf("program                      %s\n", program.c_str());
  std::printf("bytes, first menu frame      %zu\n", first_frame);
  std::printf("bytes, one marker move       %zu\n", move);
  std::printf("bytes, show help page        %zu\n", help_show);
  std::printf("bytes, close help page       %zu\n", help_close);
  std::printf("bytes, one full menu pass    %zu\n", pass);
  std::printf("start to first frame (ms)    %.1f   minimal %.1f   ratio %.2f\n", ps, ms, ps / ms);
  std::printf("peak resident (KiB)          %ld   minimal %ld   ratio %.2f\n", program_peak,
              minimal_peak, static_cast<double>(program_peak) / static_cast<double>(minimal_peak));
  std::printf("resident after 10 / 1000 rounds (KiB)   %ld / %ld\n", rss_10, rss_1000);
  return 0;
}
