// Private to terminal/: how a cell's attribute is drawn, in colour or by
// the monochrome rules; pure, so that it is tested without a terminal.
#pragma once
#include <cstdint>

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
