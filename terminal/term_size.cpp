// The window's size and the line that asks for a larger window: the page
// needs 80 x 25, and the programs start only once the window has it.
#include "terminal/term_size.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "keys/kbd.h"
#include "platform/fd.h"
#include "terminal/page.h"
#include "terminal/term_input.h"
#include "terminal/term_signals.h"

namespace {

term_window_size size_at_escape;

bool page_fits(term_window_size size) {
  return size.rows >= page_rows && size.cols >= page_cols;
}

// Writes the size line afresh, in place of the one before. It is cut to the
// window's width: a line that wrapped could not be written again in place.
void show_size_line() {
  const term_window_size size = term_current_size();
  std::string text = "Needs " + term_size_text({page_rows, page_cols}) + ", the window is " +
                     term_size_text(size) + ": enlarge the window, or press Escape";
  if (size.cols > 0 && text.size() >= static_cast<size_t>(size.cols)) text.resize(size.cols - 1);
  fd_write_all(STDOUT_FILENO,
               std::string(term_prepared_bytes(term_prepared::wipe_size_line)) + text);
}

// Acts on what the handlers left while the size line is shown: a new size
// is given to curses, and after it or a continue the line is drawn again.
void serve_wakes() {
  const term_wakes wakes = term_take_wakes();
  if (wakes.resized) term_follow_resize();
  if ((wakes.resized || wakes.taken_back) && term_holding() == term_held::size_line) {
    show_size_line();
  }
}

}  // namespace

term_window_size term_current_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {LINES, COLS};
}

std::string term_size_text(term_window_size size) {
  return std::to_string(size.cols) + " x " + std::to_string(size.rows);
}

void term_follow_resize() {
  const term_window_size size = term_current_size();
  resize_term(size.rows, size.cols);
}

bool term_wait_for_size(const term_codes& codes) {
  if (page_fits(term_current_size())) return true;
  std::string wipe;
  term_append_code(wipe, codes.cr != nullptr ? codes.cr : "\r");
  term_append_code(wipe, codes.el);
  term_prepare(term_prepared::wipe_size_line, wipe);
  term_set_held(term_held::size_line);
  show_size_line();
  for (;;) {
    serve_wakes();
    const term_window_size size = term_current_size();
    if (page_fits(size)) {
      resize_term(size.rows, size.cols);
      term_send_prepared(term_prepared::wipe_size_line);
      term_set_held(term_held::nothing);
      return true;
    }
    const term_input in = term_read_input(true);
    if (in.woken) continue;  // served at the top
    if (in.event.kind == kbd_event_kind::key && in.event.word == kbd_escape) {
      size_at_escape = size;
      term_give_back();
      return false;
    }
  }
}

term_window_size term_size_at_escape() {
  return size_at_escape;
}
