// The terminal that shows the text page. curses sets the terminal up and
// gives it back; the cells are sent by our own renderer (term_plan), which
// knows the page and sends only what changed; the keys are read as bytes and
// decoded by kbd_decode. Stops, continues and resizes are handled here.
#include "terminal/term.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termcap.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "drive/disks.h"
#include "drive/drive.h"
#include "drive/drive_pending.h"
#include "keys/kbd.h"
#include "platform/fd.h"
#include "terminal/page.h"
#include "terminal/term_glyphs.h"
#include "terminal/term_input.h"
#include "terminal/term_plan.h"

namespace {

constexpr std::array<int, 4> caught_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

bool open_tried = false;
uint8_t open_mode = term_mode_none;
bool terminal_open = false;

// Why term_open found no text mode, for term_open_failure.
enum class failure {
  none,
  input_not_terminal,
  output_not_terminal,
  unknown_type,
  no_cursor,
  too_small
};
failure open_failure = failure::none;

// Set while the program holds the terminal (open and not suspended); read
// by the signal handlers.
volatile sig_atomic_t terminal_taken = 0;
// Set while the line that asks for a larger window is shown, the modes the
// program's.
volatile sig_atomic_t size_line_shown = 0;
// What a stop gave back, to be taken again when the process goes on in the
// foreground: 0 nothing, 1 the size line, 2 the page.
volatile sig_atomic_t held_at_stop = 0;
// Left by the handlers for the key read: the window changed size, or the
// terminal was taken back after a stop; both draw the screen again.
std::atomic<bool> size_changed = false;
std::atomic<bool> taken_back = false;
static_assert(std::atomic<bool>::is_always_lock_free);  // so that the handlers may set them
// A byte into this pipe wakes the key read's wait after a handler ran.
std::array<int, 2> wake_pipe = {-1, -1};

// Bytes worked out in advance for the signal handlers, which may not call
// curses.
struct prepared_bytes {
  std::array<char, 256> data{};
  size_t length = 0;
  void write_to(int fd) const {
    [[maybe_unused]] const ssize_t written = write(fd, data.data(), length);
  }
};

// The terminal's modes as they were found and as the program sets them;
// the bytes that reset the colours and attributes, show the cursor, end
// keypad mode and leave the alternate screen (giving the page back); those
// that take the alternate screen and keypad mode again after a stop; and
// those that wipe the size line.
termios found_modes{};
termios program_modes{};
prepared_bytes reset_bytes;
prepared_bytes retake_bytes;
prepared_bytes size_line_wipe;

// The terminal's codes, read from terminfo once it is open.
struct codes {
  const char* cup = nullptr;   // cursor to row, column
  const char* hpa = nullptr;   // cursor to column
  const char* vpa = nullptr;   // cursor to row
  const char* cub1 = nullptr;  // cursor one left, right, down, up
  const char* cuf1 = nullptr;
  const char* cud1 = nullptr;
  const char* cuu1 = nullptr;
  const char* cub = nullptr;  // cursor left, right, down, up by a count
  const char* cuf = nullptr;
  const char* cud = nullptr;
  const char* cuu = nullptr;
  const char* cr = nullptr;    // cursor to the start of the row
  const char* sgr0 = nullptr;  // all attributes off
  const char* bold = nullptr;
  const char* smul = nullptr;  // underline
  const char* rev = nullptr;
  const char* setaf = nullptr;  // foreground colour
  const char* setab = nullptr;  // background colour
  const char* smacs = nullptr;  // into the line-drawing set, and out of it
  const char* rmacs = nullptr;
  const char* ech = nullptr;    // erase a count of cells
  const char* rep = nullptr;    // a character a count of times
  const char* el = nullptr;     // clear to the end of the line
  const char* clear = nullptr;  // clear the screen, cursor home
  const char* csr = nullptr;    // the scrolling region
};
codes terminal{};
term_screen view{};
term_glyphs glyphs{};
bool utf8_locale = true;
// Leaving the terminal also leaves its alternate screen, and drops what is
// drawn there.
bool alternate_screen = false;

// What the terminal shows of the page, and its pen between shows.
std::array<uint8_t, page_bytes> shown{};
term_pen pen{};
bool repaint_all = true;

// Outside the page: the status line on a 26th row and the terminal's title,
// which name the disk in the drive; "" until they are first shown.
std::string status_shown;
std::string title_shown;
const char* title_start = nullptr;  // tsl and fsl, or the xterm title sequence
const char* title_end = nullptr;

// The signal handlers' part: only async-signal-safe calls.

// Gives back what the program holds of the terminal, the page or the size
// line, and the modes as they were found; says what it gave back.
sig_atomic_t give_back() {
  sig_atomic_t held = 0;
  if (terminal_taken) {
    held = 2;
    reset_bytes.write_to(STDOUT_FILENO);
  } else if (size_line_shown) {
    held = 1;
    size_line_wipe.write_to(STDOUT_FILENO);
  }
  if (held != 0) tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
  terminal_taken = 0;
  size_line_shown = 0;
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
  if (held_at_stop == 0 || tcgetpgrp(STDOUT_FILENO) != getpgrp()) return;
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_modes);
  if (held_at_stop == 2) {
    retake_bytes.write_to(STDOUT_FILENO);
    terminal_taken = 1;
  } else {
    size_line_shown = 1;
  }
  held_at_stop = 0;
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
  // the key read's wait (poll) is never restarted and sees the handler.
  if (number == SIGTSTP || number == SIGCONT || number == SIGWINCH) action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

// A stop from outside (SIGTSTP): the terminal is given back before the
// process stops, and taken again when it goes on. When the stop is refused
// (a process group with no shell to continue it) it goes on at once.
void on_stop(int number) {
  const int saved_errno = errno;
  const sig_atomic_t held = give_back();
  if (held != 0) held_at_stop = held;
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
  if (held_at_stop == 0) {
    if (terminal_taken) held_at_stop = 2;
    if (size_line_shown) held_at_stop = 1;
  }
  take_back();
  errno = saved_errno;
}

void on_resize(int) {
  const int saved_errno = errno;
  size_changed = true;
  wake_key_read();
  errno = saved_errno;
}

const char* capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1) || text[0] == '\0')
    return nullptr;
  return text;
}

