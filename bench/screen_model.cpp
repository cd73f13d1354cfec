// The screen model of the benchmarks: an xterm subset (what curses and our
// renderer send on xterm-256color) and the floor of a screen change.
#include "screen_model.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Such a cell shows nothing but its background, so looks_alike and draws may ignore its foreground
// and bold. An underlined space is left out because its line is seen in the foreground colour.
bool plain_blank(const model_cell& c) {
  return c.glyph == U' ' && !c.style.underline;
}
// The background a blank shows: reverse video shows the foreground.
int shown_bg(const model_style& s) {
  // A reversed blank with foreground 4 on background 0 looks the same as a plain one on background
  // 4; both give 4 here.
  return s.reverse ? s.fg : s.bg;
}

// The VT100 line-drawing set, for the letters that have a box line.
char32_t line_drawing(char32_t ch) {
  // Letters without an entry come back unchanged, so text printed while the graphics set is on
  // still lands in its cell.
  switch (ch) {
    case 'j':
      return U'\u2518';
    case 'k':
      return U'\u2510';
    case 'l':
      return U'\u250C';
    case 'm':
      return U'\u2514';
    case 'n':
      return U'\u253C';
    case 'q':
      return U'\u2500';
    case 't':
      return U'\u251C';
    case 'u':
      return U'\u2524';
    case 'v':
      return U'\u2534';
    case 'w':
      return U'\u252C';
    case 'x':
      return U'\u2502';
    default:
      return ch;
  }
}

// Counts decimal digits by dividing: 7 gives 1 and 132 gives 3. It expects n to be zero or more,
// since a minus sign is not counted.
int digits(int n) {
  int count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

}  // namespace

// Equality as a viewer sees it, which is looser than equal styles: two spaces on the same shown
// background match even when their foregrounds or bold differ. Any other glyph needs the whole
// style to match.
bool looks_alike(const model_cell& a, const model_cell& b) {
  if (a.glyph != b.glyph) return false;
  if (plain_blank(a) && plain_blank(b)) return shown_bg(a.style) == shown_bg(b.style);
  return a.style == b.style;
}

// Compares cells only; the cursor positions of the two screens play no part.
bool looks_alike(const model_screen& a, const model_screen& b) {
  for (int row = 0; row < model_rows; ++row) {
    for (int col = 0; col < model_cols; ++col) {
      if (!looks_alike(a.cells[row][col], b.cells[row][col])) return false;
    }
  }
  return true;
}

// --- the terminal ---------------------------------------------------------

void screen_model::feed(std::string_view bytes) {
  // The parser's position is kept in members, so a sequence or a UTF-8 character cut in two by a
  // read goes on in the next call.
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case state::ground:
        // Each continuation byte adds six bits, and the glyph is printed when the last one is in.
        // E2 94 80 goes 0x2, 0x94, 0x2500, one box line. A continuation byte with no lead byte
        // before it matches no branch and is dropped.
        if (utf8_left_ > 0 && (b & 0xC0) == 0x80) {
          utf8_ = utf8_ << 6 | (b & 0x3F);
          if (--utf8_left_ == 0) print(utf8_);
        } else if (b >= 0xF0) {
          utf8_ = b & 0x07, utf8_left_ = 3;
        } else if (b >= 0xE0) {
          utf8_ = b & 0x0F, utf8_left_ = 2;
        } else if (b >= 0xC0) {
          utf8_ = b & 0x1F, utf8_left_ = 1;
        } else if (b == 0x1B) {
          // An ASCII or control byte in the middle of a UTF-8 character abandons it, so later
          // continuation bytes cannot complete it.
          utf8_left_ = 0;
          state_ = state::escape;
        } else if (b < 0x20 || b == 0x7F) {
          utf8_left_ = 0;
          control(byte);
        } else if (b < 0x80) {
          utf8_left_ = 0;
          const bool graphics = shifted_ ? g1_graphics_ : g0_graphics_;
          print(graphics ? line_drawing(b) : b);
        }
        break;
      case state::escape:
        escape(byte);
        break;
      case state::charset:
        (charset_for_ == '(' ? g0_graphics_ : g1_graphics_) = byte == '0';
        state_ = state::ground;
        break;
      case state::csi:
        if (byte >= '0' && byte <= '9') {
          // param_count_ counts the parameter being read, so the first digit opens number one. For
          // "1;31" the semicolon makes the count 2 and clears the second slot, and the digits then
          // build 31 there.
          if (param_count_ == 0) param_count_ = 1;
          int& p = params_[std::min(param_count_, params_.size()) - 1];
          p = p * 10 + (byte - '0');
        } else if (byte == ';') {
          if (param_count_ == 0) param_count_ = 1;
          if (param_count_ < params_.size()) params_[param_count_] = 0;
          ++param_count_;
        } else if (byte == '?' || byte == '>' || byte == '=' || byte == '<') {
          private_ = true;
        } else if (b >= 0x40 && b <= 0x7E) {
          // Semicolons may have carried the count past the array. It is cut back here so that
          // param and sgr read stored slots only.
          param_count_ = std::min(param_count_, params_.size());
          csi(byte, private_);
          state_ = state::ground;
        }
        break;
      case state::string:  // OSC, DCS and the like: up to BEL or ESC backslash
        if (b == 0x07 || (string_escape_ && byte == '\\')) state_ = state::ground;
        // Remembers an ESC for one byte only: a backslash ends the string just when it comes
        // directly after.
        string_escape_ = b == 0x1B;
        break;
    }
  }
}

