// What a key wait costs: system calls and CPU time per key at listdel's
// menu (a marker move each) with 3, 1,000 and 10,000 files on the drive, the
// drive a symlink and the terminal one with a title (which names the disk
// in the drive), beside the same keys on a terminal with neither title nor
// 26th row, where the disk is never looked at.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pty_child.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* down = "\x1b[B";
constexpr const char* up = "\x1b[A";
constexpr const char* escape = "\x1b";
constexpr int cpu_keys = 200;
constexpr int cpu_runs = 5;
constexpr int traced_keys = 100;

// Waits for the answer to a key: its first bytes, then 2 ms of quiet.
void await_answer(const child& c) {
  pollfd p{c.fd, POLLIN, 0};
  if (poll(&p, 1, 2000) <= 0) {
    std::fprintf(stderr, "key_bench: no answer to a key\n");
    std::exit(1);
  }
  drain(c, 2);
}

void press_keys(const child& c, int count) {
  for (int k = 0; k < count; ++k) {
    send_keys(c, k % 2 == 0 ? down : up);
    await_answer(c);
  }
}

// Time the process has been on a CPU, in ns (/proc/PID/schedstat).
long long cpu_ns(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  in >> ns;
  return ns;
}

void end(child& c) {
  send_keys(c, escape);
  drain(c, 300);
  kill(c.pid, SIGTERM);
  waitpid(c.pid, nullptr, 0);
  close(c.fd);
}

// A scratch drive: disks/management holding the menu's files of the disk
// given and empty files up to `files` in all; drive -> disks/management.
std::string make_drive(const std::string& scratch, const std::string& disk, int files) {
  const std::string folder = scratch + "/disks/management";
  fs::remove_all(scratch + "/disks");
  fs::create_directories(folder);
  for (const char* name : {"emang.txt", "eng1.dat", "mang2.hlp"}) {
    fs::copy_file(disk + "/" + name, folder + "/" + name);
  }
  for (int k = 0; k < files - 3; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "pad%05d.dat", k);
    std::ofstream(folder + "/" + name);
  }
  const std::string drive = scratch + "/drive";
  fs::remove(drive);
  fs::create_directory_symlink("disks/management", drive);
  return drive;
}

// The median CPU time per key, in ms.
double cpu_per_key(const std::string& program, const std::string& drive, const std::string& term) {
  std::vector<double> per_key;
  for (int run = 0; run < cpu_runs; ++run) {
    child c = spawn(program, drive, {"TERM=" + term});
    drain(c, 300);
    const long long before = cpu_ns(c.pid);
    press_keys(c, cpu_keys);
    per_key.push_back(static_cast<double>(cpu_ns(c.pid) - before) / cpu_keys / 1e6);
    end(c);
  }
  std::sort(per_key.begin(), per_key.end());
  return per_key[per_key.size() / 2];
}

// The system calls of a whole run of the program under strace -c, with
// `keys` keys at the menu: the count of each call.
std::map<std::string, long> calls_of_run(const std::string& program, const std::string& drive,
                                         const std::string& term, const std::string& scratch,
                                         int keys) {
  const std::string summary = scratch + "/strace.txt";
  const std::string traced = scratch + "/traced.sh";
  std::ofstream(traced) << "#!/bin/sh\nexec strace -c -qq -o '" << summary << "' '" << program
                        << "'\n";
  fs::permissions(traced, fs::perms::owner_all);
  child c = spawn(traced, drive, {"TERM=" + term});
  drain(c, 300);
  press_keys(c, keys);
  end(c);
  std::ifstream in(summary);
  std::string line;
  std::map<std::string, long> calls;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() < 5 || w[0].find_first_not_of("0123456789.") != std::string::npos) continue;
    calls[w.back()] = std::atol(w[3].c_str());
  }
  return calls;
}

// System calls per key: the difference between a run with few keys and one
// with more, so that the start and the end of the program drop out. The
// total, and each call's share ("poll 1, read 1, ...").
std::pair<double, std::string> calls_per_key(const std::string& program, const std::string& drive,
                                             const std::string& term, const std::string& scratch) {
  constexpr int few = 20;
  const std::map<std::string, long> short_run = calls_of_run(program, drive, term, scratch, few);
  std::map<std::string, long> long_run =
      calls_of_run(program, drive, term, scratch, few + traced_keys);
  std::vector<std::pair<long, std::string>> by_count;
  for (const auto& [name, n] : long_run) {
    const auto before = short_run.find(name);
    const long more = n - (before == short_run.end() ? 0 : before->second);
    if (name != "total" && more > 0) by_count.push_back({-more, name});
  }
  std::sort(by_count.begin(), by_count.end());
  std::string shares;
  for (const auto& [n, name] : by_count) {
    char share[64];
    std::snprintf(share, sizeof share, "%s%s %.2g", shares.empty() ? "" : ", ", name.c_str(),
                  static_cast<double>(-n) / traced_keys);
    shares += share;
  }
  const double total = static_cast<double>(long_run["total"] - short_run.at("total"));
  return {total / traced_keys, shares};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: key_bench LISTDEL MANAGEMENT_DISK\n");
    return 2;
  }
  const std::string program = fs::absolute(argv[1]).string();
  const std::string disk = fs::absolute(argv[2]).string();
  std::string pattern = (fs::temp_directory_path() / "key_bench.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::string scratch = pattern;
  const bool traced = std::system("command -v strace >/dev/null") == 0;
  std::printf("program %s\n", program.c_str());
  std::printf("%-34s %12s %14s  %s\n", "per key at the menu", "CPU (ms)", "system calls",
              "the calls");
  struct run {
    const char* what;
    int files;
    const char* term;
  };
  for (const run& r :
       {run{"3 files, no title or row", 3, "linux"}, run{"3 files, title", 3, "xterm-256color"},
        run{"1,000 files, title", 1000, "xterm-256color"},
        run{"10,000 files, title", 10000, "xterm-256color"}}) {
    const std::string drive = make_drive(scratch, disk, r.files);
    const double cpu = cpu_per_key(program, drive, r.term);
    if (traced) {
      const auto [calls, shares] = calls_per_key(program, drive, r.term, scratch);
      std::printf("%-34s %12.3f %14.1f  %s\n", r.what, cpu, calls, shares.c_str());
    } else {
      std::printf("%-34s %12.3f %14s\n", r.what, cpu, "(no strace)");
    }
  }
  fs::remove_all(scratch);
  return 0;
}
