// The terminal's codes from terminfo: whether it knows the terminal, the
// codes read once the terminal is set up, spelled for the renderer's ops,
// and priced for its plans.
#include "terminal/term_codes.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The code that spells a move, an erase or a switch of character set.
const char* code_of(const term_codes& codes, term_op::kind what) {
  using kind = term_op::kind;
  switch (what) {
    case kind::line_drawing_on:
      return codes.smacs;
    case kind::line_drawing_off:
      return codes.rmacs;
    case kind::hpa:
      return codes.hpa;
    case kind::vpa:
      return codes.vpa;
    case kind::cr:
      return codes.cr;
    case kind::cud1:
      return codes.cud1;
    case kind::cuu1:
      return codes.cuu1;
    case kind::cuf1:
      return codes.cuf1;
    case kind::cub1:
      return codes.cub1;
    case kind::cud:
      return codes.cud;
    case kind::cuu:
      return codes.cuu;
    case kind::cuf:
      return codes.cuf;
    case kind::cub:
      return codes.cub;
    case kind::ech:
      return codes.ech;
    case kind::el:
      return codes.el;
    case kind::clear:
      return codes.clear;
    default:
      return nullptr;
  }
}

// The price of a code: its length, term_missing when the terminal lacks it.
int price_of(const char* text) {
  return text == nullptr ? term_missing : static_cast<int>(term_spelled(text).size());
}

// Prices a code of one parameter for each value of the table from first on.
template <size_t n>
void price_each(std::array<int, n>& prices, const char* code, int first) {
  if (code == nullptr) return;
  for (size_t i = static_cast<size_t>(first); i < n; ++i) {
    prices[i] = price_of(tiparm(code, static_cast<int>(i)));
  }
}

}  // namespace

const char* term_capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1) || text[0] == '\0')
    return nullptr;
  return text;
}

// The entry read to find out is let go again (some 15 KiB): newterm reads
// its own. Given a place for its status, setupterm returns on a type it
// does not know instead of ending the program.
bool term_type_known() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') return false;
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

bool term_type_is_xterm_like() {
  const char* type = std::getenv("TERM");
  const std::string_view name = type != nullptr ? type : "";
  for (std::string_view family : {"xterm", "rxvt", "screen", "tmux", "putty", "gnome", "konsole"}) {
    if (name.starts_with(family)) return true;
  }
  return false;
}

term_codes term_read_codes() {
  term_codes codes;
  codes.cup = term_capability("cup");
  codes.hpa = term_capability("hpa");
  codes.vpa = term_capability("vpa");
  codes.cub1 = term_capability("cub1");
  codes.cuf1 = term_capability("cuf1");
  codes.cud1 = term_capability("cud1");
  codes.cuu1 = term_capability("cuu1");
  codes.cub = term_capability("cub");
  codes.cuf = term_capability("cuf");
  codes.cud = term_capability("cud");
  codes.cuu = term_capability("cuu");
  codes.cr = term_capability("cr");
  codes.sgr0 = term_capability("sgr0");
  codes.bold = term_capability("bold");
  codes.smul = term_capability("smul");
  codes.rev = term_capability("rev");
  codes.setaf = term_capability("setaf");
  codes.setab = term_capability("setab");
  codes.smacs = term_capability("smacs");
  codes.rmacs = term_capability("rmacs");
  codes.ech = term_capability("ech");
  codes.rep = term_capability("rep");
  codes.el = term_capability("el");
  codes.clear = term_capability("clear");
  codes.csr = term_capability("csr");
  codes.rmam = term_capability("rmam");
  codes.smam = term_capability("smam");
  codes.smir = term_capability("smir");
  codes.rmir = term_capability("rmir");
  codes.ich1 = term_capability("ich1");
  codes.ich = term_capability("ich");
  return codes;
}

void term_append_code(std::string& out, const char* code) {
  if (code == nullptr) return;
  for (const char* p = code; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close != nullptr) {
        p = close;
        continue;
      }
    }
    out += *p;
  }
}

void term_append_code(std::string& out, const char* code, int first) {
  if (code != nullptr) term_append_code(out, tiparm(code, first));
}

void term_append_code(std::string& out, const char* code, int first, int second) {
  if (code != nullptr) term_append_code(out, tiparm(code, first, second));
}

