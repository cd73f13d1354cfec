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
#include "platform/term_glyphs.h"
#include "platform/term_input.h"
#include "platform/term_plan.h"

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

// curses has drawn the screen itself (at open, after a resize or a
// resume): the next show draws everything from a known pen.
void let_curses_draw() {
  std::string out;
  append_code(out, terminal.sgr0);
  if (pen.line_drawing) append_code(out, terminal.rmacs);
  send(out);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  pen = term_pen{};
  repaint_all = true;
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

// A line feed that only goes down a row: it does not also return to the
// row's start, as the terminal's output processing can make it do.
bool newline_only_goes_down() {
  if (terminal.cud1 == nullptr || std::string_view(terminal.cud1) != "\n") return true;
  termios modes{};
  if (tcgetattr(STDOUT_FILENO, &modes) != 0) return false;
  return (modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0;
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
  read_glyphs();
  view.glyphs = &glyphs;
  view.erase_keeps_colour = tigetflag("bce") > 0;
  view.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  view.margin_waits = !view.last_cell_scrolls;
  view.reset_ends_line_drawing =
      terminal.rmacs != nullptr &&
      spelled(terminal.sgr0).find(spelled(terminal.rmacs)) != std::string::npos;
  alternate_screen = capability("smcup") != nullptr && capability("rmcup") != nullptr;
  add_reset_code("op");
  add_reset_code("sgr0");
  if (!utf8_locale) add_reset_code("rmacs");
  add_reset_code("cnorm");
  add_reset_code("rmkx");
  add_reset_code("rmcup");
}

// At exit the page's last state is shown and stays on the screen; a
// terminal that leaves its alternate screen drops it, so it is not sent.
void at_exit() {
  if (!alternate_screen) term_show();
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
  use_locale_characters();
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
  view.prices = read_prices(newline_only_goes_down());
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
  if (pen.line_drawing) append_code(out, terminal.rmacs);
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
