// Private to terminal/: whether terminfo knows the terminal; the terminal's
// codes, read from terminfo once curses has set the terminal up; the
// renderer's ops spelled in them, and what each costs.
#pragma once
#include <string>
#include <vector>

#include "terminal/term_screen.h"

// The codes the renderer, the status row and the size line use; null where
// the terminal lacks one.
struct term_codes {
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
  // For the last cell of the screen where writing it would scroll: the
  // automatic margins off and on again, or an insert that pushes a cell into it.
  const char* rmam = nullptr;
  const char* smam = nullptr;
  const char* smir = nullptr;  // insert mode on, and off
  const char* rmir = nullptr;
  const char* ich1 = nullptr;  // insert one blank, or a count of blanks
  const char* ich = nullptr;
};

// A string capability of the terminal; null when it has none or an empty one.
const char* term_capability(const char* name);
// Whether terminfo knows the terminal type TERM names, before curses takes
// the terminal: newterm says so too, but does not give back what it took
// when it does not.
bool term_type_known();
// Whether TERM names a terminal of the families that take xterm's own codes
// (its title, its paste mode) where their terminfo entries leave them out.
bool term_type_is_xterm_like();
// The codes of the terminal that curses has set up.
term_codes term_read_codes();

// Appends a code without its padding marks ($<...>): the terminals of today
// need none. A null code appends nothing.
void term_append_code(std::string& out, const char* code);
// Appends a code with its one or two parameters filled in.
void term_append_code(std::string& out, const char* code, int first);
void term_append_code(std::string& out, const char* code, int first, int second);
// The bytes of a code without padding; empty for a code the terminal lacks.
std::string term_spelled(const char* code);

// The plan spelled in the terminal's codes.
std::string term_spell(const term_codes& codes, const std::vector<term_op>& ops);
// What the codes cost, for colours colours (up to 16 are priced); cud1 only
// when a line feed goes straight down (down_is_newline_only).
term_prices term_read_prices(const term_codes& codes, int colours, bool down_is_newline_only);
// Turns every attribute off, and the line-drawing set if the pen is in it.
void term_append_pen_off(std::string& out, const term_codes& codes, const term_pen& pen);