void screen_model::print(char32_t glyph) {
  model_screen& s = now();
  // A glyph in the last column leaves the cursor there with the wrap pending, and only the next
  // glyph moves to a new line. Without the delay, filling the bottom right cell would scroll the
  // screen.
  if (wrap_pending_) {
    s.col = 0;
    line_feed();
    wrap_pending_ = false;
  }
  s.cells[s.row][s.col] = {glyph, pen_};
  // Kept for the repeat sequence (CSI b). It is the glyph after line-drawing translation, so a
  // repeated 'q' stays a box line even if the character set has changed since.
  last_ = glyph;
  if (s.col == model_cols - 1) {
    wrap_pending_ = true;
  } else {
    ++s.col;
  }
}

void screen_model::line_feed() {
  model_screen& s = now();
  // Scrolling happens only on the bottom margin. A cursor below the region moves down and then
  // stays on the last row. The column is left alone in both cases.
  if (s.row == bottom_) {
    scroll_lines(top_, bottom_, 1);
  } else if (s.row < model_rows - 1) {
    ++s.row;
  }
}

void screen_model::scroll_lines(int top, int bottom, int lines) {
  model_screen& s = now();
  const int height = bottom - top + 1;
  // A count larger than the region clears it whole; the cut keeps the row loops below inside top
  // and bottom.
  if (lines > height) lines = height;
  if (lines < -height) lines = -height;
  // Positive counts move text up. With top 2, bottom 5 and one line, rows 2 to 4 take rows 3 to 5
  // and row 5 is erased. Rows are copied from the top so that each is read before it is
  // overwritten.
  if (lines > 0) {
    for (int row = top; row <= bottom - lines; ++row) s.cells[row] = s.cells[row + lines];
    for (int row = bottom - lines + 1; row <= bottom; ++row) erase(row, 0, model_cols);
  } else if (lines < 0) {
    // Here lines is negative, so row + lines is the row above. The copy starts at the bottom,
    // again to read each row before it is overwritten.
    for (int row = bottom; row >= top - lines; --row) s.cells[row] = s.cells[row + lines];
    for (int row = top; row < top - lines; ++row) erase(row, 0, model_cols);
  }
}

// An erase fills with the pen's background only (xterm's bce).
void screen_model::erase(int row, int from, int to) {
  model_cell blank;
  blank.style.bg = pen_.bg;
  // The column to is exclusive, and both ends are clamped, so callers may pass a count that runs
  // over the margin.
  for (int col = std::max(from, 0); col < std::min(to, model_cols); ++col) {
    now().cells[row][col] = blank;
  }
}

