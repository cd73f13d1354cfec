// The pure half of the terminal: attributes as colours or monochrome
// attributes, and the plan of what a show sends for a changed page.
#include "platform/term_plan.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/page.h"
#include "platform/utf8.h"

namespace {

// The ANSI colour numbers curses and terminfo use: 1 is red, 4 blue, 3 the
// yellow that CGA's brown stands for.
constexpr int ansi_black = 0, ansi_red = 1, ansi_green = 2, ansi_yellow = 3, ansi_blue = 4,
              ansi_magenta = 5, ansi_cyan = 6, ansi_white = 7;
constexpr std::array<int, 8> ansi_of_cga = {ansi_black, ansi_blue,    ansi_green,  ansi_cyan,
                                            ansi_red,   ansi_magenta, ansi_yellow, ansi_white};

// The longest stretch of unchanged cells that is written again rather than
// jumped over: three one-byte cells cost less than any cursor move.
constexpr int longest_refill = 3;
// Changed blank cells at a row's end that are cleared at once rather than
// written one by one.
constexpr int fewest_to_clear = 4;

// Builds the plan for one show, keeping track of the pen as it goes.
struct planner {
  const term_screen& screen;
  term_pen& pen;
  std::span<const uint8_t> page;
  std::span<const uint8_t> before;  // what the terminal shows
  std::vector<term_op> ops;

  static size_t at(int row, int col) { return static_cast<size_t>(160 * row + 2 * col); }

  // The look of a cell: its style (never blank: an invisible cell is a
  // plain space) and its glyph.
  term_style style_of(int row, int col) const {
    const uint8_t attribute = page[at(row, col) + 1];
    term_style style =
        screen.mono ? term_mono_style(attribute) : term_colour_style(attribute, screen.colours);
    style.blank = false;
    return style;
  }
  char32_t glyph_of(int row, int col) const {
    const uint8_t attribute = page[at(row, col) + 1];
    if (screen.mono && term_mono_style(attribute).blank) return U' ';
    return cp437_to_unicode(page[at(row, col)]);
  }
  bool changed(int row, int col) const {
    const size_t i = at(row, col);
    return before[i] != page[i] || before[i + 1] != page[i + 1];
  }
  // A cell that a clear to the end of the row draws exactly.
  bool clears_as(int row, int col, const term_style& style) const {
    return glyph_of(row, col) == U' ' && style_of(row, col) == style && !style.underline &&
           !style.reverse;
  }

  void set_style(const term_style& style) {
    if (pen.known && pen.style == style) return;
    term_op op;
    op.what = term_op::kind::style;
    op.reset = !pen.known || (pen.style.bold && !style.bold) ||
               (pen.style.underline && !style.underline) || (pen.style.reverse && !style.reverse);
    const term_style base = op.reset ? term_style{} : pen.style;
    op.bold = style.bold && !base.bold;
    op.underline = style.underline && !base.underline;
    op.reverse = style.reverse && !base.reverse;
    if (!screen.mono) {
      if (op.reset || base.fg != style.fg) op.fg = style.fg;
      if (op.reset || base.bg != style.bg) op.bg = style.bg;
    }
    ops.push_back(op);
    pen.known = true;
    pen.style = style;
  }

  void add_text(char32_t glyph) {
    if (ops.empty() || ops.back().what != term_op::kind::text) ops.push_back({});
    utf8_append(ops.back().text, glyph);
    if (++pen.col >= screen.cols) pen.row = pen.col = -1;  // the cursor waits at the margin
  }

  // Moves the cursor; a short stretch of unchanged cells in the pen's style
  // is written again instead, which costs fewer bytes.
  void move_to(int row, int col) {
    if (pen.row == row && pen.col == col) return;
    if (pen.row == row && pen.col >= 0 && col > pen.col && col - pen.col <= longest_refill) {
      bool refill = true;
      for (int c = pen.col; c < col && refill; ++c) {
        refill = !changed(row, c) && style_of(row, c) == pen.style && glyph_of(row, c) < 0x80;
      }
      if (refill) {
        for (int c = pen.col; c < col; ++c) add_text(glyph_of(row, c));
        return;
      }
    }
    term_op op;
    op.what = term_op::kind::move;
    op.row = row;
    op.col = col;
    op.from_row = pen.row;
    op.from_col = pen.col;
    ops.push_back(op);
    pen.row = row;
    pen.col = col;
  }

  void draw_cell(int row, int col) {
    if (screen.last_cell_scrolls && row == screen.rows - 1 && col == screen.cols - 1) return;
    move_to(row, col);
    set_style(style_of(row, col));
    add_text(glyph_of(row, col));
  }

  void draw_row(int row, int cols) {
    // The blank end of the row: from tail on, every cell clears alike.
    const term_style end_style = style_of(row, cols - 1);
    int tail = cols;
    if (screen.mono || screen.erase_in_colour) {
      while (tail > 0 && clears_as(row, tail - 1, end_style)) --tail;
    }
    int changed_in_tail = 0;
    int first_in_tail = -1;
    for (int col = tail; col < cols; ++col) {
      if (changed(row, col)) {
        ++changed_in_tail;
        if (first_in_tail < 0) first_in_tail = col;
      }
    }
    const bool clear_tail = changed_in_tail >= fewest_to_clear;
    const int draw_until = clear_tail ? tail : cols;
    for (int col = 0; col < draw_until; ++col) {
      if (changed(row, col)) draw_cell(row, col);
    }
    if (clear_tail) {
      move_to(row, first_in_tail);
      set_style(end_style);
      term_op op;
      op.what = term_op::kind::clear_to_eol;
      ops.push_back(op);
    } else {
      for (int col = std::max(tail, draw_until); col < cols; ++col) {
        if (changed(row, col)) draw_cell(row, col);
      }
    }
  }
};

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

// A full show first clears the terminal in the normal attribute where that
// gives the page's own blanks, then draws what differs from a blank page.
std::vector<term_op> term_plan(std::span<const uint8_t> shown, std::span<const uint8_t> page,
                               const term_screen& screen, term_pen& pen) {
  std::array<uint8_t, page_bytes> cleared{};
  planner plan{screen, pen, page, shown, {}};
  if (screen.full) {
    pen = term_pen{};
    const bool clearable = screen.mono || screen.erase_in_colour;
    for (size_t i = 0; i < cleared.size(); i += 2) {
      // Without a clear, a character byte unlike the page's marks every cell.
      cleared[i] = clearable ? ' ' : static_cast<uint8_t>(page[i] ^ 0xFF);
      cleared[i + 1] = 0x07;
    }
    if (clearable) {
      plan.set_style(screen.mono ? term_mono_style(0x07) : term_colour_style(0x07, screen.colours));
      term_op op;
      op.what = term_op::kind::clear_screen;
      plan.ops.push_back(op);
      pen.row = pen.col = 0;
    }
    plan.before = cleared;
  }
  const int rows = std::min(page_rows, screen.rows);
  const int cols = std::min(page_cols, screen.cols);
  for (int row = 0; row < rows; ++row) plan.draw_row(row, cols);
  if (rows > 0 && cols > 0) {
    plan.move_to(std::clamp(screen.cursor_row, 0, rows - 1),
                 std::clamp(screen.cursor_col, 0, cols - 1));
  }
  return plan.ops;
}