// Appends a terminal code without its padding marks ($<...>): the
// terminals of today need none.
void append_code(std::string& out, const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
}

void add_code(prepared_bytes& bytes, const char* text) {
  std::string code;
  append_code(code, text);
  for (char ch : code) {
    if (bytes.length < bytes.data.size()) bytes.data[bytes.length++] = ch;
  }
}

// Writes all of out to the terminal. A terminal that has gone is noticed
// by the next key read, which ends the process.
void send(const std::string& out) {
  fd_write_all(STDOUT_FILENO, out);
}

// The bytes of a code, without padding; empty for a code the terminal lacks.
std::string spelled(const char* text) {
  std::string out;
  append_code(out, text);
  return out;
}

// The code that spells a move, an erase or a switch of character set.
const char* code_of(term_op::kind what) {
  using kind = term_op::kind;
  switch (what) {
    case kind::line_drawing_on:
      return terminal.smacs;
    case kind::line_drawing_off:
      return terminal.rmacs;
    case kind::hpa:
      return terminal.hpa;
    case kind::vpa:
      return terminal.vpa;
    case kind::cr:
      return terminal.cr;
    case kind::cud1:
      return terminal.cud1;
    case kind::cuu1:
      return terminal.cuu1;
    case kind::cuf1:
      return terminal.cuf1;
    case kind::cub1:
      return terminal.cub1;
    case kind::cud:
      return terminal.cud;
    case kind::cuu:
      return terminal.cuu;
    case kind::cuf:
      return terminal.cuf;
    case kind::cub:
      return terminal.cub;
    case kind::ech:
      return terminal.ech;
    case kind::el:
      return terminal.el;
    case kind::clear:
      return terminal.clear;
    default:
      return nullptr;
  }
}

