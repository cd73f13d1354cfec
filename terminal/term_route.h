// Private to terminal/: the cheapest cursor move between two places of the
// screen at the terminal's prices.
#pragma once
#include <array>
#include <initializer_list>

#include "terminal/term_screen.h"

// One code of a cursor move, sent n times for the steps (cr, cud1, ...).
struct term_leg {
  term_op::kind what = term_op::kind::cr;
  int n = 0;
};
struct term_route {
  int cost = term_unreachable;
  std::array<term_leg, 3> legs{};
  int count = 0;
  void consider(int price, std::initializer_list<term_leg> via) {
    if (price >= cost) return;
    cost = price;
    count = 0;
    for (const term_leg& l : via) legs[static_cast<size_t>(count++)] = l;
  }
};

// The cheapest move between two places: the absolute address, or a way
// along the row joined to one up or down. A cursor whose place is unknown
// (or that has wrapped past the margin) takes the address.
term_route term_route_between(const term_screen& screen, int from_row, int from_col, int row,
                              int col);
