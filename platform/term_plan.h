// Private to platform/: the renderer's planner and the pure parts it uses
// (attribute to colour, the monochrome rules), free of curses so that they
// are tested without a terminal.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How a cell is drawn: curses colour numbers (-1 for none, in monochrome)
// and the video attributes.
struct term_style {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool blank = false;  // nothing visible: drawn as a space
  bool operator==(const term_style&) const = default;
};

// The curses colour number of a CGA colour 0 to 7 (CGA 1 is blue, curses 1 red).
int term_curses_colour(int cga);
// A colour attribute: low nibble foreground, high nibble background; bit 3
// of either is the bright half, colours 8 to 15 when the terminal has 16,
// else bold for the foreground (and nothing for the background).
term_style term_colour_style(uint8_t attribute, int colours);
// A monochrome attribute by the MDA's rules: 00h, 08h, 80h, 88h invisible,
// 70h reverse, foreground 1 on black underlined, bit 3 bright.
term_style term_mono_style(uint8_t attribute);

// The terminal as the renderer sees it.
struct term_screen {
  bool mono = false;
  int colours = 256;
  int rows = 25;  // the terminal's size
  int cols = 80;
  bool erase_in_colour = true;     // clearing keeps the current background (bce)
  bool last_cell_scrolls = false;  // writing the bottom right cell scrolls (am without xenl)
  bool full = false;               // what the terminal shows is unknown: draw it all
  int cursor_row = 0;              // where the hardware cursor is to stand
  int cursor_col = 0;
};

// What the terminal is set to between two shows: the pen (attributes and
// colours) and the cursor; row -1 when the cursor's place is unknown.
struct term_pen {
  bool known = false;
  term_style style;
  int row = -1;
  int col = -1;
};

// One step of output; term.cpp spells each with the terminal's own codes.
struct term_op {
  enum class kind { move, style, text, clear_to_eol, clear_screen };
  kind what = kind::text;
  int row = 0;  // move: to row, col from from_row, from_col (-1 unknown)
  int col = 0;
  int from_row = -1;
  int from_col = -1;
  // style: reset all attributes first, then switch on the ones named and
  // set the colours that are not -1.
  bool reset = false;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  int fg = -1;
  int bg = -1;
  std::string text;  // text, as UTF-8
  bool operator==(const term_op&) const = default;
};

// The output that brings the terminal from shown to page, and the cursor to
// its place: only the changed cells, each attribute switch only where the
// pen must change, blank row ends cleared at once. Updates pen.
std::vector<term_op> term_plan(std::span<const uint8_t> shown, std::span<const uint8_t> page,
                               const term_screen& screen, term_pen& pen);