// Spells the plan in the terminal's codes.
std::string spell(const std::vector<term_op>& ops) {
  std::string out;
  using kind = term_op::kind;
  for (const term_op& op : ops) {
    switch (op.what) {
      case kind::text:
        out += op.text;
        break;
      case kind::repeat:  // a one-byte glyph
        append_code(out, tiparm(terminal.rep, static_cast<unsigned char>(op.text[0]), op.n));
        break;
      case kind::style:
        if (op.reset) append_code(out, terminal.sgr0);
        if (op.bold) append_code(out, terminal.bold);
        if (op.underline) append_code(out, terminal.smul);
        if (op.reverse) append_code(out, terminal.rev);
        if (op.fg >= 0) append_code(out, tiparm(terminal.setaf, op.fg));
        if (op.bg >= 0) append_code(out, tiparm(terminal.setab, op.bg));
        break;
      case kind::cup:
        append_code(out, tiparm(terminal.cup, op.row, op.col));
        break;
      case kind::hpa:
      case kind::vpa:
      case kind::cud:
      case kind::cuu:
      case kind::cuf:
      case kind::cub:
      case kind::ech:
        if (const char* code = code_of(op.what)) append_code(out, tiparm(code, op.n));
        break;
      case kind::cr:  // the steps, sent n times
      case kind::cud1:
      case kind::cuu1:
      case kind::cuf1:
      case kind::cub1:
        for (int i = 0; i < op.n; ++i) append_code(out, code_of(op.what));
        break;
      case kind::line_drawing_on:
      case kind::line_drawing_off:
      case kind::el:
      case kind::clear:
        append_code(out, code_of(op.what));
        break;
    }
  }
  return out;
}

// The price of a code: its length, term_missing when the terminal lacks it.
int price_of(const char* text) {
  return text == nullptr ? term_missing : static_cast<int>(spelled(text).size());
}

// Prices a code of one parameter for each value of the table from first on.
template <size_t n>
void price_each(std::array<int, n>& prices, const char* code, int first) {
  if (code == nullptr) return;
  for (size_t i = static_cast<size_t>(first); i < n; ++i) {
    prices[i] = price_of(tiparm(code, static_cast<int>(i)));
  }
}

// What the codes cost; the moves and counts for every value a page needs.
term_prices read_prices(bool down_is_newline_only) {
  term_prices p;
  p.cr = price_of(terminal.cr);
  p.cud1 = down_is_newline_only ? price_of(terminal.cud1) : term_missing;
  p.cuu1 = price_of(terminal.cuu1);
  p.cuf1 = price_of(terminal.cuf1);
  p.cub1 = price_of(terminal.cub1);
  p.el = price_of(terminal.el);
  p.clear = price_of(terminal.clear);
  p.sgr0 = price_of(terminal.sgr0);
  p.bold = price_of(terminal.bold);
  p.smul = price_of(terminal.smul);
  p.rev = price_of(terminal.rev);
  p.smacs = price_of(terminal.smacs);
  p.rmacs = price_of(terminal.rmacs);
  // cup is priced by halves: a row with column 0, a column beyond column 0.
  const int home = price_of(tiparm(terminal.cup, 0, 0));
  for (size_t row = 0; row < p.cup_row.size(); ++row) {
    p.cup_row[row] = price_of(tiparm(terminal.cup, static_cast<int>(row), 0));
  }
  for (size_t col = 0; col < p.cup_col.size(); ++col) {
    p.cup_col[col] = price_of(tiparm(terminal.cup, 0, static_cast<int>(col))) - home;
  }
  price_each(p.hpa, terminal.hpa, 0);
  price_each(p.vpa, terminal.vpa, 0);
  price_each(p.cud, terminal.cud, 1);
  price_each(p.cuu, terminal.cuu, 1);
  price_each(p.cuf, terminal.cuf, 1);
  price_each(p.cub, terminal.cub, 1);
  price_each(p.ech, terminal.ech, 1);
  const int colours = std::min(view.colours, 16);
  if (terminal.setaf != nullptr && terminal.setab != nullptr) {
    for (int colour = 0; colour < colours; ++colour) {
      p.setaf[static_cast<size_t>(colour)] = price_of(tiparm(terminal.setaf, colour));
      p.setab[static_cast<size_t>(colour)] = price_of(tiparm(terminal.setab, colour));
    }
  }
  // rep of a count below 2 is never worth it (and xterm's repeats 0 as 1).
  if (terminal.rep != nullptr) {
    for (size_t count = 2; count < p.rep.size(); ++count) {
      p.rep[count] = price_of(tiparm(terminal.rep, 'A', static_cast<int>(count)));
    }
  }
  return p;
}

