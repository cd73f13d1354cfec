// The terminal that shows the text page. curses sets the terminal up, reads
// the keys and gives the terminal back; the cells are sent by our own
// renderer (term_plan), which knows the page and sends only what changed.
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
#include <string>
#include <string_view>

#include "platform/drive.h"
#include "platform/fd.h"
#include "platform/page.h"
#include "platform/term_plan.h"
#include "platform/term_input.h"

namespace {

constexpr int escape_delay_ms = 50;
constexpr std::array<int, 4> caught_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

bool open_tried = false;
uint8_t open_mode = term_mode_none;
bool terminal_open = false;
// Set while the program holds the terminal (open and not suspended); read
// by the signal handler.
volatile sig_atomic_t terminal_taken = 0;

// The terminal as it was found, and the bytes that reset the colours and
// attributes, show the cursor, end keypad mode and leave the alternate
// screen: what the signal handler puts back without calling curses.
termios found_modes{};
std::array<char, 256> reset_bytes{};
size_t reset_length = 0;

// The terminal's codes, read from terminfo once it is open.
struct codes {
  const char* cup = nullptr;   // cursor to row, column
  const char* hpa = nullptr;   // cursor to column
  const char* vpa = nullptr;   // cursor to row
  const char* cub1 = nullptr;  // cursor one left, right, down, up
  const char* cuf1 = nullptr;
  const char* cud1 = nullptr;
  const char* cuu1 = nullptr;
  const char* cr = nullptr;    // cursor to the start of the row
  const char* sgr0 = nullptr;  // all attributes off
  const char* bold = nullptr;
  const char* smul = nullptr;  // underline
  const char* rev = nullptr;
  const char* setaf = nullptr;  // foreground colour
  const char* setab = nullptr;  // background colour
  const char* el = nullptr;     // clear to the end of the line
  const char* clear = nullptr;  // clear the screen, cursor home
};
codes terminal{};
term_screen view{};

// What the terminal shows of the page, and its pen between shows.
std::array<uint8_t, page_bytes> shown{};
term_pen pen{};
bool repaint_all = true;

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

void add_reset_code(const char* name) {
  std::string code;
  append_code(code, capability(name));
  for (char ch : code) {
    if (reset_length < reset_bytes.size()) reset_bytes[reset_length++] = ch;
  }
}

// Writes all of out to the terminal. A terminal that has gone is noticed
// by the next key read, which ends the process.
void send(const std::string& out) {
  fd_write_all(STDOUT_FILENO, out);
}

// The shortest code that moves the cursor there from where it stands:
// the absolute address, or a step up or down joined to one across.
void append_move(std::string& out, const term_op& move) {
  std::string best;
  append_code(best, tiparm(terminal.cup, move.row, move.col));
  if (move.from_row >= 0 && move.from_col >= 0) {
    std::string down;
    if (move.row == move.from_row + 1) append_code(down, terminal.cud1);
    if (move.row == move.from_row - 1) append_code(down, terminal.cuu1);
    if (move.row != move.from_row && terminal.vpa != nullptr) {
      std::string absolute;
      append_code(absolute, tiparm(terminal.vpa, move.row));
      if (down.empty() || absolute.size() < down.size()) down = absolute;
    }
    std::string across;
    if (move.col == move.from_col - 1) append_code(across, terminal.cub1);
    if (move.col == move.from_col + 1) append_code(across, terminal.cuf1);
    if (move.col == 0 && move.from_col != 0) {
      std::string back;
      append_code(back, terminal.cr);
      if (across.empty() || (!back.empty() && back.size() < across.size())) across = back;
    }
    if (move.col != move.from_col && terminal.hpa != nullptr) {
      std::string absolute;
      append_code(absolute, tiparm(terminal.hpa, move.col));
      if (across.empty() || absolute.size() < across.size()) across = absolute;
    }
    const bool rows_done = move.row == move.from_row || !down.empty();
    const bool cols_done = move.col == move.from_col || !across.empty();
    if (rows_done && cols_done && down.size() + across.size() < best.size()) best = down + across;
  }
  out += best;
}

// Spells the plan in the terminal's codes.
std::string spell(const std::vector<term_op>& ops) {
  std::string out;
  for (const term_op& op : ops) {
    switch (op.what) {
      case term_op::kind::move:
        append_move(out, op);
        break;
      case term_op::kind::style:
        if (op.reset) append_code(out, terminal.sgr0);
        if (op.bold) append_code(out, terminal.bold);
        if (op.underline) append_code(out, terminal.smul);
        if (op.reverse) append_code(out, terminal.rev);
        if (op.fg >= 0) append_code(out, tiparm(terminal.setaf, op.fg));
        if (op.bg >= 0) append_code(out, tiparm(terminal.setab, op.bg));
        break;
      case term_op::kind::text:
        out += op.text;
        break;
      case term_op::kind::clear_to_eol:
        append_code(out, terminal.el);
        break;
      case term_op::kind::clear_screen:
        append_code(out, terminal.clear);
        break;
    }
  }
  return out;
}

// curses has drawn the screen itself (at open, after a resize or a
// resume): the next show draws everything from a known pen.
void let_curses_draw() {
  std::string out;
  append_code(out, terminal.sgr0);
  send(out);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  pen = term_pen{};
  repaint_all = true;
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

// Both forms of the cursor and function keys (normal and application
// mode, and those of the common terminal families), whatever terminfo says:
// a terminal that sends the other form must still give the PC key.
void define_extra_keys() {
  struct sequence {
    const char* text;
    int key;
  };
  static constexpr std::array<sequence, 40> sequences = {{
      {"\033[A", KEY_UP},     {"\033OA", KEY_UP},      {"\033[B", KEY_DOWN},
      {"\033OB", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033OC", KEY_RIGHT},
      {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
      {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},
      {"\033[F", KEY_END},    {"\033OF", KEY_END},     {"\033[4~", KEY_END},
      {"\033[8~", KEY_END},   {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
      {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},  {"\033[Z", KEY_BTAB},
      {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},
      {"\033OS", KEY_F(4)},   {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
      {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)},  {"\033[15~", KEY_F(5)},
      {"\033[17~", KEY_F(6)}, {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},
      {"\033[20~", KEY_F(9)}, {"\033[21~", KEY_F(10)}, {"\033[[A", KEY_F(1)},
      {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
      {"\033[[E", KEY_F(5)},
  }};
  for (const auto& [text, key] : sequences) {
    if (key_defined(text) == 0) define_key(text, key);
  }
}

void read_codes() {
  terminal.cup = capability("cup");
  terminal.hpa = capability("hpa");
  terminal.vpa = capability("vpa");
  terminal.cub1 = capability("cub1");
  terminal.cuf1 = capability("cuf1");
  terminal.cud1 = capability("cud1");
  terminal.cuu1 = capability("cuu1");
  terminal.cr = capability("cr");
  terminal.sgr0 = capability("sgr0");
  terminal.bold = capability("bold");
  terminal.smul = capability("smul");
  terminal.rev = capability("rev");
  terminal.setaf = capability("setaf");
  terminal.setab = capability("setab");
  terminal.el = capability("el");
  terminal.clear = capability("clear");
  view.erase_in_colour =
      tigetflag("bce") > 0 && terminal.el != nullptr && terminal.clear != nullptr;
  view.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  add_reset_code("op");
  add_reset_code("sgr0");
  add_reset_code("cnorm");
  add_reset_code("rmkx");
  add_reset_code("rmcup");
}

void at_exit() {
  term_show();
  term_suspend();
}

}  // namespace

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
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < page_rows ||
      size.ws_col < page_cols) {
    return open_mode;
  }
  if (tcgetattr(STDOUT_FILENO, &found_modes) != 0) return open_mode;
  use_utf8_characters();
  if (newterm(nullptr, stdout, stdin) == nullptr) return open_mode;
  if (capability("cup") == nullptr) {  // a terminal we cannot address
    endwin();
    return open_mode;
  }
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  define_extra_keys();
  curs_set(1);
  read_codes();
  view.mono =
      no_colour_asked() || !has_colors() || terminal.setaf == nullptr || terminal.setab == nullptr;
  // curses' own colour pairs stay unused (its clears are then plain), so
  // the number of colours comes from terminfo.
  if (!view.mono) {
    view.colours = tigetnum("colors");
    view.mono = view.colours < 8;
  }
  std::atexit(at_exit);
  terminal_open = true;
  terminal_taken = 1;
  let_curses_draw();
  open_mode = view.mono ? term_mode_mono : term_mode_colour;
  return open_mode;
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
}

// curses believes the cursor stands where its last refresh left it, at the
// top left, and the attributes normal: both are made true before endwin.
void term_suspend() {
  if (!terminal_taken) return;
  std::string out;
  append_code(out, terminal.sgr0);
  append_code(out, tiparm(terminal.cup, 0, 0));
  send(out);
  terminal_taken = 0;
  endwin();
}

void term_resume() {
  if (!terminal_open || terminal_taken) return;
  terminal_taken = 1;
  let_curses_draw();
  term_show();
}

int term_read_raw(bool wait) {
  if (!terminal_taken) return term_no_key;
  nodelay(stdscr, wait ? FALSE : TRUE);
  for (;;) {
    errno = 0;
    const int key = wgetch(stdscr);
    if (key == KEY_RESIZE) {
      let_curses_draw();
      term_show();
      continue;
    }
    if (key != ERR) return key;
    if (!wait) return term_no_key;
    // The terminal is gone (end of input): end as on a hangup.
    if (errno != EINTR) on_signal(SIGHUP);
  }
}

void term_unread_raw(int key) {
  ungetch(key);
}
