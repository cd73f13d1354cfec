// The signal handlers of the terminal: a hangup or a termination gives the
// terminal back and ends the process, a stop gives it back and a continue
// takes it again, a resize leaves a wake. Only async-signal-safe calls here.
#include "terminal/term_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "drive/drive_pending.h"

namespace {

constexpr std::array<int, 4> caught_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// What the program holds (a term_held), read by the handlers.
volatile sig_atomic_t holding = 0;
// What a stop gave back (a term_held), to be taken again when the process
// goes on in the foreground.
volatile sig_atomic_t held_at_stop = 0;
// Left by the handlers for the layer that draws.
std::atomic<bool> size_changed = false;
std::atomic<bool> taken_back = false;
static_assert(std::atomic<bool>::is_always_lock_free);  // so that the handlers may set them
// A byte into this pipe wakes the key input's wait after a handler ran.
std::array<int, 2> wake_pipe = {-1, -1};

constexpr sig_atomic_t nothing = static_cast<sig_atomic_t>(term_held::nothing);
constexpr sig_atomic_t size_line = static_cast<sig_atomic_t>(term_held::size_line);
constexpr sig_atomic_t page = static_cast<sig_atomic_t>(term_held::page);

// Bytes worked out in advance, which a handler writes as they stand.
struct prepared_bytes {
  std::array<char, 256> data{};
  size_t length = 0;
  void write_to(int fd) const {
    [[maybe_unused]] const ssize_t written = write(fd, data.data(), length);
  }
};
std::array<prepared_bytes, 3> prepared;

termios found_modes{};
termios program_modes{};

const prepared_bytes& bytes_of(term_prepared which) {
  return prepared[static_cast<size_t>(which)];
}

// Gives back what the program holds of the terminal, the page or the size
// line, and the modes as they were found; says what it gave back.
sig_atomic_t give_back() {
  const sig_atomic_t held = holding;
  if (held == page) {
    bytes_of(term_prepared::give_back_page).write_to(STDOUT_FILENO);
  } else if (held == size_line) {
    bytes_of(term_prepared::wipe_size_line).write_to(STDOUT_FILENO);
  }
  if (held != nothing) tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
  holding = nothing;
  return held;
}

void wake_key_read() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
}

// Takes again what a stop gave back, once the process is in the
// foreground; in the background the terminal belongs to the shell, and a
// read of it stops the process again until it is brought back.
void take_back() {
  if (held_at_stop == nothing || tcgetpgrp(STDOUT_FILENO) != getpgrp()) return;
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_modes);
  if (held_at_stop == page) bytes_of(term_prepared::take_back_page).write_to(STDOUT_FILENO);
  holding = held_at_stop;
  held_at_stop = nothing;
  taken_back = true;
  wake_key_read();
}

// Sets a signal's default action and raises it, unblocked.
void raise_by_default(int number) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(number, &fallback, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, number);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(number);
}

// Gives the terminal back and ends the process by the signal, with its
// default action, so that the exit status shows it.
void on_signal(int number) {
  give_back();
  drive_discard_pending();
  raise_by_default(number);
}

void catch_signal(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  // The program's own reads and writes go on across a stop or a resize;
  // the key input's wait (poll) is never restarted and sees the handler.
  if (number == SIGTSTP || number == SIGCONT || number == SIGWINCH) action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

// A stop from outside (SIGTSTP): the terminal is given back before the
// process stops, and taken again when it goes on. When the stop is refused
// (a process group with no shell to continue it) it goes on at once.
void on_stop(int number) {
  const int saved_errno = errno;
  const sig_atomic_t held = give_back();
  if (held != nothing) held_at_stop = held;
  raise_by_default(number);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, number);
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
  catch_signal(number, on_stop);
  // After a real stop SIGCONT waits, blocked here, and its handler takes
  // the terminal back.
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGCONT) != 1) take_back();
  errno = saved_errno;
}

// The process goes on after a stop, by SIGTSTP or by SIGSTOP: the modes are
// set again and the whole screen is drawn afresh, since the shell or other
// programs may have used the terminal meanwhile.
void on_continue(int) {
  const int saved_errno = errno;
  if (held_at_stop == nothing) held_at_stop = holding;
  take_back();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  size_changed = true;
  wake_key_read();
  errno = saved_errno;
}

bool ignored(int number) {
  struct sigaction old {};
  sigaction(number, nullptr, &old);
  return old.sa_handler == SIG_IGN;
}

}  // namespace

void term_catch_signals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  if (pipe2(wake_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe = {-1, -1};
  for (int number : caught_signals) {
    if (!ignored(number)) catch_signal(number, on_signal);  // as under nohup: stay deaf to it
  }
  if (!ignored(SIGTSTP)) catch_signal(SIGTSTP, on_stop);
  catch_signal(SIGCONT, on_continue);
  catch_signal(SIGWINCH, on_resize);
}

void term_set_held(term_held what) {
  holding = static_cast<sig_atomic_t>(what);
}

term_held term_holding() {
  return static_cast<term_held>(holding);
}

void term_keep_modes(const termios& found, const termios& program) {
  found_modes = found;
  program_modes = program;
}

void term_prepare(term_prepared which, std::string_view bytes) {
  prepared_bytes& kept = prepared[static_cast<size_t>(which)];
  kept.length = std::min(bytes.size(), kept.data.size());
  std::copy_n(bytes.begin(), kept.length, kept.data.begin());
}

std::string_view term_prepared_bytes(term_prepared which) {
  const prepared_bytes& kept = bytes_of(which);
  return {kept.data.data(), kept.length};
}

void term_send_prepared(term_prepared which) {
  bytes_of(which).write_to(STDOUT_FILENO);
}

term_held term_give_back() {
  return static_cast<term_held>(give_back());
}

void term_hang_up() {
  on_signal(SIGHUP);
}

int term_wake_fd() {
  return wake_pipe[0];
}

term_wakes term_take_wakes() {
  term_wakes wakes;
  wakes.taken_back = taken_back.exchange(false);
  wakes.resized = size_changed.exchange(false);
  return wakes;
}
