// The plan of what a show sends for a changed page: a cheapest-path search
// over each row, priced by the cursor's routes and the pen's switches.
#include "terminal/term_plan.h"

#include <algorithm>
#include <array>

#include "platform/text_page.h"
#include "terminal/term_pen_switch.h"
#include "terminal/term_route.h"

namespace {

// What the terminal shows of one cell.
struct cell {
  const term_glyph* glyph = nullptr;
  term_style style;
  // A space without underline or reverse: only its background shows, so
  // any pen of that background draws it, and an erase in it does too.
  bool plain_blank = false;
};

bool alike(const cell& a, const cell& b) {
  if (a.glyph->bytes != b.glyph->bytes || a.glyph->set != b.glyph->set) return false;
  if (a.plain_blank || b.plain_blank) {
    return a.plain_blank && b.plain_blank && a.style.bg == b.style.bg;
  }
  return a.style == b.style;
}

// Writing a cell's glyph with this pen shows the cell.
bool draws(const term_pen_key& pen, const cell& c) {
  if (!pen.known) return false;
  if (c.plain_blank) {
    return pen.style.bg == c.style.bg && !pen.style.underline && !pen.style.reverse;
  }
  return pen.style == c.style;
}

// An erase with this pen leaves cells of this background.
bool erases_to(const term_pen_key& pen, int bg) {
  return pen.known && pen.style.bg == bg && !pen.style.underline && !pen.style.reverse;
}

term_op code(term_op::kind what, int n = 1) {
  term_op op;
  op.what = what;
  op.n = n;
  return op;
}
term_op glyphs_op(term_op::kind what, int n, const std::string& bytes) {
  term_op op = code(what, n);
  op.text = bytes;
  return op;
}

// The plan of one show, row by row, each row by a cheapest-path search over
// its columns, from left to right.
//
// The states (the search's nodes) are (column, erase state, pen): the cells
// before the column are done and the cursor stands at it. The erase state
// says what an erase to the end of the row has left from some column on:
// state 0, none (the row shows what the terminal showed); state s > 0,
// blanks in background erase_bg_[s]. A cell is needed where it does not
// already look as the page wants it in that state. The pen is one of the
// row's pens (pens_): the one the row starts with, that one in its other
// character set, and the style of each of the row's cells in either set.
//
// The moves from a node at a column:
//   skip        the cursor on to the next needed cell, by the cheapest move;
//   write       the cell's glyph, after the pen change it needs, if any;
//   repeat      rep: the glyph over a run of alike cells, up to the run's last
//               needed cell or over the whole run (one-byte glyphs only);
//   erase       ech over a run of plain blanks up to its last needed one, then
//               the cursor on to the next needed cell;
//   erase line  el from the cell to the end of the row, in the cell's
//               background: the row goes on in that erase state.
// A move costs the bytes the terminal's prices say (term_prices), pen change
// included. Every move goes right, so one pass over the columns in order
// finds each node's cheapest way in (best_step_); of two ways of one price,
// the one with fewer repeats and erases wins.
//
// A row may end at any node with no needed cell left after it. The price of
// ending there adds the move from there to where the next row's first
// needed cell is (or, after the last row, to the cursor's place), so that a
// row's plan ends near where the next one begins. The cheapest end
// (best_end_) is replayed as ops, back along the steps that led to it.
class planner {
 public:
  planner(const term_screen& screen, term_pen& pen, std::vector<term_op>& ops)
      : screen_(screen), prices_(screen.prices), pen_(pen), ops_(ops) {
    glyphs_ = screen.glyphs;
    if (glyphs_ == nullptr) {  // UTF-8 unless told otherwise
      static const term_glyphs utf8 = term_glyphs_utf8();
      glyphs_ = &utf8;
    }
    cols_ = std::min(page_cols, screen.cols);
    can_erase_ = screen.mono || screen.erase_keeps_colour;
  }

  // Clears the terminal in the normal attribute where an erase gives the
  // page's own blanks; otherwise nothing of what it shows is known.
  void start_afresh() {
    pen_ = term_pen{};
    shown_known_ = false;
    if (!can_erase_ || prices_.clear >= term_missing) return;
    apply(change(pen_now(), normal_style(), term_set::either));
    push(code(term_op::kind::clear));
    pen_.row = pen_.col = 0;
    cleared_ = true;
  }

