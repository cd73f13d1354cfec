// Private to terminal/: the switch of the pen to a style and a character
// set at the fewest bytes.
#pragma once
#include "terminal/term_screen.h"

// The pen as the plan goes: attributes and colours (unknown until the
// first style switch) and the character set.
struct term_pen_key {
  bool known = false;
  term_style style;
  bool line_drawing = false;
  bool operator==(const term_pen_key&) const = default;
};

// A change of pen: the style op and the character set switch it takes.
struct term_pen_change {
  term_pen_key to;
  bool restyle = false;
  term_op style;
  bool switch_set = false;
  int cost = 0;
};

// The switch from one pen to a style and the set a glyph needs; the
// style op resets first where an attribute must go off.
term_pen_change term_pen_switch(const term_screen& screen, const term_pen_key& from,
                                const term_style& style, term_set set);
