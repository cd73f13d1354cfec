// Private to terminal/: the renderer's planner, free of curses so that it
// is tested without a terminal.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "terminal/term_screen.h"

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
