// Private to terminal/: the terms of the renderer: the terminal as it sees
// it (what each code costs there, its size and ways), the pen and cursor
// between two shows, and the codes of output a plan is made of.
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "terminal/page.h"
#include "terminal/term_glyphs.h"
#include "terminal/term_style.h"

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

// More than any plan costs, even one that prices missing codes.
inline constexpr int term_unreachable = 1 << 28;

// The price of a code with a parameter, term_missing outside the table.
template <size_t n>
int term_price_at(const std::array<int, n>& prices, int i) {
  return i >= 0 && static_cast<size_t>(i) < n ? prices[static_cast<size_t>(i)] : term_missing;
}
inline int term_price_times(int price, int times) {
  return price >= term_missing ? term_missing : price * times;
}