void screen_model::control(char ch) {
  model_screen& s = now();
  switch (ch) {
    case '\r':
      s.col = 0;
      wrap_pending_ = false;
      break;
    case '\n':
    case '\v':
    case '\f':
      line_feed();
      wrap_pending_ = false;
      break;
    case '\b':
      if (s.col > 0) --s.col;
      wrap_pending_ = false;
      break;
    case '\t':
      // Tab stops stand at each eighth column: from column 0 or 7 the cursor goes to 8, from 8 to
      // 16, and never past the last column.
      s.col = std::min(model_cols - 1, (s.col / 8 + 1) * 8);
      break;
    case 0x0E:
      // Shift Out and Shift In choose which of the two character sets feed consults for printable
      // ASCII.
      shifted_ = true;
      break;
    case 0x0F:
      shifted_ = false;
      break;
    default:
      break;
  }
}

void screen_model::escape(char ch) {
  model_screen& s = now();
  // Most escapes are complete with this byte, so ground is the default; the cases that expect more
  // bytes set their own state after it.
  state_ = state::ground;
  switch (ch) {
    case '[':
      state_ = state::csi;
      // The parameters of the previous sequence must go, because digits are added onto whatever
      // the slot holds.
      params_.fill(0);
      param_count_ = 0;
      private_ = false;
      break;
    case '(':
    case ')':
      charset_for_ = ch;
      state_ = state::charset;
      break;
    case ']':
    case 'P':
    case '_':
    case '^':
      state_ = state::string;
      string_escape_ = false;
      break;
    case '7':
      saved_row_ = s.row, saved_col_ = s.col;
      break;
    case '8':
      s.row = saved_row_, s.col = saved_col_;
      wrap_pending_ = false;
      break;
    case 'D':
      line_feed();
      break;
    case 'E':
      s.col = 0;
      line_feed();
      break;
    case 'M':
      // Reverse index, the mirror of line_feed: on the top margin the region scrolls down,
      // elsewhere the cursor goes up until row 0.
      if (s.row == top_) {
        scroll_lines(top_, bottom_, -1);
      } else if (s.row > 0) {
        --s.row;
      }
      break;
    default:  // keypad modes and the rest: nothing on the screen
      break;
  }
}

int screen_model::param(size_t i, int fallback) const {
  // A missing parameter and an explicit 0 both give the fallback, so "\E[H" and "\E[0;0H" both
  // mean row 1, column 1.
  return i < param_count_ && params_[i] != 0 ? params_[i] : fallback;
}

