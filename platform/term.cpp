// The terminal that shows the text page: ncursesw draws the cells that
// changed, and every way out of the process gives the terminal back.
#include "platform/term.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/cp437.h"
#include "platform/drive.h"
#include "platform/page.h"
#include "platform/term_codes.h"
#include "platform/term_input.h"

namespace {

constexpr int escape_delay_ms = 50;
constexpr std::array<int, 4> caught_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
// CGA colour number -> curses colour number.
constexpr std::array<int, 8> curses_of_cga = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                              COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool open_tried = false;
uint8_t open_mode = term_mode_none;
bool terminal_open = false;
// Set while the program holds the terminal (open and not suspended); read
// by the signal handler.
volatile sig_atomic_t terminal_taken = 0;
bool mono = false;
int colour_count = 0;

// The terminal as it was found, and the bytes that leave the alternate
// screen, reset the attributes and show the cursor: what the signal handler
// puts back without calling curses.
termios found_modes{};
std::array<char, 256> reset_bytes{};
size_t reset_length = 0;

// What the terminal shows of the page, to send only what changed.
std::array<uint8_t, page_bytes> shown{};
bool repaint_all = true;

// Colour pairs are made as the page first needs them; 0 means not made yet.
std::array<short, 256> colour_pairs{};
short next_pair = 1;

// Gives the terminal back and ends the process by the signal, with its
// default action, so that the exit status shows it. Only async-signal-safe
// calls.
void on_signal(int number) {
  if (terminal_taken) {
    terminal_taken = 0;
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, reset_bytes.data(), reset_length);
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
  }
  drive_discard_pending();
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

// Appends a terminfo string without its padding marks ($<...>).
void add_reset_capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    if (reset_length < reset_bytes.size()) reset_bytes[reset_length++] = *p;
  }
}

// The glyphs are sent as UTF-8 whatever locale the program was started in.
void use_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool no_colour_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

short pair_for(int fg, int bg) {
  const size_t key = static_cast<size_t>(fg * 16 + bg);
  if (colour_pairs[key] == 0 && next_pair < COLOR_PAIRS) {
    init_pair(next_pair, static_cast<short>(fg), static_cast<short>(bg));
    colour_pairs[key] = next_pair++;
  }
  return colour_pairs[key];
}

// Puts one page cell into curses' picture of the screen.
void draw_cell(int row, int col) {
  const uint8_t* cell = page_memory() + 160 * row + 2 * col;
  const term_style style = mono ? term_mono_style(cell[1]) : term_colour_style(cell[1], colour_count);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.underline) attrs |= A_UNDERLINE;
  if (style.reverse) attrs |= A_REVERSE;
  const short pair = style.fg < 0 ? 0 : pair_for(style.fg, style.bg);
  const wchar_t glyph[2] = {style.blank ? L' ' : static_cast<wchar_t>(cp437_to_unicode(cell[0])), L'\0'};
  cchar_t out;
  setcchar(&out, glyph, attrs, pair, nullptr);
  mvwadd_wch(stdscr, row, col, &out);
}

void at_exit() {
  term_show();
  term_suspend();
}

}  // namespace

int term_curses_colour(int cga) { return curses_of_cga[static_cast<size_t>(cga & 7)]; }

term_style term_colour_style(uint8_t attribute, int colours) {
  const bool sixteen = colours >= 16;
  term_style style;
  style.fg = term_curses_colour(attribute & 7);
  style.bg = term_curses_colour(attribute >> 4 & 7);
  if (attribute & 0x08) {
    if (sixteen) {
      style.fg += 8;
    } else {
      style.bold = true;
    }
  }
  if ((attribute & 0x80) && sixteen) style.bg += 8;
  return style;
}

term_style term_mono_style(uint8_t attribute) {
  term_style style;
  const int fg = attribute & 7;
  const int bg = attribute >> 4 & 7;
  if (fg == 0 && bg == 0) {
    style.blank = true;
    return style;
  }
  style.bold = (attribute & 0x08) != 0;
  if (fg == 0 && bg == 7) {
    style.reverse = true;
  } else if (fg == 1 && bg == 0) {
    style.underline = true;
  }
  return style;
}