// Turns every attribute off, and the line-drawing set if the pen is in it.
void append_pen_off(std::string& out) {
  append_code(out, terminal.sgr0);
  if (pen.line_drawing) append_code(out, terminal.rmacs);
}

// curses has drawn the screen itself (at open, after a resize or a
// resume): the next show draws everything from a known pen.
void let_curses_draw() {
  std::string out;
  append_pen_off(out);
  send(out);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  // curses may keep the scrolling region of the size the terminal had when
  // it was set up; the plan's line feeds must move down the whole screen,
  // never scroll a part of it.
  if (terminal.csr != nullptr) {
    std::string region;
    append_code(region, tiparm(terminal.csr, 0, LINES - 1));
    send(region);
  }
  pen = term_pen{};
  repaint_all = true;
  status_shown.clear();
}

// The page goes out in the locale's character set: the program's locale
// is the user's, and its codeset tells whether that is UTF-8.
void use_locale_characters() {
  std::setlocale(LC_CTYPE, "");
  utf8_locale = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

// Without UTF-8, the box lines go through the terminal's line-drawing set
// where it has one, the rest in the locale's codeset.
void read_glyphs() {
  if (utf8_locale) {
    glyphs = term_glyphs_utf8();
    return;
  }
  const char* acsc = capability("acsc");
  const bool line_drawing =
      acsc != nullptr && terminal.smacs != nullptr && terminal.rmacs != nullptr;
  glyphs = term_glyphs_for(nl_langinfo(CODESET), line_drawing ? acsc : "");
}

bool no_colour_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

// A line feed that only goes down a row: it does not also return to the
// row's start, as the terminal's output processing can make it do.
bool newline_only_goes_down() {
  if (terminal.cud1 == nullptr || std::string_view(terminal.cud1) != "\n") return true;
  const termios& modes = program_modes;
  return (modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0;
}

// The codes that set the terminal's title: terminfo's status line where the
// terminal keeps the title there, else the title sequence of the terminals
// that take xterm's.
void read_title_codes() {
  title_start = capability("tsl");
  title_end = capability("fsl");
  if (title_start != nullptr && title_end != nullptr) return;
  const char* type = std::getenv("TERM");
  const std::string_view name = type != nullptr ? type : "";
  for (std::string_view family : {"xterm", "rxvt", "screen", "tmux", "putty", "gnome", "konsole"}) {
    if (name.starts_with(family)) {
      title_start = "\033]0;";
      title_end = "\007";
      return;
    }
  }
  title_start = title_end = nullptr;
}

// A text from outside (a folder's name) made safe to send: a control byte
// would be taken as a code by the terminal, and outside UTF-8 so would a
// byte above 7Fh.
std::string printable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool control = byte < 0x20 || byte == 0x7F || (!utf8_locale && byte >= 0x80);
    out += control ? '?' : ch;
  }
  return out;
}

// The status line: the disk in the drive and how disks are swapped here.
std::string drive_line(const std::string& drive, bool swappable) {
  return drive + (swappable ? "   Ctrl-F4: next disk" : "   (disks are swapped by hand here)");
}

// Brings the status line (on a terminal with a row below the page) and the
// title up to date, after the page was drawn; the cursor goes back to the
// page's cursor.
void show_outside_page() {
  // Nothing to show: no title code and no row below the page.
  if (title_start == nullptr && view.rows <= page_rows) return;
  const disks_drive in_drive = disks_in_drive();
  const std::string drive = printable(in_drive.text);
  std::string out;
  if (title_start != nullptr && drive != title_shown) {
    append_code(out, tiparm(title_start, 0));
    out += drive;
    append_code(out, title_end);
    title_shown = drive;
  }
  const std::string line =
      view.rows > page_rows ? drive_line(drive, in_drive.swappable) : std::string();
  if (!line.empty() && line != status_shown) {
    append_pen_off(out);
    append_code(out, tiparm(terminal.cup, page_rows, 0));
    append_code(out, terminal.el);
    append_code(out, terminal.rev);
    // The last cell stays empty: on some terminals writing it scrolls.
    out += line.substr(0, static_cast<size_t>(std::max(0, view.cols - 1)));
    append_code(out, terminal.sgr0);
    const int row = pen.row;
    const int col = pen.col;
    append_code(out, tiparm(terminal.cup, row, col));
    pen = term_pen{};
    pen.row = row;
    pen.col = col;
    status_shown = line;
  }
  send(out);
}

