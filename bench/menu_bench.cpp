// Runs a program on a pseudo-terminal of 80 x 25 (and once of 80 x 26) and
// measures what a user pays: the bytes of each screen change beside plain
// ncurses drawing the same screens and beside the floor a screen model
// gives, time to the first full frame, and resident memory beside a
// minimal ncurses program.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pty_child.h"
#include "screen_model.h"

namespace {

std::string send_and_read(const child& c, const std::string& keys) {
  send_keys(c, keys);
  return drain(c, 300, true).text;
}

size_t send_and_count(const child& c, const std::string& keys) {
  send_keys(c, keys);
  return drain(c, 300).bytes;
}

void finish(child& c, const std::string& keys) {
  if (!keys.empty()) send_keys(c, keys);
  drain(c, 300);
  int status = 0;
  waitpid(c.pid, &status, 0);
  close(c.fd);
}

// A figure of /proc/PID/status in KiB: "VmRSS" now, "VmHWM" the peak.
long status_kib(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr const char* down = "\x1b[B";
constexpr const char* f1 = "\x1bOP";
constexpr const char* escape = "\x1b";

// The set-up a curses program sends before its first frame ends with the
// first clear of the screen (xterm-256color's clear).
constexpr std::string_view setup_end = "\x1b[H\x1b[2J";

// The first burst split after the set-up: the set-up and the first frame.
std::pair<std::string, std::string> split_setup(const std::string& text) {
  const size_t at = text.find(setup_end);
  if (at == std::string::npos) return {"", text};
  return {text.substr(0, at + setup_end.size()), text.substr(at + setup_end.size())};
}

// One screen change: the key that makes it, and what each side sent.
struct change {
  change(const char* change_name, std::string change_keys)
      : name(change_name), keys(std::move(change_keys)) {}
  const char* name;
  std::string keys;
  std::string ours;
  std::string curses;
  model_screen screen;  // the screen after it, as ours left it
  int floor = 0;
};

// Every change of the table on one run of the program; then the same
// screens drawn by curses_replay; then the floor between each two screens.
// Returns false when curses did not draw the same screens.
bool measure_changes(const std::string& program, const std::string& replay, const std::string& disk,
                     std::vector<change>& changes, std::string& ours_exit,
                     std::string& curses_exit) {
  child p = spawn(program, disk);
  const auto [ours_setup, ours_first] = split_setup(drain(p, 300, true).text);
  changes[0].ours = ours_first;
  for (size_t i = 1; i < changes.size(); ++i) changes[i].ours = send_and_read(p, changes[i].keys);
  ours_exit = send_and_read(p, escape);
  finish(p, "");

  screen_model model;
  model.feed(ours_setup);
  model_screen before = model.screen();
  const model_style normal{7, 0};
  for (size_t i = 0; i < changes.size(); ++i) {
    model.feed(changes[i].ours);
    changes[i].screen = model.screen();
    changes[i].floor = floor_bytes(before, changes[i].screen, i == 0 ? nullptr : &normal);
    before = changes[i].screen;
  }

  char path[] = "/tmp/menu_bench_screens.XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  for (const change& c : changes) {
    if (write(fd, &c.screen, sizeof c.screen) != static_cast<ssize_t>(sizeof c.screen)) {
      std::perror("write");
    }
  }
  close(fd);
  child r = spawn(replay, disk, {}, path);
  const auto [curses_setup, curses_first] = split_setup(drain(r, 300, true).text);
  changes[0].curses = curses_first;
  for (size_t i = 1; i < changes.size(); ++i) changes[i].curses = send_and_read(r, " ");
  curses_exit = send_and_read(r, " ");
  finish(r, "");
  unlink(path);

  screen_model check;
  check.feed(curses_setup);
  bool same = true;
  for (const change& c : changes) {
    check.feed(c.curses);
    if (!looks_alike(check.screen(), c.screen)) {
      std::printf("curses_replay's screen after \"%s\" differs from ours\n", c.name);
      same = false;
    }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: menu_bench PROGRAM MINIMAL_PROGRAM REPLAY_PROGRAM DISK_DIR COMMAND_KEY\n");
    return 2;
  }
  // COMMAND_KEY is a menu entry whose roster grid Escape leaves for the menu.
  const std::string program = argv[1], minimal = argv[2], replay = argv[3], disk = argv[4],
                    command = argv[5];
  constexpr int runs = 11;

  std::vector<change> changes = {
      {"first frame (after the set-up)", ""},
      {"marker move", down},
      {"help page open", f1},
      {"help page close", " "},
      {"grid open", command},
      {"grid close", escape},
  };
  std::string ours_exit, curses_exit;
  const bool same = measure_changes(program, replay, disk, changes, ours_exit, curses_exit);

  // The first marker move on a terminal of 26 rows, where the first frame
  // also drew the row below the page: it costs what it costs without the
  // row once the renderer knows the pen the row left.
  child tall = spawn(program, disk, {}, "", 26);
  drain(tall, 300);
  const size_t tall_move = send_and_count(tall, down);
  finish(tall, escape);

  // Peak memory of each as it waits for a key: the minimal program at its
  // one screen, ours at the menu after a marker move, the help page and a
  // full menu pass.
  std::vector<double> program_start, minimal_start;
  std::vector<long> program_peak, minimal_peak;
  size_t pass = 0;
  for (int run = 0; run < runs; ++run) {
    child m = spawn(minimal, disk);
    burst mb = drain(m, 300);
    minimal_start.push_back(mb.last_byte_ms);
    minimal_peak.push_back(status_kib(m.pid, "VmHWM"));
    finish(m, " ");

    child p = spawn(program, disk);
    burst pb = drain(p, 300);
    program_start.push_back(pb.last_byte_ms);
    send_and_count(p, down);
    send_and_count(p, f1);
    send_and_count(p, " ");
    pass = send_and_count(p, "e");  // manage.exe is absent: a full menu pass
    program_peak.push_back(status_kib(p.pid, "VmHWM"));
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
      send_keys(p, round_start);
      drain(p, escape_quiet_ms);
      send_keys(p, round_end);
    }
    drain(p, 300);
  };
  // The resident memory, and of it the program's own allocations and stack
  // (RssAnon): code that first runs after the 10th round adds to the first.
  passes(10);
  long rss_10 = status_kib(p.pid, "VmRSS"), anon_10 = status_kib(p.pid, "RssAnon");
  passes(990);
  long rss_1000 = status_kib(p.pid, "VmRSS"), anon_1000 = status_kib(p.pid, "RssAnon");
  finish(p, escape);