  // Switches the pen to a style in a character set, as a show would.
  void switch_pen(const term_style& style, term_set set) { apply(change(pen_now(), style, set)); }

  // Plans each row in turn, then the cursor's place. A row's plan is the
  // cheapest way through it that also ends near where the next one begins.
  void plan_page(std::span<const uint8_t> shown, std::span<const uint8_t> page, int cursor_row,
                 int cursor_col) {
    shown_ = shown;
    page_ = page;
    const int rows = std::min(page_rows, screen_.rows);
    std::array<int, page_rows> first_needed{};  // cols_ for a row with nothing to send
    for (int row = 0; row < rows; ++row) {
      load_row(row);
      int col = 0;
      while (col < cols_ && !needed(col, 0)) ++col;
      first_needed[static_cast<size_t>(row)] = col;
    }
    for (int row = 0; row < rows; ++row) {
      if (first_needed[static_cast<size_t>(row)] == cols_) continue;
      next_start_row_ = cursor_row;
      next_start_col_ = cursor_col;
      for (int later = row + 1; later < rows; ++later) {
        if (first_needed[static_cast<size_t>(later)] < cols_) {
          next_start_row_ = later;
          next_start_col_ = first_needed[static_cast<size_t>(later)];
          break;
        }
      }
      load_row(row);
      find_erase_states();
      find_needed();
      find_runs();
      find_pens();
      search();
      if (best_end_.cost < term_unreachable) replay();
    }
    move_to(cursor_row, cursor_col);
  }

 private:
  void load_row(int row) {
    row_ = row;
    for (int col = 0; col < cols_; ++col) {
      wanted_[static_cast<size_t>(col)] = cell_of(page_, row, col);
      if (cleared_) {
        showing_[static_cast<size_t>(col)] = cell_of_blank();
      } else if (shown_known_) {
        showing_[static_cast<size_t>(col)] = cell_of(shown_, row, col);
      }
    }
  }

  // Pens: the one the row starts with and its other set, and each cell's
  // style in either set; erase states: no erase to the end, or one in each
  // of the sixteen backgrounds.
  static constexpr int most_pens = 2 + 2 * page_cols;
  static constexpr int most_erase_states = 17;
  enum class how : uint8_t { entry, skip, write, repeat, erase, erase_line };
  struct step {
    int cost = term_unreachable;
    // Repeats and erases on the way: of two ways of one price, the one
    // with fewer wins, plain text being what every terminal shows alike.
    int tricks = 0;
    int from = -1;  // the node it came from
    how by = how::entry;
    int count = 0;  // of a repeat or an erase: its cells; of an erase line: its state
    bool better_than(const step& other) const {
      return cost < other.cost || (cost == other.cost && tricks < other.tricks);
    }
  };

  // --- cells -----------------------------------------------------------

  term_style style_of(uint8_t attribute) const {
    return screen_.mono ? term_mono_style(attribute)
                        : term_colour_style(attribute, screen_.colours);
  }
  term_style normal_style() const { return style_of(0x07); }

  cell make_cell(uint8_t ch, term_style style) const {
    cell c;
    if (style.blank) ch = ' ';  // invisible: a plain space
    style.blank = false;
    c.glyph = &(*glyphs_)[ch];
    c.style = style;
    c.plain_blank = c.glyph->bytes == " " && !style.underline && !style.reverse;
    return c;
  }
  cell cell_of(std::span<const uint8_t> cells, int row, int col) const {
    const size_t at = static_cast<size_t>(page_offset(row, col));
    return make_cell(cells[at], style_of(cells[at + 1]));
  }
  cell cell_of_blank() const { return make_cell(' ', normal_style()); }

  // The last cell of the screen is never written where that would scroll.
  bool blocked(int col) const {
    return screen_.last_cell_scrolls && row_ == screen_.rows - 1 && col == screen_.cols - 1;
  }

