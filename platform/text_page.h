// The PC's text page as memory: 25 rows of 80 cells, each a character byte
// (code page 437) followed by an attribute byte, row after row.
#pragma once

inline constexpr int page_rows = 25;
inline constexpr int page_cols = 80;
inline constexpr int page_bytes = page_rows * page_cols * 2;