void screen_model::csi(char final, bool is_private) {
  model_screen& s = now();
  const int n = param(0, 1);
  if (is_private) {
    if (final != 'h' && final != 'l') return;
    for (size_t i = 0; i < param_count_; ++i) {
      const int mode = params_[i];
      // Of the private modes only the alternate screen changes what is seen; cursor visibility and
      // the like are passed over.
      if (mode != 1049 && mode != 1047 && mode != 47) continue;
      // The test of alternate_ makes a repeated switch harmless: a second 'h' neither wipes the
      // alternate screen nor overwrites the saved cursor.
      if (final == 'h' && !alternate_) {
        saved_row_ = main_.row, saved_col_ = main_.col;
        alternate_ = true;
        alt_ = model_screen{};
      } else if (final == 'l' && alternate_) {
        alternate_ = false;
        main_.row = saved_row_, main_.col = saved_col_;
      }
    }
    return;
  }
  // Cursor moves and erases cancel a pending wrap. A colour change must not, since it often falls
  // between the last column and the next glyph, and a repeat prints through print, which needs the
  // flag.
  if (final != 'm' && final != 'b') wrap_pending_ = false;
  switch (final) {
    case 'H':
    case 'f':
      s.row = std::clamp(param(0, 1) - 1, 0, model_rows - 1);
      s.col = std::clamp(param(1, 1) - 1, 0, model_cols - 1);
      break;
    case 'G':
    case '`':
      s.col = std::clamp(n - 1, 0, model_cols - 1);
      break;
    case 'd':
      s.row = std::clamp(n - 1, 0, model_rows - 1);
      break;
    case 'A':
      // The margin stops the cursor only when it starts inside or below it. With top_ at 5, ten up
      // from row 8 ends at 5, but from row 3 at 0.
      s.row = std::max(s.row - n, s.row >= top_ ? top_ : 0);
      break;
    case 'B':
      s.row = std::min(s.row + n, s.row <= bottom_ ? bottom_ : model_rows - 1);
      break;
    case 'C':
      s.col = std::min(s.col + n, model_cols - 1);
      break;
    case 'D':
      s.col = std::max(s.col - n, 0);
      break;
    case 'X':
      erase(s.row, s.col, s.col + n);
      break;
    case 'K': {
      const int how = param(0, 0);
      if (how == 0) erase(s.row, s.col, model_cols);
      if (how == 1) erase(s.row, 0, s.col + 1);
      if (how == 2) erase(s.row, 0, model_cols);
      break;
    }
    case 'J': {
      const int how = param(0, 0);
      if (how == 0) {
        erase(s.row, s.col, model_cols);
        for (int row = s.row + 1; row < model_rows; ++row) erase(row, 0, model_cols);
      } else if (how == 1) {
        for (int row = 0; row < s.row; ++row) erase(row, 0, model_cols);
        erase(s.row, 0, s.col + 1);
      } else {
        for (int row = 0; row < model_rows; ++row) erase(row, 0, model_cols);
      }
      break;
    }
    case 'b':
      // A last_ of 0 means that nothing has been printed yet, so there is nothing to repeat. The
      // copies take the current pen and wrap as typed text would.
      for (int i = 0; i < n && last_ != 0; ++i) print(last_);
      break;
    case 'm':
      sgr();
      break;
    case 'r':
      // Rows arrive counted from 1: "\E[5;20r" gives margins 4 and 19, and without parameters the
      // region is the whole screen. The bottom is held at or below the top, so the region has at
      // least one row.
      top_ = std::clamp(param(0, 1) - 1, 0, model_rows - 1);
      bottom_ = std::clamp(param(1, model_rows) - 1, top_, model_rows - 1);
      s.row = s.col = 0;
      break;
    case 'L':
      // Inserting or deleting lines scrolls just the part from the cursor's row to the bottom
      // margin; outside the region it does nothing.
      if (s.row >= top_ && s.row <= bottom_) scroll_lines(s.row, bottom_, -n);
      break;
    case 'M':
      if (s.row >= top_ && s.row <= bottom_) scroll_lines(s.row, bottom_, n);
      break;
    case 'S':
      scroll_lines(top_, bottom_, n);
      break;
    case 'T':
      scroll_lines(top_, bottom_, -n);
      break;
    case '@': {
      auto& cells = s.cells[s.row];
      // Runs from the right so that each cell is read before it is overwritten. Cells pushed past
      // the margin are lost.
      for (int col = model_cols - 1; col >= s.col + n; --col) cells[col] = cells[col - n];
      erase(s.row, s.col, std::min(s.col + n, model_cols));
      break;
    }
    case 'P': {
      auto& cells = s.cells[s.row];
      for (int col = s.col; col < model_cols - n; ++col) cells[col] = cells[col + n];
      // The max matters when n exceeds the cells left: with 80 columns, the cursor at 70 and n of
      // 20, the erase starts at 70 and not at 60.
      erase(s.row, std::max(model_cols - n, s.col), model_cols);
      break;
    }
    default:  // modes, reports, window operations
      break;
  }
}

void screen_model::sgr() {
  // "\E[m" has no parameters but means reset; the slot was cleared to 0 when the sequence began,
  // so counting it is enough.
  if (param_count_ == 0) param_count_ = 1;
  for (size_t i = 0; i < param_count_; ++i) {
    const int p = params_[i];
    if (p == 0) {
      pen_ = model_style{};
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p == 4) {
      pen_.underline = true;
    } else if (p == 24) {
      pen_.underline = false;
    } else if (p == 7) {
      pen_.reverse = true;
    } else if (p == 27) {
      pen_.reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = p - 30;
    } else if (p == 39) {
      pen_.fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen_.bg = p - 40;
    } else if (p == 49) {
      pen_.bg = -1;
    } else if (p >= 90 && p <= 97) {
      pen_.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen_.bg = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < param_count_ && params_[i + 1] == 5) {
      (p == 38 ? pen_.fg : pen_.bg) = params_[i + 2];
      // Steps over the 5 and the colour number. Read as codes of their own, the 4 in "38;5;4"
      // would switch underline on.
      i += 2;
    }
  }
}

