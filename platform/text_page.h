// The PC's text page as memory: 25 rows of 80 cells, each a character byte
// (code page 437) followed by an attribute byte, row after row.
#pragma once
#include <cassert>

inline constexpr int page_rows = 25;
inline constexpr int page_cols = 80;
inline constexpr int page_bytes = page_rows * page_cols * 2;

// Where cell (row, col) starts: its character byte, the attribute byte next.
constexpr int page_offset(int row, int col) {
  assert(row >= 0 && row < page_rows && col >= 0 && col < page_cols);
  return 160 * row + 2 * col;
}
