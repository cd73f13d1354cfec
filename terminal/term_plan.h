// Private to terminal/: the renderer's planner and the pure parts it uses
// (attribute to colour, the monochrome rules), free of curses so that they
// are tested without a terminal.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "terminal/page.h"
#include "terminal/term_glyphs.h"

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

// The price of a code the terminal lacks: more than any plan of a row.
inline constexpr int term_missing = 1 << 16;
// The largest parameter priced: a column or count up to the page's width,
// a row or count up to its height.
inline constexpr int term_priced_cols = page_cols;
inline constexpr int term_priced_rows = page_rows;

// What each code the renderer may send costs on the terminal, in bytes, as
// measured from its terminfo entry (term_missing where it has none). A
// code with a parameter is priced for each value: a row or column from 0,
// a count from 1.
struct term_prices {
  template <size_t n>
  static constexpr std::array<int, n> none() {
    std::array<int, n> prices{};
    prices.fill(term_missing);
    return prices;
  }
  int cr = term_missing;    // to the row's first column
  int cud1 = term_missing;  // one row down, one up, one column right, one left
  int cuu1 = term_missing;
  int cuf1 = term_missing;
  int cub1 = term_missing;
  int el = term_missing;     // erase to the end of the row
  int clear = term_missing;  // erase the screen, cursor to the top left
  int sgr0 = term_missing;   // all attributes off
  int bold = term_missing;
  int smul = term_missing;  // underline
  int rev = term_missing;
  int smacs = term_missing;  // into the line-drawing set, and out of it
  int rmacs = term_missing;
  // cup(row, col) costs cup_row[row] + cup_col[col].
  std::array<int, term_priced_rows + 1> cup_row = none<term_priced_rows + 1>();
  std::array<int, term_priced_cols + 1> cup_col = none<term_priced_cols + 1>();
  std::array<int, term_priced_cols + 1> hpa = none<term_priced_cols + 1>();  // to a column
  std::array<int, term_priced_rows + 1> vpa = none<term_priced_rows + 1>();  // to a row
  std::array<int, term_priced_rows + 1> cud = none<term_priced_rows + 1>();  // rows down, up
  std::array<int, term_priced_rows + 1> cuu = none<term_priced_rows + 1>();
  std::array<int, term_priced_cols + 1> cuf = none<term_priced_cols + 1>();  // columns right, left
  std::array<int, term_priced_cols + 1> cub = none<term_priced_cols + 1>();
  std::array<int, term_priced_cols + 1> ech = none<term_priced_cols + 1>();  // erase cells
  // A character sent as many times as the count says: one byte only, as
  // terminfo gives it (tmux, for one, repeats nothing after a character of
  // several UTF-8 bytes).
  std::array<int, term_priced_cols + 1> rep = none<term_priced_cols + 1>();
  std::array<int, 16> setaf = none<16>();  // foreground, background colour
  std::array<int, 16> setab = none<16>();
};

// The terminal as the renderer sees it.
struct term_screen {
  bool mono = false;
  int colours = 256;
  int rows = 25;  // the terminal's size
  int cols = 80;
  bool erase_keeps_colour = true;  // an erase fills with the current background (bce)
  bool last_cell_scrolls = false;  // writing the bottom right cell scrolls (am without xenl)
  // After the last column is written the cursor waits there (xenl, or no
  // automatic margins): it counts as on its row, its column unknown.
  bool margin_waits = true;
  bool reset_ends_line_drawing = true;  // sgr0 also leaves the line-drawing set
  bool full = false;                    // what the terminal shows is unknown: draw it all
  int cursor_row = 0;                   // where the hardware cursor is to stand
  int cursor_col = 0;
  term_prices prices;
  const term_glyphs* glyphs = nullptr;  // how each character byte is sent
};

// What the terminal is set to between two shows: the pen (attributes,
// colours and character set) and the cursor; row -1 when the cursor's place
// is unknown, col == the terminal's width when it waits at the margin.
struct term_pen {
  bool known = false;
  term_style style;
  bool line_drawing = false;
  int row = -1;
  int col = -1;
};

// One code of output; term_codes spells each in the terminal's own codes.
struct term_op {
  enum class kind {
    text,    // text: the bytes
    repeat,  // text (one glyph) n times
    style,   // reset all attributes first (if reset), switch on those named, set
             // the colours that are not -1
    line_drawing_on,
    line_drawing_off,
    cup,   // row, col
    hpa,   // n: column
    vpa,   // n: row
    cr,    // the codes without a parameter
    cud1,  // ... sent n times
    cuu1,
    cuf1,
    cub1,
    cud,  // n: the count
    cuu,
    cuf,
    cub,
    ech,
    el,
    clear,
  };
  kind what = kind::text;
  int row = 0;
  int col = 0;
  int n = 1;
  bool reset = false;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  int fg = -1;
  int bg = -1;
  std::string text;
  bool operator==(const term_op&) const = default;
};

// The output that brings the terminal from shown to page, and the cursor to
// its place, at the fewest bytes the prices allow: only the cells that look
// different are sent, by text, repeats, erases and the cheapest moves
// between them, the pen switched only where a cell needs it. Updates pen.
std::vector<term_op> term_plan(std::span<const uint8_t> shown, std::span<const uint8_t> page,
                               const term_screen& screen, term_pen& pen);
// The ops that bring the pen to a style in a character set (either: the one
// it is in) at the fewest bytes, as a show switches it; updates pen. For
// what is drawn outside the page, so that the pen stays known.
std::vector<term_op> term_plan_pen(const term_screen& screen, term_pen& pen,
                                   const term_style& style, term_set set);