// --- the floor ------------------------------------------------------------

namespace {

// Where the floor's output stands: the pen and the cursor (col ==
// model_cols: waiting at the margin).
struct place {
  // While this is false the first cell written must pay for a full reset, since nothing can be
  // assumed of the pen.
  bool pen_known = false;
  model_style pen;
  int row = -1;
  int col = -1;
};

// The cheapest xterm move: \E[r;cH, \E[cG, \E[rd, \r, \n, \b, \E[C, \E[A,
// or a counted move, across and down joined.
int move_cost(const place& at, int row, int col) {
  // Bytes of "\E[r;cH": four fixed characters and the digits, so row 4, column 9 costs 7 as
  // "\E[5;10H". With an unknown position it is the only choice.
  const int cup = 4 + digits(row + 1) + digits(col + 1);
  if (at.row < 0) return cup;
  const bool margin = at.col >= model_cols;
  int across = 3 + digits(col + 1);  // hpa
  if (col == 0) across = 1;          // cr
  if (margin) {
    // At the margin, relative moves are not counted from the waiting column; the way is a carriage
    // return and then moves right, or an absolute column.
    across = std::min(across, 1 + (col == 0 ? 0 : std::min(3 * col, 3 + digits(col))));
  } else if (col > at.col) {
    // From column 10 to 12: "\E[13G" is 5 bytes, two "\E[C" are 6 and "\E[2C" is 4, so 4 wins.
    // Leftwards the same distance costs two backspaces.
    across = std::min({across, 3 * (col - at.col), 3 + digits(col - at.col)});
  } else if (col < at.col) {
    across = std::min({across, at.col - col, 3 + digits(at.col - col),
                       1 + (col == 0 ? 0 : std::min(3 * col, 3 + digits(col)))});
  } else {
    across = 0;
  }
  int down = 3 + digits(row + 1);  // vpa
  if (row > at.row) down = std::min({down, row - at.row, 3 + digits(row - at.row)});
  if (row < at.row) down = std::min({down, 3 * (at.row - row), 3 + digits(at.row - row)});
  if (row == at.row) down = 0;
  return std::min(cup, across + down);
}

int colour_length(int colour, bool background) {
  if (colour < 0) return 2;                    // 39, 49
  if (colour < 8) return 2;                    // 3n, 4n
  if (colour < 16) return background ? 3 : 2;  // 10n, 9n
  // Colour 196 as "38;5;196" is 8 bytes: five fixed and three digits.
  return 5 + digits(colour);                   // 38;5;n
}

// The shortest SGR from the pen to a style.
int switch_cost(const place& at, const model_style& to) {
  if (at.pen_known && at.pen == to) return 0;
  const model_style& was = at.pen;
  const bool reset = !at.pen_known || (was.bold && !to.bold) || (was.underline && !to.underline) ||
                     (was.reverse && !to.reverse);
  std::vector<int> params;
  if (reset) params.push_back(1);
  // After a reset the comparison starts from the default style, so colours that stay the same but
  // are not default are counted again.
  const model_style base = reset ? model_style{} : was;
  if (to.bold && !base.bold) params.push_back(1);
  if (to.underline && !base.underline) params.push_back(1);
  if (to.reverse && !base.reverse) params.push_back(1);
  if (to.fg != base.fg) params.push_back(colour_length(to.fg, false));
  if (to.bg != base.bg) params.push_back(colour_length(to.bg, true));
  // Params holds the length of each parameter. Colours 3 on 4 give two of length 2, and with one
  // semicolon "\E[33;44m" comes to 8.
  int cost = 3 + static_cast<int>(params.size()) - 1;  // \E[ ... m and the semicolons
  for (const int length : params) cost += length;
  return cost;
}

int utf8_length(char32_t glyph) {
  return glyph < 0x80 ? 1 : glyph < 0x800 ? 2 : 3;
}

// Tells whether the pen can write the cell as it stands. For a plain blank the shown background is
// enough, which saves a switch of foreground, but an underlining pen would leave a line.
bool draws(const place& at, const model_cell& c) {
  if (!at.pen_known) return false;
  if (plain_blank(c)) return shown_bg(at.pen) == shown_bg(c.style) && !at.pen.underline;
  return at.pen == c.style;
}

// Writes the listed cells of one row from left to right: a short stretch
// of cells between two of them is written again where that costs less
// than the move over it.
int write_cells(place& at, int row, const std::vector<int>& cols,
                const std::array<model_cell, model_cols>& want) {
  int cost = 0;
  for (const int col : cols) {
    int move = move_cost(at, row, col);
    if (at.row == row && at.col < col) {
      int again = 0;
      for (int c = at.col; c < col && again < move; ++c) {
        // A cell that the pen cannot draw adds the whole price of the move, which ends the loop
        // and makes the move win below.
        again += draws(at, want[c]) ? utf8_length(want[c].glyph) : move;
      }
      move = std::min(move, again);
    }
    cost += move;
    at.row = row;
    const model_cell& c = want[col];
    if (!draws(at, c)) {
      cost += switch_cost(at, c.style);
      at.pen = c.style;
      at.pen_known = true;
    }
    cost += utf8_length(c.glyph);
    // After the last column this equals model_cols, which move_cost takes as waiting at the
    // margin.
    at.col = col + 1;
  }
  return cost;
}

}  // namespace

