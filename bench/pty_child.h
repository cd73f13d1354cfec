// A program started on a pseudo-terminal of 80 x 25 or more (TERM=xterm-256color),
// and reading what it sends: the common ground of the whole-program benches.
#pragma once
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using clock_type = std::chrono::steady_clock;

struct child {
  pid_t pid = -1;
  int fd = -1;
  clock_type::time_point start;
};

// Starts program in dir, in the C.UTF-8 locale, with the given extra
// environment ("NAME=VALUE") and at most one argument, on a terminal of
// rows x 80.
inline child spawn(const std::string& program, const std::string& dir,
                   const std::vector<std::string>& environment = {},
                   const std::string& argument = "", unsigned short rows = 25) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = 80;
  child c;
  c.start = clock_type::now();
  c.pid = forkpty(&c.fd, nullptr, nullptr, &size);
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (c.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("PWD", dir.c_str(), 1);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    if (argument.empty()) {
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  return c;
}

struct burst {
  size_t bytes = 0;
  double last_byte_ms = 0;  // since the child started
  std::string text;         // kept when asked for
};

// Reads what the child sends until it has been quiet for quiet_ms.
inline burst drain(const child& c, int quiet_ms, bool keep = false) {
  burst b;
  char buffer[65536];
  for (;;) {
    pollfd p{c.fd, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) break;
    ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    b.bytes += static_cast<size_t>(n);
    if (keep) b.text.append(buffer, static_cast<size_t>(n));
    b.last_byte_ms = std::chrono::duration<double, std::milli>(clock_type::now() - c.start).count();
  }
  return b;
}

inline void send_keys(const child& c, const std::string& keys) {
  if (write(c.fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("write");
}
