// The attributes of the text page as the terminal's colours and video
// attributes.
#include "terminal/term_style.h"

#include <array>
#include <cstddef>

namespace {

// The ANSI colour numbers curses and terminfo use: 1 is red, 4 blue, 3 the
// yellow that CGA's brown stands for.
constexpr int ansi_black = 0, ansi_red = 1, ansi_green = 2, ansi_yellow = 3, ansi_blue = 4,
              ansi_magenta = 5, ansi_cyan = 6, ansi_white = 7;
constexpr std::array<int, 8> ansi_of_cga = {ansi_black, ansi_blue,    ansi_green,  ansi_cyan,
                                            ansi_red,   ansi_magenta, ansi_yellow, ansi_white};

}  // namespace

int term_curses_colour(int cga) {
  return ansi_of_cga[static_cast<size_t>(cga & 7)];
}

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
