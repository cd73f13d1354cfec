// Times how long a printer that does not answer keeps the program waiting:
// from F9 at listdel's List/Print prompt until the screen shows the outcome
// ("PRINTER NOT SELECTED" at the check, "PRINTOUT INCOMPLETE" after a run,
// the row below the page's "Printed" after a whole one).
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <string_view>

#include "pty_child.h"

namespace {

constexpr const char* f9 = "\x1b[20~";
constexpr const char* escape = "\x1b";

// What the terminal shows of the bytes: control sequences (CSI, OSC and
// the short escapes) left out, so that a text written in one piece can be
// looked for.
struct shown_text {
  enum { text, escape, csi, intermediate, osc } state = text;
  std::string shown;

  void add(std::string_view bytes) {
    for (char ch : bytes) {
      switch (state) {
        case text:
          if (ch == '\x1b') {
            state = escape;
          } else {
            shown += ch;
          }
          break;
        case escape:
          state = ch == '[' ? csi : ch == ']' ? osc : (ch >= ' ' && ch <= '/') ? intermediate : text;
          break;
        case csi:
          if (ch >= '@' && ch <= '~') state = text;
          break;
        case intermediate:
          if (ch >= '0' && ch <= '~') state = text;
          break;
        case osc:
          if (ch == '\a' || ch == '\x1b') state = ch == '\a' ? text : escape;
          break;
      }
    }
  }
};

// Seconds from now until text appears in the child's output; -1 after 60 s.
double seconds_until(const child& c, std::string_view text) {
  const auto start = clock_type::now();
  shown_text screen;
  char buffer[65536];
  while (clock_type::now() - start < std::chrono::seconds(60)) {
    pollfd p{c.fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    screen.add(std::string_view(buffer, static_cast<size_t>(n)));
    if (screen.shown.find(text) != std::string::npos) {
      return std::chrono::duration<double>(clock_type::now() - start).count();
    }
  }
  const size_t tail = screen.shown.size() > 400 ? screen.shown.size() - 400 : 0;
  std::fprintf(stderr, "printer_bench: no \"%s\" in 60 s; the text shown last:\n%s\n",
               std::string(text).c_str(), screen.shown.substr(tail).c_str());
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // --rows N: a terminal of N rows (25 unless given), for the row below the page.
  unsigned short rows = 25;
  if (argc > 2 && std::string_view(argv[1]) == "--rows") {
    rows = static_cast<unsigned short>(std::atoi(argv[2]));
    argc -= 2;
    argv += 2;
  }
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: printer_bench [--rows N] LISTDEL DISK_DIR RUNS TEXT [NAME=VALUE...]\n");
    return 2;
  }
  const std::string program = argv[1], disk = argv[2], text = argv[4];
  const int runs = std::atoi(argv[3]);
  if (runs < 1) {
    std::fprintf(stderr, "printer_bench: RUNS must be at least 1\n");
    return 2;
  }
  const std::vector<std::string> environment(argv + 5, argv + argc);

  std::vector<double> waits;
  for (int run = 0; run < runs; ++run) {
    child c = spawn(program, disk, environment, "", rows);
    drain(c, 300);
    send_keys(c, "a");  // List/Print of test #1, up to the F9 prompt
    drain(c, 300);
    send_keys(c, f9);
    waits.push_back(seconds_until(c, text));
    // Space leaves the message; Escape the prompt or the menu, twice ends.
    send_keys(c, " ");
    drain(c, 300);
    send_keys(c, escape);
    drain(c, 300);
    send_keys(c, escape);
    drain(c, 300);
    kill(c.pid, SIGTERM);
    waitpid(c.pid, nullptr, 0);
    close(c.fd);
  }
  std::sort(waits.begin(), waits.end());
  std::printf("F9 to \"%s\" (s), %d runs: min %.4f  median %.4f  max %.4f\n", text.c_str(), runs,
              waits.front(), waits[waits.size() / 2], waits.back());
  return waits.front() < 0 ? 1 : 0;
}