void read_codes() {
  terminal.cup = capability("cup");
  terminal.hpa = capability("hpa");
  terminal.vpa = capability("vpa");
  terminal.cub1 = capability("cub1");
  terminal.cuf1 = capability("cuf1");
  terminal.cud1 = capability("cud1");
  terminal.cuu1 = capability("cuu1");
  terminal.cub = capability("cub");
  terminal.cuf = capability("cuf");
  terminal.cud = capability("cud");
  terminal.cuu = capability("cuu");
  terminal.cr = capability("cr");
  terminal.sgr0 = capability("sgr0");
  terminal.bold = capability("bold");
  terminal.smul = capability("smul");
  terminal.rev = capability("rev");
  terminal.setaf = capability("setaf");
  terminal.setab = capability("setab");
  terminal.smacs = capability("smacs");
  terminal.rmacs = capability("rmacs");
  terminal.ech = capability("ech");
  terminal.rep = capability("rep");
  terminal.el = capability("el");
  terminal.clear = capability("clear");
  terminal.csr = capability("csr");
  read_title_codes();
  read_glyphs();
  view.glyphs = &glyphs;
  view.erase_keeps_colour = tigetflag("bce") > 0;
  view.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  view.margin_waits = !view.last_cell_scrolls;
  view.reset_ends_line_drawing =
      terminal.rmacs != nullptr &&
      spelled(terminal.sgr0).find(spelled(terminal.rmacs)) != std::string::npos;
  const char* smcup = capability("smcup");
  const char* rmcup = capability("rmcup");
  const char* cnorm = capability("cnorm");
  alternate_screen = smcup != nullptr && rmcup != nullptr;
  add_code(reset_bytes, capability("op"));
  add_code(reset_bytes, terminal.sgr0);
  // Outside UTF-8 the frame is drawn in the line-drawing set, which must
  // not stay on for the shell.
  if (!utf8_locale) add_code(reset_bytes, terminal.rmacs);
  for (const char* code : {cnorm, capability("rmkx"), rmcup}) add_code(reset_bytes, code);
  for (const char* code : {smcup, capability("smkx"), cnorm}) add_code(retake_bytes, code);
}

// At exit the page's last state is shown and stays on the screen; a
// terminal that leaves its alternate screen drops it, so it is not sent.
void at_exit() {
  if (!alternate_screen) term_show();
  term_suspend();
}

// Whether terminfo knows the terminal type. newterm says so too, but does
// not give back what it took when it does not.
bool terminal_type_known() {
  const char* type = std::getenv("TERM");
  return type != nullptr && type[0] != '\0' && tgetent(nullptr, type) == 1;
}

bool ignored(int number) {
  struct sigaction old {};
  sigaction(number, nullptr, &old);
  return old.sa_handler == SIG_IGN;
}

// --- the keys ---------------------------------------------------------------

// Bytes the terminal has sent and the decoder has not taken yet, when the
// last of them came, and an event put back.
std::string pending_bytes;
int64_t last_byte_ms = 0;

int64_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

int waited_ms() {
  return static_cast<int>(std::clamp<int64_t>(now_ms() - last_byte_ms, 0, 60 * 60 * 1000));
}

enum class input { bytes, none, woken };

