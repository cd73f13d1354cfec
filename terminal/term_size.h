// Private to terminal/: the window's size, and the wait at the start while
// the window is smaller than the page.
#pragma once
#include <string>

#include "terminal/term_codes.h"

struct term_window_size {
  int rows = 0;
  int cols = 0;
};

// The size the terminal reports; curses' idea of it when it reports none.
term_window_size term_current_size();
// "80 x 25": columns by rows.
std::string term_size_text(term_window_size size);
// Gives curses the window's size after a resize.
void term_follow_resize();

// While the window is smaller than the page, shows one line that asks for
// a larger one (drawn again after a resize or a continue), and waits: true
// once the window is large enough; false on Escape, the terminal then given
// back and the size it had kept for term_size_at_escape.
bool term_wait_for_size(const term_codes& codes);
term_window_size term_size_at_escape();
