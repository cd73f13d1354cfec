// The cursor's routes: each way of moving it that the terminal offers,
// priced, and the cheapest of them.
#include "terminal/term_route.h"

namespace {

// The cheapest way along a row, from a column (the terminal's width: at
// the margin, where only absolute moves count) to another.
term_route across(const term_screen& screen, int from, int to) {
  const term_prices& prices = screen.prices;
  term_route r;
  const bool margin = from >= screen.cols;
  if (!margin && from == to) {
    r.consider(0, {});
    return r;
  }
  using k = term_op::kind;
  if (!margin && to > from) {
    // A price equal to the best so far does not replace it, so on a tie the earlier candidate
    // stays. With cuf1 at 3 bytes and cuf(2) at 4, two columns right cost 6 or 4 and cuf wins.
    r.consider(term_price_times(prices.cuf1, to - from), {{k::cuf1, to - from}});
    r.consider(term_price_at(prices.cuf, to - from), {{k::cuf, to - from}});
  }
  if (!margin && to < from) {
    r.consider(term_price_times(prices.cub1, from - to), {{k::cub1, from - to}});
    r.consider(term_price_at(prices.cub, from - to), {{k::cub, from - to}});
  }
  r.consider(term_price_at(prices.hpa, to), {{k::hpa, to}});
  // Column 0 stands apart because counts are priced from 1: after cr no step forward is left.
  if (to == 0) {
    r.consider(prices.cr, {{k::cr, 1}});
  } else if (margin || to < from) {
    // Back to the start of the row, then forward.
    r.consider(prices.cr + term_price_times(prices.cuf1, to), {{k::cr, 1}, {k::cuf1, to}});
    // cr lands in column 0, so the count forward is the target column itself, whatever from was.
    r.consider(prices.cr + term_price_at(prices.cuf, to), {{k::cr, 1}, {k::cuf, to}});
  }
  return r;
}

// Rows up as well as down; the column is left alone, so the result can be joined to any way along
// the row.
term_route down(const term_prices& prices, int from, int to) {
  term_route r;
  using k = term_op::kind;
  if (from == to) {
    r.consider(0, {});
  } else if (to > from) {
    r.consider(term_price_times(prices.cud1, to - from), {{k::cud1, to - from}});
    r.consider(term_price_at(prices.cud, to - from), {{k::cud, to - from}});
  } else {
    r.consider(term_price_times(prices.cuu1, from - to), {{k::cuu1, from - to}});
    r.consider(term_price_at(prices.cuu, from - to), {{k::cuu, from - to}});
  }
  r.consider(term_price_at(prices.vpa, to), {{k::vpa, to}});
  return r;
}

}  // namespace

term_route term_route_between(const term_screen& screen, int from_row, int from_col, int row,
                              int col) {
  term_route best;
  best.consider(
      term_price_at(screen.prices.cup_row, row) + term_price_at(screen.prices.cup_col, col),
      {{term_op::kind::cup, 0}});
  // A cursor waiting at the margin still has a known row, so across can serve it; one that may
  // have wrapped has neither row nor column to count from.
  const bool lost =
      from_row < 0 || from_col < 0 || (from_col >= screen.cols && !screen.margin_waits);
  if (lost || (from_row == row && from_col == col)) {
    if (!lost) best.consider(0, {});
    return best;
  }
  const term_route along = across(screen, from_col, col);
  const term_route vertical = down(screen.prices, from_row, row);
  // On a tie the single cup stays. A missing code adds term_missing to the sum, so such a way
  // loses to any cup that the terminal has.
  if (along.cost + vertical.cost < best.cost) {
    best.cost = along.cost + vertical.cost;
    // Overwrites the cup leg. At most two legs along and one vertical fill the three places of
    // legs exactly.
    best.count = 0;
    for (int i = 0; i < along.count; ++i)
      best.legs[static_cast<size_t>(best.count++)] = along.legs[static_cast<size_t>(i)];
    for (int i = 0; i < vertical.count; ++i)
      best.legs[static_cast<size_t>(best.count++)] = vertical.legs[static_cast<size_t>(i)];
  }
  return best;
}