// Prices the change row by row: each changed row takes its cheapest way, and its final pen and
// cursor are the start for the next. A null pen means the pen is unknown. Cells are compared with
// looks_alike, so invisible differences cost nothing.
int floor_bytes(const model_screen& from, const model_screen& to, const model_style* pen) {
  place at;
  if (pen != nullptr) {
    at.pen_known = true;
    at.pen = *pen;
  }
  at.row = from.row;
  at.col = from.col;
  int total = 0;
  for (int row = 0; row < model_rows; ++row) {
    const auto& want = to.cells[row];
    std::vector<int> changed;
    for (int col = 0; col < model_cols; ++col) {
      if (!looks_alike(from.cells[row][col], want[col])) changed.push_back(col);
    }
    if (changed.empty()) continue;
    // Without an erase.
    place best_at = at;
    int best = write_cells(best_at, row, changed, want);
    // An erase to the end of the row at a blank, then whatever is not
    // blank in its background.
    for (int start = 0; start < model_cols; ++start) {
      // An erase leaves plain blanks, so it can only begin where one is wanted.
      if (!plain_blank(want[start])) continue;
      std::vector<int> before, after;
      for (const int col : changed) {
        if (col < start) before.push_back(col);
      }
      // The erase also wipes cells that had not changed, so everything to its right that is not
      // the same blank must be written, whether in changed or not.
      for (int col = start + 1; col < model_cols; ++col) {
        if (!(plain_blank(want[col]) && shown_bg(want[col].style) == shown_bg(want[start].style))) {
          after.push_back(col);
        }
      }
      place p = at;
      int cost = write_cells(p, row, before, want);
      cost += move_cost(p, row, start);
      p.row = row;
      // The erase does not move the cursor, so the cells after it are reached from start.
      p.col = start;
      // The erase fills with the pen's background, whatever its other parts.
      const int bg = shown_bg(want[start].style);
      if (!p.pen_known || p.pen.bg != bg || p.pen.reverse || p.pen.underline) {
        model_style erase_pen = want[start].style;
        // A reversed blank shows its foreground, but an erase fills with the background, so the
        // colours are swapped: 7 on 0 reversed becomes 0 on 7 without reverse.
        if (erase_pen.reverse) erase_pen = {want[start].style.bg, bg};
        cost += switch_cost(p, erase_pen);
        p.pen = erase_pen;
        p.pen_known = true;
      }
      cost += 3;  // \E[K
      cost += write_cells(p, row, after, want);
      // On a tie the earlier candidate stays, beginning with the way without an erase.
      if (cost < best) {
        best = cost;
        best_at = p;
      }
    }
    total += best;
    at = best_at;
  }
  // The cursor must end where the new screen has it. When no cell changed, this move is the whole
  // cost, and 0 if the cursor stayed too.
  return total + move_cost(at, to.row, to.col);
}