std::string term_spelled(const char* code) {
  std::string out;
  term_append_code(out, code);
  return out;
}

std::string term_spell(const term_codes& codes, const std::vector<term_op>& ops) {
  std::string out;
  using kind = term_op::kind;
  for (const term_op& op : ops) {
    switch (op.what) {
      case kind::text:
        out += op.text;
        break;
      case kind::repeat:  // a one-byte glyph
        term_append_code(out, codes.rep, static_cast<unsigned char>(op.text[0]), op.n);
        break;
      case kind::style:
        if (op.reset) term_append_code(out, codes.sgr0);
        if (op.bold) term_append_code(out, codes.bold);
        if (op.underline) term_append_code(out, codes.smul);
        if (op.reverse) term_append_code(out, codes.rev);
        if (op.fg >= 0) term_append_code(out, codes.setaf, op.fg);
        if (op.bg >= 0) term_append_code(out, codes.setab, op.bg);
        break;
      case kind::cup:
        term_append_code(out, codes.cup, op.row, op.col);
        break;
      case kind::hpa:
      case kind::vpa:
      case kind::cud:
      case kind::cuu:
      case kind::cuf:
      case kind::cub:
      case kind::ech:
        term_append_code(out, code_of(codes, op.what), op.n);
        break;
      case kind::cr:  // the steps, sent n times
      case kind::cud1:
      case kind::cuu1:
      case kind::cuf1:
      case kind::cub1:
        for (int i = 0; i < op.n; ++i) term_append_code(out, code_of(codes, op.what));
        break;
      case kind::line_drawing_on:
      case kind::line_drawing_off:
      case kind::el:
      case kind::clear:
        term_append_code(out, code_of(codes, op.what));
        break;
    }
  }
  return out;
}

// The moves and counts are priced for every value a page needs.
term_prices term_read_prices(const term_codes& codes, int colours, bool down_is_newline_only) {
  term_prices p;
  p.cr = price_of(codes.cr);
  p.cud1 = down_is_newline_only ? price_of(codes.cud1) : term_missing;
  p.cuu1 = price_of(codes.cuu1);
  p.cuf1 = price_of(codes.cuf1);
  p.cub1 = price_of(codes.cub1);
  p.el = price_of(codes.el);
  p.clear = price_of(codes.clear);
  p.sgr0 = price_of(codes.sgr0);
  p.bold = price_of(codes.bold);
  p.smul = price_of(codes.smul);
  p.rev = price_of(codes.rev);
  p.smacs = price_of(codes.smacs);
  p.rmacs = price_of(codes.rmacs);
  // cup is priced by halves: a row with column 0, a column beyond column 0.
  const int home = price_of(tiparm(codes.cup, 0, 0));
  for (size_t row = 0; row < p.cup_row.size(); ++row) {
    p.cup_row[row] = price_of(tiparm(codes.cup, static_cast<int>(row), 0));
  }
  for (size_t col = 0; col < p.cup_col.size(); ++col) {
    p.cup_col[col] = price_of(tiparm(codes.cup, 0, static_cast<int>(col))) - home;
  }
  price_each(p.hpa, codes.hpa, 0);
  price_each(p.vpa, codes.vpa, 0);
  price_each(p.cud, codes.cud, 1);
  price_each(p.cuu, codes.cuu, 1);
  price_each(p.cuf, codes.cuf, 1);
  price_each(p.cub, codes.cub, 1);
  price_each(p.ech, codes.ech, 1);
  colours = std::min(colours, 16);
  if (codes.setaf != nullptr && codes.setab != nullptr) {
    for (int colour = 0; colour < colours; ++colour) {
      p.setaf[static_cast<size_t>(colour)] = price_of(tiparm(codes.setaf, colour));
      p.setab[static_cast<size_t>(colour)] = price_of(tiparm(codes.setab, colour));
    }
  }
  // rep of a count below 2 is never worth it (and xterm's repeats 0 as 1).
  if (codes.rep != nullptr) {
    for (size_t count = 2; count < p.rep.size(); ++count) {
      p.rep[count] = price_of(tiparm(codes.rep, 'A', static_cast<int>(count)));
    }
  }
  return p;
}

void term_append_pen_off(std::string& out, const term_codes& codes, const term_pen& pen) {
  term_append_code(out, codes.sgr0);
  if (pen.line_drawing) term_append_code(out, codes.rmacs);
}