  // State 0: the row as the terminal shows it; state s > 0: erased from
  // some column on in background erase_bg_[s], one state for each
  // background of a plain blank of the row.
  void find_erase_states() {
    erase_states_ = 1;
    if (!can_erase_ || prices_.el >= term_missing) return;
    for (int col = 0; col < cols_; ++col) {
      const cell& c = wanted_[static_cast<size_t>(col)];
      if (!c.plain_blank) continue;
      bool seen = false;
      for (int state = 1; state < erase_states_; ++state)
        seen = seen || erase_bg_[static_cast<size_t>(state)] == c.style.bg;
      if (!seen && erase_states_ < most_erase_states) {
        erase_bg_[static_cast<size_t>(erase_states_++)] = c.style.bg;
      }
    }
  }

  // An erase to the end of the last row would blank a cell that cannot be
  // written again.
  bool erase_spoils(int state) const {
    if (!blocked(screen_.cols - 1) || cols_ != screen_.cols) return false;
    const cell& c = wanted_[static_cast<size_t>(cols_ - 1)];
    return !(c.plain_blank && c.style.bg == erase_bg_[static_cast<size_t>(state)]);
  }

  bool needed(int col, int state) const {
    if (blocked(col)) return false;
    const cell& c = wanted_[static_cast<size_t>(col)];
    if (state > 0) return !(c.plain_blank && c.style.bg == erase_bg_[static_cast<size_t>(state)]);
    return !(cleared_ || shown_known_) || !alike(c, showing_[static_cast<size_t>(col)]);
  }

  // next_needed_[state][col]: the first needed cell at col or after (cols_
  // if none); last_needed_[state][col]: the last needed one before col (-1
  // if none).
  void find_needed() {
    for (int state = 0; state < erase_states_; ++state) {
      auto& next = next_needed_[static_cast<size_t>(state)];
      auto& last = last_needed_[static_cast<size_t>(state)];
      next[static_cast<size_t>(cols_)] = cols_;
      for (int col = cols_ - 1; col >= 0; --col) {
        next[static_cast<size_t>(col)] =
            needed(col, state) ? col : next[static_cast<size_t>(col) + 1];
      }
      last[0] = -1;
      for (int col = 0; col < cols_; ++col) {
        last[static_cast<size_t>(col) + 1] =
            needed(col, state) ? col : last[static_cast<size_t>(col)];
      }
    }
  }

  // alike_run_[col]: how many cells from col on look alike (none blocked);
  // blank_run_[col]: how many plain blanks of col's background follow from col.
  void find_runs() {
    alike_run_[static_cast<size_t>(cols_)] = blank_run_[static_cast<size_t>(cols_)] = 0;
    for (int col = cols_ - 1; col >= 0; --col) {
      const cell& c = wanted_[static_cast<size_t>(col)];
      const bool next_alike = col + 1 < cols_ && alike(c, wanted_[static_cast<size_t>(col) + 1]);
      alike_run_[static_cast<size_t>(col)] =
          blocked(col) ? 0 : 1 + (next_alike ? alike_run_[static_cast<size_t>(col) + 1] : 0);
      blank_run_[static_cast<size_t>(col)] =
          c.plain_blank ? 1 + (next_alike ? blank_run_[static_cast<size_t>(col) + 1] : 0) : 0;
    }
  }

  // --- pens --------------------------------------------------------------

  term_pen_key pen_now() const { return {pen_.known, pen_.style, pen_.line_drawing}; }

  // Every pen the row can come to: the pen it starts with, the style of
  // each of its cells, each in either character set.
  void find_pens() {
    pen_count_ = 0;
    add_pen(pen_now());
    if (pen_.known) add_pen({true, pen_.style, !pen_.line_drawing});
    for (int col = 0; col < cols_; ++col) {
      const term_style& style = wanted_[static_cast<size_t>(col)].style;
      add_pen({true, style, false});
      add_pen({true, style, true});
    }
  }
  void add_pen(const term_pen_key& pen) {
    if (pen_index(pen) < 0 && pen_count_ < most_pens)
      pens_[static_cast<size_t>(pen_count_++)] = pen;
  }
  int pen_index(const term_pen_key& pen) const {
    for (int i = 0; i < pen_count_; ++i) {
      if (pens_[static_cast<size_t>(i)] == pen) return i;
    }
    return -1;
  }

