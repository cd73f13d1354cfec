// The yardstick of the screen changes: plain ncurses drawing given screens,
// one after another. Each screen's every cell goes in with mvadd_wch in its
// colours and attributes, then one refresh; a key moves on to the next
// screen, and the key after the last one ends the program.
//
//   curses_replay SCREENS_FILE   (model_screen records, as menu_bench writes them)
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "screen_model.h"

namespace {

std::vector<model_screen> read_screens(const char* path) {
  std::vector<model_screen> screens;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return screens;
  model_screen screen;
  while (std::fread(&screen, sizeof screen, 1, file) == 1) screens.push_back(screen);
  std::fclose(file);
  return screens;
}

// A colour pair for each pair of colours, made when first asked for.
short pair_of(int fg, int bg) {
  static std::map<std::pair<int, int>, short> pairs;
  const auto found = pairs.find({fg, bg});
  if (found != pairs.end()) return found->second;
  const auto pair = static_cast<short>(pairs.size() + 1);
  init_pair(pair, static_cast<short>(fg), static_cast<short>(bg));
  pairs[{fg, bg}] = pair;
  return pair;
}

void draw(const model_screen& screen) {
  for (int row = 0; row < model_rows; ++row) {
    for (int col = 0; col < model_cols; ++col) {
      const model_cell& c = screen.cells[row][col];
      // A blank's foreground is not seen: it takes the page's normal one.
      const int fg = c.glyph == U' ' && !c.style.underline && c.style.fg < 0 ? 7 : c.style.fg;
      attr_t attributes = A_NORMAL;
      if (c.style.bold) attributes |= A_BOLD;
      if (c.style.underline) attributes |= A_UNDERLINE;
      if (c.style.reverse) attributes |= A_REVERSE;
      const short pair = pair_of(fg, c.style.bg);
      const wchar_t text[2] = {static_cast<wchar_t>(c.glyph), L'\0'};
      cchar_t cell;
      setcchar(&cell, text, attributes, pair, nullptr);
      mvadd_wch(row, col, &cell);  // the bottom right cell reports ERR, but is set
    }
  }
  move(screen.row, screen.col);
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: curses_replay SCREENS_FILE\n");
    return 2;
  }
  const std::vector<model_screen> screens = read_screens(argv[1]);
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  // Only where a screen has the terminal's own colours (a plain program
  // would need them then too).
  bool default_colours = false;
  for (const model_screen& screen : screens) {
    for (const auto& row : screen.cells) {
      for (const model_cell& c : row) {
        default_colours = default_colours || c.style.bg < 0 || (c.glyph != U' ' && c.style.fg < 0);
      }
    }
  }
  if (default_colours) use_default_colors();
  for (const model_screen& screen : screens) {
    draw(screen);
    getch();
  }
  endwin();
  return 0;
}
