// The roster grids in window 1 (two columns of 16 slots), the cursor that
// picks a used slot, and listdel's print prompt.
#include "frame/roster_grid.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "frame/program.h"
#include "keys/kbd.h"
#include "records/roster_file.h"

int16_t slot_count = 0;
std::array<int16_t, slot_total> slot_row{};

namespace {

constexpr int16_t grid_window = 1;
constexpr int half = slot_total / 2;  // slots 1 to 16 on the left, 17 to 32 on the right
constexpr int16_t first_slot_row = 2;
constexpr int16_t left_marker_col = 0;
constexpr int16_t marker_width = 3;  // the text stands just after its marker
constexpr int16_t title_row = 0;     // on window 0, over window 1's top frame line
constexpr int16_t title_col = 27;
constexpr int16_t select_prompt_row = 19;
constexpr int16_t print_prompt_row = 20;

constexpr std::string_view blank_marker = "   ";
constexpr std::string_view box_marker = "[ ]";

int16_t marker_col(int index) {
  assert(index >= 0 && index < slot_total);
  return index < half ? left_marker_col : frame_program().grid.right_marker_col;
}

// Shows window 1 with a clear interior, ready for a grid.
void open_grid() {
  show_window(grid_window);
  clear_window(grid_window);
}

// A slot's text as it fits in room columns: the line up to its line end,
// and when that is longer, with fewer of the blanks that fill its name
// field, so that the label and the number after the name show whole
// ("QUINN, RILEY  comp. 47" rather than a cut "comp. 4"). The name itself
// is never cut; a line that still does not fit is cut by the window.
std::string fitted_text(std::string_view text, size_t room) {
  std::string line(text.substr(0, text.find('\n')));
  if (line.size() <= room) return line;
  const size_t field = std::min(line.size(), name_field_size);
  const size_t name_end = line.find_last_not_of(' ', field - 1);
  const size_t blanks_from = name_end == std::string::npos ? 0 : name_end + 1;
  line.erase(blanks_from, std::min(line.size() - room, field - blanks_from));
  return line;
}

// Writes the header and every slot's marker and text, the left column
// first; returns how many slot texts it wrote.
int16_t fill_grid(const roster_lines& roster, std::string_view marker) {
  window_xy(grid_window, 0, 0);
  window_puts(grid_window, frame_program().grid.header, attr_normal);
  int16_t shown = 0;
  for (int k = 0; k < slot_total; ++k) {
    window_xy(grid_window, slot_row[k], marker_col(k));
    window_puts(grid_window, marker, attr_normal);
    std::string_view text = up_to_zero(roster[k + 1]);
    // An empty slot starts with "*"; a slot never filled holds no text.
    if (text.empty() || text.front() == '*') continue;
    const auto col = static_cast<int16_t>(marker_col(k) + marker_width);
    window_xy(grid_window, slot_row[k], col);
    // The right column ends at the window's edge; the left one is covered
    // there by the right column's markers, as it always was.
    if (k >= half) {
      const window& grid = window_table[grid_window];
      const auto room = static_cast<size_t>(grid.right - grid.left - 1 - col);
      // The student's name as typed: its braces and at signs are letters.
      window_puts_typed(grid_window, fitted_text(text, room), attr_normal);
    } else {
      window_puts_typed(grid_window, text, attr_normal);
    }
    ++shown;
  }
  return shown;
}

// Writes listdel's grid title on window 0, over window 1's top frame line.
void draw_grid_title(std::string_view heading, std::string_view suffix, uint8_t attribute) {
  std::string title(heading);
  title += suffix;
  window_xy(0, title_row, title_col);
  window_puts(0, title, attribute);
}

// The first used slot from start upwards, wrapping from the last slot to
// the first; start itself when no slot is used.
int next_used(int start) {
  for (int step = 0; step < slot_count; ++step) {
    int k = (start + step) % slot_count;
    if (slot_used[k]) return k;
  }
  return start;
}

// The first used slot from start downwards, wrapping from the first slot
// to the last; start itself when no slot is used.
int previous_used(int start) {
  for (int step = 0; step < slot_count; ++step) {
    int k = ((start - step) % slot_count + slot_count) % slot_count;
    if (slot_used[k]) return k;
  }
  return start;
}

// Where the cursor goes from current for an extended key.
int move_cursor(int current, uint8_t scan) {
  switch (scan) {
    case kbd_scan(kbd_up):
      return previous_used(current - 1 + slot_count);
    case kbd_scan(kbd_down):
      return next_used((current + 1) % slot_count);
    case kbd_scan(kbd_left):
      return current >= half ? next_used(current - half) : current;
    case kbd_scan(kbd_right):
      return current < half ? next_used(current + half) : current;
    default:
      return current;
  }
}

}  // namespace

void init_slot_tables() {
  slot_count = slot_total;
  for (int k = 0; k < slot_total; ++k) {
    slot_row[k] = static_cast<int16_t>(first_slot_row + k % half);
  }
  slot_used.fill(0);
}

void show_list_grid(const roster_lines& roster, std::string_view suffix) {
  open_grid();
  draw_grid_title(" List/Print", suffix, attr_normal);
  fill_grid(roster, blank_marker);
}

// Draws the Delete grid and returns how many students it shows.
int16_t show_delete_grid(const roster_lines& roster, std::string_view suffix) {
  open_grid();
  draw_grid_title(" D E L E T E", suffix, attr_warning);
  return fill_grid(roster, box_marker);
}

void show_names_grid(const roster_lines& roster) {
  open_grid();
  fill_grid(roster, box_marker);
}

// Moves a cursor over the used slots with the arrow keys until Enter picks
// one or Escape gives up.
std::optional<int16_t> select_name(uint16_t own_key) {
  window_xy(grid_window, select_prompt_row, 0);
  window_puts(grid_window, frame_program().prompt_lines[2], attr_normal);
  window_puts(grid_window, frame_program().prompt_lines[3], attr_normal);
  for (int k = 0; k < slot_total; ++k) {
    if (slot_used[k]) continue;
    window_xy(grid_window, slot_row[k], marker_col(k));
    window_puts(grid_window, blank_marker, attr_normal);
  }

  int current = next_used(0);
  for (;;) {
    int16_t row = slot_row[current];
    int16_t col = static_cast<int16_t>(marker_col(current) + 1);
    window_xy(grid_window, row, col);
    window_puts(grid_window, "X", attr_prompt);
    uint16_t key = window_getche(0);
    window_xy(grid_window, row, col);
    window_puts(grid_window, " ", attr_normal);

    auto ch = kbd_char(key);
    if (ch == kbd_char(kbd_enter)) return static_cast<int16_t>(current);
    if (ch == kbd_char(kbd_escape)) return std::nullopt;
    if (ch != 0 && ch == kbd_char(own_key)) return select_own_key;
    if (ch == 0) current = move_cursor(current, kbd_scan(key));
  }
}

print_answer print_prompt() {
  window_xy(grid_window, print_prompt_row, 0);
  window_puts(grid_window, frame_program().prompt_lines[4], attr_normal);
  for (;;) {
    uint16_t key = window_getche(0);
    if (kbd_char(key) == kbd_char(kbd_escape)) return print_answer::escape;
    if (kbd_scan(key) == kbd_scan(kbd_f9)) return print_answer::print;
  }
}