// Waits up to timeout_ms (-1: for ever) for bytes from the terminal and adds
// them to pending_bytes; woken when a signal or a handler's wake-up ended
// the wait. A terminal that has gone (end of input, a read error) ends the
// process as a hangup does.
input take_input(int timeout_ms) {
  std::array<pollfd, 2> watched = {{{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}}};
  const int ready = poll(watched.data(), watched.size(), timeout_ms);
  if (ready == 0) return input::none;
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) on_signal(SIGHUP);
    return input::woken;
  }
  if (watched[1].revents != 0) {
    std::array<char, 64> drained{};
    while (read(wake_pipe[0], drained.data(), drained.size()) > 0) {
    }
    return input::woken;
  }
  std::array<char, 256> buffer{};
  const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
  if (count > 0) {
    pending_bytes.append(buffer.data(), static_cast<size_t>(count));
    last_byte_ms = now_ms();
    return input::bytes;
  }
  if (count == 0 || (errno != EINTR && errno != EAGAIN)) on_signal(SIGHUP);
  return input::woken;
}

// The next event of the bytes pending and of those still to come; kind none
// when, without wait, no complete key is pending, or when a handler woke
// the wait.
kbd_event next_event(bool wait) {
  for (;;) {
    const kbd_decoded first = kbd_decode(pending_bytes, waited_ms());
    if (first.length > 0) {
      pending_bytes.erase(0, first.length);
      if (first.event.kind != kbd_event_kind::none) return first.event;
      continue;
    }
    // An unfinished sequence is waited for until its time is up.
    int timeout = 0;
    if (wait) timeout = pending_bytes.empty() ? -1 : std::max(1, kbd_escape_wait_ms - waited_ms());
    const input got = take_input(timeout);
    if (got == input::woken || (got == input::none && !wait)) return {};
  }
}

// --- the window's size ------------------------------------------------------

struct window_size {
  int rows = 0;
  int cols = 0;
};
window_size size_at_escape;

// The size the terminal reports; curses' idea of it when it reports none.
window_size current_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {LINES, COLS};
}

bool page_fits(window_size size) {
  return size.rows >= page_rows && size.cols >= page_cols;
}

std::string size_text(window_size size) {
  return std::to_string(size.cols) + " x " + std::to_string(size.rows);
}

// Writes the size line afresh, in place of the one before. It is cut to the
// window's width: a line that wrapped could not be written again in place.
void show_size_line() {
  const window_size size = current_size();
  std::string text = "Needs " + size_text({page_rows, page_cols}) + ", the window is " +
                     size_text(size) + ": enlarge the window, or press Escape";
  if (size.cols > 0 && text.size() >= static_cast<size_t>(size.cols)) text.resize(size.cols - 1);
  send(std::string(size_line_wipe.data.data(), size_line_wipe.length) + text);
}

// Acts on what the handlers left: a new size is given to curses, and after
// it or a continue after a stop the whole screen is drawn again.
void serve_signals() {
  bool redraw = taken_back.exchange(false);
  if (size_changed.exchange(false)) {
    redraw = true;
    const window_size size = current_size();
    resize_term(size.rows, size.cols);
  }
  if (!redraw) return;
  if (terminal_taken) {
    let_curses_draw();
    term_show();
  } else if (size_line_shown) {
    show_size_line();
  }
}