  term_pen_change change(const term_pen_key& from, const term_style& style, term_set set) const {
    return term_pen_switch(screen_, from, style, set);
  }
  // The pen change for writing a cell: the pen stays where it draws it.
  term_pen_change change_to_draw(const term_pen_key& from, const cell& c) const {
    return change(from, draws(from, c) ? from.style : c.style, c.glyph->set);
  }
  // The pen change for erasing in a cell's background.
  term_pen_change change_to_erase(const term_pen_key& from, const cell& c) const {
    return change(from, erases_to(from, c.style.bg) ? from.style : c.style, term_set::either);
  }

  // --- moves -------------------------------------------------------------

  term_route best_move(int from_row, int from_col, int row, int col) const {
    return term_route_between(screen_, from_row, from_col, row, col);
  }

  // --- the search over one row -------------------------------------------

  // A node: the cells before col are done and the cursor stands at col
  // (after an erase, at the erase's start: the move on is in the step), in
  // erase state `state`, with pen number `pen` of pens_.
  int node(int col, int state, int pen) const {
    return (col * erase_states_ + state) * pen_count_ + pen;
  }

  step step_to(int cost, int from, how by, int count) const {
    const bool trick = by == how::repeat || by == how::erase || by == how::erase_line;
    const int tricks =
        (from >= 0 ? best_step_[static_cast<size_t>(from)].tricks : 0) + (trick ? 1 : 0);
    return {cost, tricks, from, by, count};
  }
  // Keeps the step into node `to` when it is the cheapest way in so far.
  void relax(int to, int cost, int from, how by, int count) {
    const step s = step_to(cost, from, by, count);
    if (s.better_than(best_step_[static_cast<size_t>(to)])) best_step_[static_cast<size_t>(to)] = s;
  }
  // The row may end here: from is the node, col where the cursor stays.
  // Its cost counts the move on to where the next row begins.
  void finish(int cost, int from, how by, int count) {
    step s = step_to(cost, from, by, count);
    s.cost += best_move(row_, column_of(from), next_start_row_, next_start_col_).cost;
    if (s.better_than(best_end_)) best_end_ = s;
  }

  // The row is entered, from wherever the cursor stands, at any column up
  // to its first needed cell, with the pen it starts with (pen 0); then
  // each node, column by column, is expanded by the moves it can make.
  void search() {
    best_step_.assign(static_cast<size_t>((cols_ + 1) * erase_states_ * pen_count_), step{});
    best_end_ = step{};
    const int first_needed = next_needed_[0][0];
    for (int col = 0; col <= first_needed; ++col) {
      relax(node(col, 0, 0), best_move(pen_.row, pen_.col, row_, col).cost, -1, how::entry, 0);
    }
    for (int col = 0; col <= cols_; ++col) {
      for (int state = 0; state < erase_states_; ++state) {
        for (int pen = 0; pen < pen_count_; ++pen) {
          const int here = node(col, state, pen);
          const int cost = best_step_[static_cast<size_t>(here)].cost;
          if (cost >= term_unreachable) continue;
          expand(here, col, state, pen, cost);
        }
      }
    }
  }