std::vector<term_run> term_changed_runs(std::span<const uint8_t> before, std::span<const uint8_t> page) {
  std::vector<term_run> runs;
  for (int row = 0; row < page_rows; ++row) {
    int col = 0;
    while (col < page_cols) {
      const auto differs = [&](int c) {
        const size_t at = static_cast<size_t>(160 * row + 2 * c);
        return before[at] != page[at] || before[at + 1] != page[at + 1];
      };
      if (!differs(col)) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < page_cols && differs(col)) ++col;
      runs.push_back({row, start, col - start});
    }
  }
  return runs;
}

void term_catch_signals() {
  static bool caught = false;
  if (caught) return;
  caught = true;
  for (int number : caught_signals) {
    struct sigaction old {};
    sigaction(number, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // as under nohup: stay deaf to it
    struct sigaction handler {};
    handler.sa_handler = on_signal;
    sigfillset(&handler.sa_mask);
    sigaction(number, &handler, nullptr);
  }
}

// Takes the terminal once; later calls give the mode found the first time.
uint8_t term_open() {
  if (open_tried) return open_mode;
  open_tried = true;
  term_catch_signals();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return open_mode;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < page_rows || size.ws_col < page_cols) {
    return open_mode;
  }
  if (tcgetattr(STDOUT_FILENO, &found_modes) != 0) return open_mode;
  use_utf8_characters();
  if (newterm(nullptr, stdout, stdin) == nullptr) return open_mode;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  curs_set(1);
  mono = no_colour_asked() || !has_colors();
  if (!mono) {
    start_color();
    colour_count = COLORS;
    mono = colour_count < 8;
  }
  add_reset_capability("op");
  add_reset_capability("sgr0");
  add_reset_capability("cnorm");
  add_reset_capability("rmkx");
  add_reset_capability("rmcup");
  std::atexit(at_exit);
  terminal_open = true;
  terminal_taken = 1;
  repaint_all = true;
  open_mode = mono ? term_mode_mono : term_mode_colour;
  return open_mode;
}

bool term_is_open() { return terminal_open; }

void term_show() {
  if (!terminal_taken) return;
  const int rows = std::min(page_rows, LINES);
  const int cols = std::min(page_cols, COLS);
  const std::span<const uint8_t> page(page_memory(), page_bytes);
  if (repaint_all) {
    clearok(curscr, TRUE);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) draw_cell(row, col);
    }
    repaint_all = false;
  } else {
    for (const term_run& run : term_changed_runs(shown, page)) {
      if (run.row >= rows) continue;
      for (int col = run.col; col < std::min(run.col + run.length, cols); ++col) draw_cell(run.row, col);
    }
  }
  std::copy(page.begin(), page.end(), shown.begin());
  wmove(stdscr, std::clamp(page_cursor_row(), 0, std::max(rows - 1, 0)),
        std::clamp(page_cursor_col(), 0, std::max(cols - 1, 0)));
  wrefresh(stdscr);
}

void term_suspend() {
  if (!terminal_taken) return;
  terminal_taken = 0;
  endwin();
}

void term_resume() {
  if (!terminal_open || terminal_taken) return;
  terminal_taken = 1;
  repaint_all = true;
  term_show();
}

int term_read_raw(bool wait) {
  if (!terminal_taken) return term_no_key;
  nodelay(stdscr, wait ? FALSE : TRUE);
  for (;;) {
    errno = 0;
    const int key = wgetch(stdscr);
    if (key == KEY_RESIZE) {
      repaint_all = true;
      term_show();
      continue;
    }
    if (key != ERR) return key;
    if (!wait) return term_no_key;
    // The terminal is gone (end of input): end as on a hangup.
    if (errno != EINTR) on_signal(SIGHUP);
  }
}

void term_unread_raw(int key) { ungetch(key); }