// While the window is smaller than the page, shows one line that asks for
// a larger one, and waits: true once it is large enough, false on Escape
// (the terminal is then given back).
bool wait_for_size() {
  if (page_fits(current_size())) return true;
  add_code(size_line_wipe, terminal.cr != nullptr ? terminal.cr : "\r");
  add_code(size_line_wipe, terminal.el);
  size_line_shown = 1;
  show_size_line();
  for (;;) {
    serve_signals();
    const window_size size = current_size();
    if (page_fits(size)) {
      resize_term(size.rows, size.cols);
      size_line_wipe.write_to(STDOUT_FILENO);
      size_line_shown = 0;
      return true;
    }
    const kbd_event event = next_event(true);
    if (event.kind == kbd_event_kind::key && event.word == kbd_escape) {
      size_at_escape = size;
      give_back();
      return false;
    }
  }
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

// Takes the terminal once; later calls give the mode found the first time.
uint8_t term_open() {
  if (open_tried) return open_mode;
  open_tried = true;
  term_catch_signals();
  if (!isatty(STDIN_FILENO)) {
    open_failure = failure::input_not_terminal;
    return open_mode;
  }
  if (!isatty(STDOUT_FILENO) || tcgetattr(STDOUT_FILENO, &found_modes) != 0) {
    open_failure = failure::output_not_terminal;
    return open_mode;
  }
  use_locale_characters();
  if (!terminal_type_known() || newterm(nullptr, stdout, stdin) == nullptr) {
    open_failure = failure::unknown_type;
    return open_mode;
  }
  // curses has set modes of its own but sent nothing yet: a failure from
  // here on puts the modes back itself, as endwin would send codes too.
  read_codes();
  if (terminal.cup == nullptr) {  // a terminal we cannot address
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
    open_failure = failure::no_cursor;
    return open_mode;
  }
  raw();
  noecho();
  nonl();
  typeahead(-1);  // the keys are ours to read, not curses'
  tcgetattr(STDOUT_FILENO, &program_modes);
  if (!wait_for_size()) {
    open_failure = failure::too_small;
    return open_mode;
  }
  // The keypad's application mode: its keys then send sequences of their
  // own, which the decoder tells from the digits and Enter.
  keypad(stdscr, TRUE);
  curs_set(1);
  view.mono =
      no_colour_asked() || !has_colors() || terminal.setaf == nullptr || terminal.setab == nullptr;
  // curses' own colour pairs stay unused (its clears are then plain), so
  // the number of colours comes from terminfo.
  if (!view.mono) {
    view.colours = tigetnum("colors");
    view.mono = view.colours < 8;
  }
  view.prices = read_prices(newline_only_goes_down());
  std::atexit(at_exit);
  terminal_open = true;
  terminal_taken = 1;
  let_curses_draw();
  open_mode = view.mono ? term_mode_mono : term_mode_colour;
  return open_mode;
}

std::string term_open_failure(std::string_view program) {
  const std::string name(program);
  const char* type = std::getenv("TERM");
  const std::string term = type != nullptr ? type : "";
  const std::string set_term = "set TERM to the terminal's type (xterm-256color, linux, vt220)";
  switch (open_failure) {
    case failure::none:
      break;
    case failure::input_not_terminal:
      return name + ": standard input is not a terminal: start " + name +
             " in a terminal window, its input not redirected";
    case failure::output_not_terminal:
      return name + ": standard output is not a terminal: start " + name +
             " in a terminal window, its output not redirected";
    case failure::unknown_type:
      if (term.empty()) return name + ": TERM is not set: " + set_term;
      return name + ": the terminal type TERM=" + term + " is not known here: " + set_term;
    case failure::no_cursor:
      return name + ": the terminal type TERM=" + term + " cannot place the cursor: " + set_term;
    case failure::too_small:
      return name + ": the window is " + size_text(size_at_escape) + ", smaller than " +
             size_text({page_rows, page_cols}) + ": enlarge the window, then start " + name +
             " again";
  }
  return "";
}

bool term_is_open() {
  return terminal_open;
}

void term_show() {
  if (!terminal_taken) return;
  view.rows = LINES;
  view.cols = COLS;
  view.full = repaint_all;
  view.cursor_row = page_cursor_row();
  view.cursor_col = page_cursor_col();
  const std::span<const uint8_t> page(page_memory(), page_bytes);
  send(spell(term_plan(shown, page, view, pen)));
  std::copy(page.begin(), page.end(), shown.begin());
  repaint_all = false;
  show_outside_page();
}

// curses believes the cursor stands where its last refresh left it, at the
// top left, and the attributes normal: both are made true before endwin.
void term_suspend() {
  if (!terminal_taken) return;
  std::string out;
  append_pen_off(out);
  append_code(out, tiparm(terminal.cup, 0, 0));
  send(out);
  pen.line_drawing = false;
  terminal_taken = 0;
  endwin();
}

void term_resume() {
  if (!terminal_open || terminal_taken) return;
  terminal_taken = 1;
  let_curses_draw();
  // curses' refresh takes the screen back but leaves the keypad's mode to
  // its own key read, which is not used.
  keypad(stdscr, TRUE);
  term_show();
}

kbd_event term_read_event(bool wait) {
  if (!terminal_open) return {};
  for (;;) {
    serve_signals();
    const kbd_event event = next_event(wait);
    if (event.kind != kbd_event_kind::none || !wait) return event;
  }
}