  // The moves from node `here` (column col, erase state `state`, pen number
  // `pen`), reached at cost: each relaxes the node it leads to, or ends the
  // row where no needed cell is left after it.
  void expand(int here, int col, int state, int pen, int cost) {
    const int next_needed = next_needed_[static_cast<size_t>(state)][static_cast<size_t>(col)];
    if (next_needed == cols_) finish(cost, here, how::skip, 0);
    if (col == cols_) return;
    const cell& wanted = wanted_[static_cast<size_t>(col)];
    const term_pen_key& pen_here = pens_[static_cast<size_t>(pen)];
    // Skip: the cells up to the next needed one stay as they are.
    if (next_needed > col && next_needed < cols_) {
      relax(node(next_needed, state, pen), cost + best_move(row_, col, row_, next_needed).cost,
            here, how::skip, 0);
    }
    // Write the cell, alone or as the start of a repeat.
    if (!blocked(col)) {
      const term_pen_change to_draw = change_to_draw(pen_here, wanted);
      const int draw_pen = pen_index(to_draw.to);
      const int glyph_bytes = static_cast<int>(wanted.glyph->bytes.size());
      if (draw_pen >= 0) {
        relax(node(col + 1, state, draw_pen), cost + to_draw.cost + glyph_bytes, here, how::write,
              1);
        // A repeat: up to the last needed cell of the run, or the whole run.
        const int alike = alike_run_[static_cast<size_t>(col)];
        const int last_needed =
            last_needed_[static_cast<size_t>(state)][static_cast<size_t>(col + alike)];
        if (alike >= 2 && glyph_bytes == 1) {
          for (const int count : {last_needed - col + 1, alike}) {
            if (count < 2) continue;
            const int rep_price = term_price_at(prices_.rep, count);
            if (rep_price >= term_missing) continue;
            // rep was priced with a one-byte character in it.
            relax(node(col + count, state, draw_pen),
                  cost + to_draw.cost + rep_price - 1 + glyph_bytes, here, how::repeat, count);
          }
        }
      }
    }
    // The erases start from a row not erased yet, at a plain blank.
    if (state > 0 || !can_erase_ || !wanted.plain_blank) return;
    const term_pen_change to_erase = change_to_erase(pen_here, wanted);
    const int erase_pen = pen_index(to_erase.to);
    if (erase_pen < 0) return;
    // Erase the run of blanks up to its last needed cell, then move on.
    const int blanks = blank_run_[static_cast<size_t>(col)];
    const int count = last_needed_[0][static_cast<size_t>(col + blanks)] - col + 1;
    const int ech_price = term_price_at(prices_.ech, count);
    if (count >= 1 && ech_price < term_missing) {
      const int resume = next_needed_[0][static_cast<size_t>(col + count)];
      if (resume == cols_) {
        finish(cost + to_erase.cost + ech_price, here, how::erase, count);
      } else {
        relax(node(resume, 0, erase_pen),
              cost + to_erase.cost + ech_price + best_move(row_, col, row_, resume).cost, here,
              how::erase, count);
      }
    }
    // Erase to the end of the row, then draw what the erase does not give.
    int erased = 1;
    while (erased < erase_states_ && erase_bg_[static_cast<size_t>(erased)] != wanted.style.bg) {
      ++erased;
    }
    if (erased < erase_states_ && !erase_spoils(erased)) {
      const int resume = next_needed_[static_cast<size_t>(erased)][static_cast<size_t>(col + 1)];
      if (resume == cols_) {
        finish(cost + to_erase.cost + prices_.el, here, how::erase_line, erased);
      } else {
        relax(node(resume, erased, erase_pen),
              cost + to_erase.cost + prices_.el + best_move(row_, col, row_, resume).cost, here,
              how::erase_line, erased);
      }
    }
  }

  // Sends the cheapest way through the row found by search.
  void replay() {
    std::vector<step> path;
    path.push_back(best_end_);
    for (int at = best_end_.from; at >= 0; at = best_step_[static_cast<size_t>(at)].from) {
      path.push_back(best_step_[static_cast<size_t>(at)]);
    }
    std::reverse(path.begin(), path.end());
    // path[i].from is the node step i leaves; the entry's node is path[1].from.
    for (size_t i = 0; i < path.size(); ++i) {
      const step& taken = path[i];
      const int to_col = i + 1 < path.size() ? column_of(path[i + 1].from) : -1;
      const int at_col = taken.by == how::entry ? -1 : column_of(taken.from);
      switch (taken.by) {
        case how::entry:
          move_to(row_, to_col);
          break;
        case how::skip:
          if (to_col >= 0) move_to(row_, to_col);
          break;
        case how::write:
          draw(wanted_[static_cast<size_t>(at_col)], 1);
          break;
        case how::repeat:
          draw(wanted_[static_cast<size_t>(at_col)], taken.count);
          break;
        case how::erase:
          apply(change_to_erase(pen_now(), wanted_[static_cast<size_t>(at_col)]));
          push(code(term_op::kind::ech, taken.count));
          if (to_col >= 0) move_to(row_, to_col);
          break;
        case how::erase_line:
          apply(change_to_erase(pen_now(), wanted_[static_cast<size_t>(at_col)]));
          push(code(term_op::kind::el));
          if (to_col >= 0) move_to(row_, to_col);
          break;
      }
    }
  }
  int column_of(int node) const { return node / (erase_states_ * pen_count_); }

  // --- output --------------------------------------------------------------

  void push(term_op op) {
    if (op.what == term_op::kind::text && !ops_.empty() &&
        ops_.back().what == term_op::kind::text) {
      ops_.back().text += op.text;
      return;
    }
    ops_.push_back(std::move(op));
  }

