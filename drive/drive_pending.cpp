// The list of the drive's files to remove at exit or on a signal, kept where
// a signal handler can reach it without allocating.
#include "drive/drive_pending.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// A flag, a folder and a fixed name (or path) per entry. All zero at the
// start, so the 64 KiB of the table take no memory until an entry is used
// (a table with another initial value would be loaded from the program
// file); folder is set with each entry.
struct pending_entry {
  std::atomic<bool> in_use{false};
  int folder = 0;
  std::array<char, PATH_MAX> path{};
};
std::array<pending_entry, 16> pending;
bool discard_at_exit_registered = false;

}  // namespace

int drive_pending_add(int folder_fd, const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].in_use.load()) continue;
    pending[i].folder = folder_fd;
    std::memcpy(pending[i].path.data(), name.c_str(), name.size() + 1);
    pending[i].in_use.store(true);
    if (!discard_at_exit_registered) {
      std::atexit(drive_discard_pending);
      discard_at_exit_registered = true;
    }
    return static_cast<int>(i);
  }
  return -1;
}

void drive_pending_drop(int entry) {
  if (entry >= 0) pending[static_cast<std::size_t>(entry)].in_use.store(false);
}

// Only unlinkat and atomic loads: this runs in signal handlers.
void drive_discard_pending() {
  for (auto& entry : pending) {
    if (entry.in_use.load()) {
      ::unlinkat(entry.folder, entry.path.data(), 0);
      entry.in_use.store(false);
    }
  }
}
