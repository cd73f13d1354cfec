// The yardstick: an ncurses program that draws one full 80 x 25 screen
// (a frame and a line of text), waits for a key and exits.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  noecho();
  raw();
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      bool edge_row = row == 0 || row == 24;
      bool edge_col = col == 0 || col == 79;
      chtype ch = edge_row && edge_col ? ACS_ULCORNER : edge_row ? ACS_HLINE : edge_col ? ACS_VLINE : ' ';
      mvaddch(row, col, ch);
    }
  }
  mvaddstr(3, 16, " [ ]A. a line of text in the middle of the screen");
  mvaddstr(22, 1, " <ESC> EXIT :  <F1> HELP");
  refresh();
  getch();
  endwin();
  return 0;
}
