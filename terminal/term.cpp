// The terminal that shows the text page: taken at the start and given back
// at the end. curses sets the terminal up and gives it back; the cells are
// sent by our own renderer (term_plan), which knows the page and sends only
// what changed. After a resize or a continue the screen is drawn afresh here.
#include "terminal/term.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "platform/fd.h"
#include "terminal/page.h"
#include "terminal/term_codes.h"
#include "terminal/term_glyphs.h"
#include "terminal/term_paste.h"
#include "terminal/term_plan.h"
#include "terminal/term_signals.h"
#include "terminal/term_size.h"
#include "terminal/term_status.h"

namespace {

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

term_codes codes{};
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

bool page_held() {
  return term_holding() == term_held::page;
}

// Writes all of out to the terminal. A terminal that has gone is noticed
// by the next key read, which ends the process.
void send(const std::string& out) {
  fd_write_all(STDOUT_FILENO, out);
}

// While the program holds the page a paste comes marked, and the key input
// drops it.
void send_paste_on() {
  std::string out;
  term_paste_append_on(out);
  send(out);
}

// curses has drawn the screen itself (at open, after a resize or a
// resume): the next show draws everything from a known pen.
void let_curses_draw() {
  std::string out;
  term_append_pen_off(out, codes, pen);
  send(out);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
  // curses may keep the scrolling region of the size the terminal had when
  // it was set up; the plan's line feeds must move down the whole screen,
  // never scroll a part of it.
  if (codes.csr != nullptr) {
    std::string region;
    term_append_code(region, codes.csr, 0, LINES - 1);
    send(region);
  }
  pen = term_pen{};
  repaint_all = true;
  term_status_forget();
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
  const char* acsc = term_capability("acsc");
  const bool line_drawing = acsc != nullptr && codes.smacs != nullptr && codes.rmacs != nullptr;
  glyphs = term_glyphs_for(nl_langinfo(CODESET), line_drawing ? acsc : "");
}

bool no_colour_asked() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

// A line feed that only goes down a row: it does not also return to the
// row's start, as the terminal's output processing can make it do.
bool newline_only_goes_down(const termios& modes) {
  if (codes.cud1 == nullptr || std::string_view(codes.cud1) != "\n") return true;
  return (modes.c_oflag & OPOST) == 0 || (modes.c_oflag & ONLCR) == 0;
}

// The codes and what the renderer must know of the terminal, and the bytes
// the signal handlers send to give the page back and to take it again.
void read_terminal() {
  codes = term_read_codes();
  term_status_read_codes();
  term_paste_read_codes();
  read_glyphs();
  view.glyphs = &glyphs;
  view.erase_keeps_colour = tigetflag("bce") > 0;
  view.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  view.margin_waits = !view.last_cell_scrolls;
  view.reset_ends_line_drawing =
      codes.rmacs != nullptr &&
      term_spelled(codes.sgr0).find(term_spelled(codes.rmacs)) != std::string::npos;
  const char* smcup = term_capability("smcup");
  const char* rmcup = term_capability("rmcup");
  const char* cnorm = term_capability("cnorm");
  alternate_screen = smcup != nullptr && rmcup != nullptr;
  std::string give_back;
  term_paste_append_off(give_back);
  term_append_code(give_back, term_capability("op"));
  term_append_code(give_back, codes.sgr0);
  // Outside UTF-8 the frame is drawn in the line-drawing set, which must
  // not stay on for the shell.
  if (!utf8_locale) term_append_code(give_back, codes.rmacs);
  for (const char* code : {cnorm, term_capability("rmkx"), rmcup}) {
    term_append_code(give_back, code);
  }
  term_prepare(term_prepared::give_back_page, give_back);
  std::string take_back;
  for (const char* code : {smcup, term_capability("smkx"), cnorm}) {
    term_append_code(take_back, code);
  }
  term_paste_append_on(take_back);
  term_prepare(term_prepared::take_back_page, take_back);
}

// At exit the page's last state is shown and stays on the screen; a
// terminal that leaves its alternate screen drops it, so it is not sent.
void at_exit() {
  if (!alternate_screen) term_show();
  term_suspend();
}

}  // namespace