  void apply(const term_pen_change& switched) {
    if (switched.restyle) push(switched.style);
    if (switched.switch_set) {
      push(code(switched.to.line_drawing ? term_op::kind::line_drawing_on
                                         : term_op::kind::line_drawing_off));
    }
    pen_.known = switched.to.known;
    pen_.style = switched.to.style;
    pen_.line_drawing = switched.to.line_drawing;
  }

  // Writes a cell's glyph count times from the cursor on.
  void draw(const cell& c, int count) {
    apply(change_to_draw(pen_now(), c));
    if (count == 1) {
      push(glyphs_op(term_op::kind::text, 1, c.glyph->bytes));
    } else {
      push(glyphs_op(term_op::kind::repeat, count, c.glyph->bytes));
    }
    pen_.col += count;
    if (pen_.col >= screen_.cols) {
      pen_.col = screen_.cols;  // waiting at the margin
      if (!screen_.margin_waits) pen_.row = pen_.col = -1;
    }
  }

  void move_to(int row, int col) {
    const term_route moves = best_move(pen_.row, pen_.col, row, col);
    for (int i = 0; i < moves.count; ++i) {
      const term_leg& move = moves.legs[static_cast<size_t>(i)];
      if (move.what == term_op::kind::cup) {
        term_op op = code(move.what);
        op.row = row;
        op.col = col;
        push(op);
      } else {
        push(code(move.what, move.n));
      }
    }
    pen_.row = row;
    pen_.col = col;
  }

  const term_screen& screen_;
  const term_prices& prices_;
  term_pen& pen_;  // the terminal's pen and cursor as the ops so far leave them
  std::vector<term_op>& ops_;
  const term_glyphs* glyphs_ = nullptr;
  int cols_ = 0;            // the columns planned: the page's, cut to the terminal's
  bool can_erase_ = false;  // an erase gives the page's blanks (bce, or monochrome)
  bool cleared_ = false;    // the screen was cleared: every cell shows a normal blank

  std::span<const uint8_t> shown_;
  std::span<const uint8_t> page_;
  bool shown_known_ = true;  // shown_ is what the terminal shows
  int next_start_row_ = 0;   // where the next row begins (or the cursor stands)
  int next_start_col_ = 0;

  // The row being planned.
  int row_ = 0;
  std::array<cell, page_cols> wanted_{};   // its cells as the page wants them
  std::array<cell, page_cols> showing_{};  // and as the terminal shows them
  int erase_states_ = 1;
  std::array<int, most_erase_states> erase_bg_{};  // the background of each erase state
  std::array<std::array<int, page_cols + 1>, most_erase_states> next_needed_{};
  std::array<std::array<int, page_cols + 1>, most_erase_states> last_needed_{};
  std::array<int, page_cols + 1> alike_run_{};
  std::array<int, page_cols + 1> blank_run_{};
  std::array<term_pen_key, most_pens> pens_{};
  int pen_count_ = 0;
  std::vector<step> best_step_;  // by node: the cheapest way in found so far
  step best_end_;                // the cheapest end of the row
};

}  // namespace

std::vector<term_op> term_plan(std::span<const uint8_t> shown, std::span<const uint8_t> page,
                               const term_screen& screen, term_pen& pen) {
  // Room for a full repaint's ops at once (the programs' pages take under
  // 200), so that the list is not copied as it grows: 9 KiB less at the
  // peak of the heap.
  std::vector<term_op> ops;
  ops.reserve(256);
  planner plan(screen, pen, ops);
  if (screen.full) plan.start_afresh();
  const int rows = std::min(page_rows, screen.rows);
  const int cols = std::min(page_cols, screen.cols);
  if (rows > 0 && cols > 0) {
    plan.plan_page(shown, page, std::clamp(screen.cursor_row, 0, rows - 1),
                   std::clamp(screen.cursor_col, 0, cols - 1));
  }
  return ops;
}

std::vector<term_op> term_plan_pen(const term_screen& screen, term_pen& pen,
                                   const term_style& style, term_set set) {
  std::vector<term_op> ops;
  planner plan(screen, pen, ops);
  plan.switch_pen(style, set);
  return ops;
}
