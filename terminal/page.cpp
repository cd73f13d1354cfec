// The text page in memory, the hardware cursor, and dumps of both for tests.
#include "terminal/page.h"

#include <array>
#include <cstdio>

namespace {

std::array<uint8_t, page_bytes> cells = [] {
  std::array<uint8_t, page_bytes> blank{};
  for (int i = 0; i < page_bytes; i += 2) {
    blank[i] = ' ';
    blank[i + 1] = 0x07;
  }
  return blank;
}();
int cursor_row = 0;
int cursor_col = 0;

}  // namespace

uint8_t* page_memory() { return cells.data(); }

void page_set_cursor(int row, int col) {
  cursor_row = row;
  cursor_col = col;
}

int page_cursor_row() { return cursor_row; }
int page_cursor_col() { return cursor_col; }

// The cursor is always shown as the terminal's own; its shape is not kept.
void page_set_cursor_shape(int, int) {}

void page_reset() {
  for (int i = 0; i < page_bytes; i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
  page_set_cursor(0, 0);
}

std::string page_dump_text(int top, int left, int bottom, int right) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) out += static_cast<char>(cells[page_offset(row, col)]);
    out += '\n';
  }
  return out;
}

std::string page_dump_attrs(int top, int left, int bottom, int right) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cells[page_offset(row, col) + 1]);
      out += hex;
    }
    out += '\n';
  }
  return out;
}