// Takes the terminal once; later calls give the mode found the first time.
uint8_t term_open() {
  if (open_tried) return open_mode;
  open_tried = true;
  term_catch_signals();
  termios found_modes{};
  if (!isatty(STDIN_FILENO)) {
    open_failure = failure::input_not_terminal;
    return open_mode;
  }
  if (!isatty(STDOUT_FILENO) || tcgetattr(STDOUT_FILENO, &found_modes) != 0) {
    open_failure = failure::output_not_terminal;
    return open_mode;
  }
  use_locale_characters();
  if (!term_type_known() || newterm(nullptr, stdout, stdin) == nullptr) {
    open_failure = failure::unknown_type;
    return open_mode;
  }
  // curses has set modes of its own but sent nothing yet: a failure from
  // here on puts the modes back itself, as endwin would send codes too.
  read_terminal();
  if (codes.cup == nullptr) {  // a terminal we cannot address
    tcsetattr(STDOUT_FILENO, TCSADRAIN, &found_modes);
    open_failure = failure::no_cursor;
    return open_mode;
  }
  raw();
  noecho();
  nonl();
  typeahead(-1);  // the keys are ours to read, not curses'
  termios program_modes{};
  tcgetattr(STDOUT_FILENO, &program_modes);
  term_keep_modes(found_modes, program_modes);
  if (!term_wait_for_size(codes)) {
    open_failure = failure::too_small;
    return open_mode;
  }
  // The keypad's application mode: its keys then send sequences of their
  // own, which the decoder tells from the digits and Enter.
  keypad(stdscr, TRUE);
  curs_set(1);
  view.mono =
      no_colour_asked() || !has_colors() || codes.setaf == nullptr || codes.setab == nullptr;
  // curses' own colour pairs stay unused (its clears are then plain), so
  // the number of colours comes from terminfo.
  if (!view.mono) {
    view.colours = tigetnum("colors");
    view.mono = view.colours < 8;
  }
  view.prices = term_read_prices(codes, view.colours, newline_only_goes_down(program_modes));
  std::atexit(at_exit);
  terminal_open = true;
  term_set_held(term_held::page);
  let_curses_draw();
  send_paste_on();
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
      return name + ": the window is " + term_size_text(term_size_at_escape()) + ", smaller than " +
             term_size_text({page_rows, page_cols}) + ": enlarge the window, then start " + name +
             " again";
  }
  return "";
}

bool term_is_open() {
  return terminal_open;
}

uint8_t term_mode() {
  return open_mode;
}

void term_show() {
  if (!page_held()) return;
  view.rows = LINES;
  view.cols = COLS;
  view.full = repaint_all;
  view.cursor_row = page_cursor_row();
  view.cursor_col = page_cursor_col();
  const std::span<const uint8_t> page(page_memory(), page_bytes);
  send(term_spell(codes, term_plan(shown, page, view, pen)));
  std::copy(page.begin(), page.end(), shown.begin());
  repaint_all = false;
  send(term_status_update(codes, view, utf8_locale, pen));
}

// curses believes the cursor stands where its last refresh left it, at the
// top left, and the attributes normal: both are made true before endwin.
void term_suspend() {
  if (!page_held()) return;
  std::string out;
  term_paste_append_off(out);
  term_append_pen_off(out, codes, pen);
  term_append_code(out, codes.cup, 0, 0);
  send(out);
  pen.line_drawing = false;
  term_set_held(term_held::nothing);
  endwin();
}

void term_resume() {
  if (!terminal_open || page_held()) return;
  term_set_held(term_held::page);
  let_curses_draw();
  // curses' refresh takes the screen back but leaves the keypad's mode to
  // its own key read, which is not used.
  keypad(stdscr, TRUE);
  send_paste_on();
  term_show();
}

// Once the terminal is open only the page is ever held (the size line is
// gone by then), so a wake draws the page again or nothing.
void term_redraw_after_wake() {
  const term_wakes wakes = term_take_wakes();
  if (wakes.resized) term_follow_resize();
  if ((wakes.resized || wakes.taken_back) && page_held()) {
    let_curses_draw();
    term_show();
  }
}
