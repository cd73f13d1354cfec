// The pen's switches: the style codes a change of attributes needs, the
// reset where one must go off, and the character set.
#include "terminal/term_pen_switch.h"

// Settles the style first and the character set second, because a reset in the style step can also
// end line drawing. Nothing is sent here: the result carries the op, its price and the pen that
// would follow, and a pen that already fits costs 0.
term_pen_change term_pen_switch(const term_screen& screen, const term_pen_key& from,
                                const term_style& style, term_set set) {
  const term_prices& prices = screen.prices;
  term_pen_change result;
  result.to = from;
  if (!from.known || from.style != style) {
    term_op& op = result.style;
    op.what = term_op::kind::style;
    const term_style& was = from.style;
    op.reset = !from.known || (was.bold && !style.bold) || (was.underline && !style.underline) ||
               (was.reverse && !style.reverse);
    // After a reset nothing of the old style counts: going from bold to underline takes sgr0, smul
    // and, unless mono, both colours again, even unchanged ones.
    const term_style base = op.reset ? term_style{} : was;
    op.bold = style.bold && !base.bold;
    op.underline = style.underline && !base.underline;
    op.reverse = style.reverse && !base.reverse;
    if (!screen.mono) {
      if (op.reset || base.fg != style.fg) op.fg = style.fg;
      if (op.reset || base.bg != style.bg) op.bg = style.bg;
    }
    result.restyle = true;
    result.cost = (op.reset ? prices.sgr0 : 0) + (op.bold ? prices.bold : 0) +
                  (op.underline ? prices.smul : 0) + (op.reverse ? prices.rev : 0) +
                  (op.fg >= 0 ? term_price_at(prices.setaf, op.fg) : 0) +
                  (op.bg >= 0 ? term_price_at(prices.setab, op.bg) : 0);
    result.to.known = true;
    result.to.style = style;
    if (op.reset && screen.reset_ends_line_drawing) result.to.line_drawing = false;
  }
  // Compared with the set as the reset left it, so line drawing that a reset ended is switched on
  // and paid for again; either never switches.
  const bool wanted =
      set == term_set::either ? result.to.line_drawing : set == term_set::line_drawing;
  if (wanted != result.to.line_drawing) {
    result.switch_set = true;
    result.cost += wanted ? prices.smacs : prices.rmacs;
    result.to.line_drawing = wanted;
  }
  return result;
}