  double ps = median(program_start), ms = median(minimal_start);
  std::printf("program                      %s\n", program.c_str());
  std::printf("%-32s %6s %8s %6s %11s %13s\n", "bytes per screen change", "ours", "ncurses",
              "floor", "ours/floor", "ours/ncurses");
  for (const change& c : changes) {
    std::printf("%-32s %6zu %8zu %6d %11.2f %13.2f\n", c.name, c.ours.size(), c.curses.size(),
                c.floor, static_cast<double>(c.ours.size()) / c.floor,
                static_cast<double>(c.ours.size()) / static_cast<double>(c.curses.size()));
  }
  std::printf("%-32s %6zu %8zu\n", "exit (Escape at the menu)", ours_exit.size(),
              curses_exit.size());
  std::printf("%-32s %6zu\n", "marker move, 26 rows (the first)", tall_move);
  if (!same) std::printf("(the ncurses column drew other screens: not comparable)\n");
  std::printf("bytes, one full menu pass    %zu\n", pass);
  std::printf("start to first frame (ms)    %.1f   minimal %.1f   ratio %.2f\n", ps, ms, ps / ms);
  const long pp = median(program_peak), mp = median(minimal_peak);
  std::printf("peak resident (KiB)          %ld (%ld-%ld)   minimal %ld (%ld-%ld)   ratio %.3f\n",
              pp, *std::min_element(program_peak.begin(), program_peak.end()),
              *std::max_element(program_peak.begin(), program_peak.end()), mp,
              *std::min_element(minimal_peak.begin(), minimal_peak.end()),
              *std::max_element(minimal_peak.begin(), minimal_peak.end()),
              static_cast<double>(pp) / static_cast<double>(mp));
  std::printf("resident after 10 / 1000 rounds (KiB)   %ld / %ld, anonymous %ld / %ld\n", rss_10,
              rss_1000, anon_10, anon_1000);
  return 0;
}
