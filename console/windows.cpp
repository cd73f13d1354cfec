// Numbered text windows written straight into the text page: frames, titles,
// saved backgrounds, clipped output with in-band highlights, and key reads.
#include "console/windows.h"

#include <cassert>
#include <cstdlib>
#include <new>

#include "console/console.h"
#include "keys/kbd.h"
#include "platform/text_page.h"
#include "terminal/page.h"

std::array<window, window_count> window_table{};
int16_t highlight_mode = 0;

namespace {

constexpr std::string_view make_window_tag = "MAKE_WINDOW";
constexpr std::string_view show_window_tag = "SHOW_WINDOW";
constexpr std::string_view save_under_tag = "SAVE_UNDER";
constexpr std::string_view restore_under_tag = "RESTORE_UNDER";
constexpr std::string_view close_window_tag = "CLOSE_WINDOW";
constexpr std::string_view clear_window_tag = "CLEAR_WINDOW";
constexpr std::string_view draw_frame_tag = "DRAW_FRAME";
constexpr std::string_view draw_title_tag = "DRAW_TITLE";
constexpr std::string_view window_xy_tag = "WINDOW_XY";
constexpr std::string_view window_putchar_tag = "WINDOW_PUTCHAR";
constexpr std::string_view window_puts_tag = "WINDOW_PUTS";
constexpr std::string_view window_puts_typed_tag = "WINDOW_PUTS_TYPED";
constexpr std::string_view window_getche_tag = "WINDOW_GETCHE";
constexpr std::string_view window_getchx_tag = "WINDOW_GETCHX";
constexpr std::string_view window_gets_tag = "WINDOW_GETS";
constexpr std::string_view window_clreol_tag = "WINDOW_CLREOL";
constexpr std::string_view window_fill_eol_tag = "WINDOW_FILL_EOL";

constexpr char highlight_reverse_on = '{';
constexpr char highlight_off = '}';
constexpr char highlight_yellow_on = '@';

constexpr uint8_t frame_vertical = 0xB3;
constexpr uint8_t frame_horizontal = 0xC4;
constexpr uint8_t frame_top_left = 0xDA;
constexpr uint8_t frame_top_right = 0xBF;
constexpr uint8_t frame_bottom_left = 0xC0;
constexpr uint8_t frame_bottom_right = 0xD9;

// window_gets ends the process on Escape with status -77, of which the shell
// sees the low byte: 179.
constexpr int exit_gets_escape = 179;

// The window record of a number; a number outside the table ends the
// program as make_window does for one above 9.
window& window_at(int16_t number, std::string_view tag) {
  if (number < 0 || number >= window_count) fatal(error_too_many_windows, tag);
  return window_table[static_cast<size_t>(number)];
}

// A window that is not shown cannot take output or read keys.
window& active_window(int16_t number, std::string_view tag) {
  window& w = window_at(number, tag);
  if (w.active == 0) fatal(error_not_active, tag);
  return w;
}

// The cell's two bytes, or nullptr for a position past the end of the page:
// a position past column 79 runs on into the next row, as in video memory.
uint8_t* cell(int row, int col) {
  const int index = page_cols * row + col;
  if (index < 0 || index >= page_rows * page_cols) return nullptr;
  return screen_base + page_offset(index / page_cols, index % page_cols);
}

void write_cell(int row, int col, uint8_t ch, uint8_t attribute) {
  if (uint8_t* at = cell(row, col)) {
    at[0] = ch;
    at[1] = attribute;
  }
}

// A zero-filled save buffer of the window's size, or nullptr when there is no memory.
std::unique_ptr<uint8_t[]> new_save_buffer(const window& w) {
  return std::unique_ptr<uint8_t[]>(new (
      std::nothrow) uint8_t[static_cast<size_t>(save_size(w.top, w.left, w.bottom, w.right))]());
}

// The echo of window_getchx: Backspace rubs out the cell before the cursor,
// other characters are written while they land in the interior.
void echo_key(int16_t number, window& w, uint8_t ch) {
  if (ch == kbd_char(kbd_backspace)) {
    if (w.col > 0) --w.col;
    window_xy(number, w.row, w.col);
    write_cell(w.top + w.row + 1, w.left + w.col + 1, ' ', attr_normal);
  } else if (ch != kbd_char(kbd_enter) && w.left + w.col < w.right - 1) {
    write_cell(w.top + w.row + 1, w.left + w.col + 1, ch, attr_normal);
    ++w.col;
  }
}

// The common read of window_getche and window_getchx: the key is awaited at
// the window's cursor, and a cursor left below the interior comes back up a row.
uint16_t read_window_key(int16_t number, std::string_view tag, bool echo) {
  window& w = active_window(number, tag);
  window_xy(number, w.row, w.col);
  const uint16_t key = get_key(0);
  const uint8_t ch = kbd_char(key);
  if (ch == 0) return key;
  if (echo) echo_key(number, w, ch);
  if (w.row < 0) w.row = 0;
  if (w.top + w.row > w.bottom - 2) --w.row;
  window_xy(number, w.row, w.col);
  return key;
}

// Writes blanks in the attribute from the cursor to the last interior column of its row.
void fill_to_eol(int16_t number, std::string_view tag, uint8_t attribute) {
  window& w = window_at(number, tag);
  const int width = w.right - w.left - 1;
  for (int col = w.col; col < width; ++col) window_putchar(number, ' ', attribute);
}

// Draws one character at the window's cursor in the attribute the
// highlight mode gives it: output past the interior is dropped, a line
// feed starts the next row, and nothing wraps or scrolls.
void draw_at_cursor(int16_t number, window& w, char ch, uint8_t attribute) {
  if (highlight_mode == 1) attribute = attr_reverse;
  if (highlight_mode == 2) attribute = attr_yellow;
  const int row = w.top + w.row + 1;
  const int col = w.left + w.col + 1;
  if (col >= w.right || row >= w.bottom) return;
  if (ch == '\n') {
    ++w.row;
    w.col = 0;
  } else {
    write_cell(row, col, static_cast<uint8_t>(ch), attribute);
    ++w.col;
  }
  window_xy(number, w.row, w.col);
}

}  // namespace

int save_size(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  return 2 * (bottom - top + 1) * (right - left + 1);
}

// Checks the window's number (error 1), then its top-left corner (error 2),
// then its bottom-right one (error 3), and fills the record; draws nothing.
void make_window(int16_t number, std::string_view title, int16_t top, int16_t left, int16_t bottom,
                 int16_t right, int16_t framed) {
  window& w = window_at(number, make_window_tag);
  if (top > 24 || top < 0 || left > 78 || left < 0) fatal(error_range, make_window_tag);
  if (bottom > 24 || right > 79) fatal(error_wont_fit, make_window_tag);
  // The rest is the callers' to get right: a rectangle, its corners in order.
  assert(bottom > top && right > left);
  w.top = top;
  w.bottom = bottom;
  w.left = left;
  w.right = right;
  // A window made again gives its old buffer back instead of losing it.
  w.save_buf = new_save_buffer(w);
  if (!w.save_buf) fatal(error_no_memory, make_window_tag);
  w.title = title;
  w.framed = framed;
  w.active = 0;
  w.row = 0;
  w.col = 0;
}

// Saves the screen under a hidden window, then draws its frame and title and
// puts the hardware cursor at the window's cursor.
void show_window(int16_t number) {
  window& w = window_at(number, show_window_tag);
  if (w.active == 0) {
    if (!w.save_buf) {
      w.save_buf = new_save_buffer(w);
      if (!w.save_buf) fatal(error_no_memory, show_window_tag);
    }
    save_under(number);
    w.active = 1;
  }
  if (w.framed == 1) draw_frame(number);
  draw_title(number);
  set_cursor(static_cast<int16_t>(w.top + w.row + 1), static_cast<int16_t>(w.left + w.col + 1));
}

// Copies the rectangle column by column into the save buffer and blanks the
// characters, leaving their attributes.
void save_under(int16_t number) {
  window& w = window_at(number, save_under_tag);
  uint8_t* saved = w.save_buf.get();
  if (saved == nullptr) return;
  for (int col = w.left; col <= w.right; ++col) {
    for (int row = w.top; row <= w.bottom; ++row) {
      uint8_t* at = cell(row, col);
      *saved++ = at[0];
      *saved++ = at[1];
      at[0] = ' ';
    }
  }
}

// Writes the saved rectangle back in the same order and marks the window hidden.
void restore_under(int16_t number) {
  window& w = window_at(number, restore_under_tag);
  if (const uint8_t* saved = w.save_buf.get()) {
    for (int col = w.left; col <= w.right; ++col) {
      for (int row = w.top; row <= w.bottom; ++row) {
        uint8_t* at = cell(row, col);
        at[0] = *saved++;
        at[1] = *saved++;
      }
    }
  }
  w.active = 0;
}

void close_window(int16_t number, int16_t release) {
  window& w = window_at(number, close_window_tag);
  w.row = 0;
  w.col = 0;
  if (w.active == 1) restore_under(number);
  if (release == 1) w.save_buf.reset();
}

void clear_window(int16_t number) {
  window& w = window_at(number, clear_window_tag);
  for (int row = w.top + 1; row <= w.bottom - 1; ++row) {
    for (int col = w.left + 1; col <= w.right - 1; ++col) write_cell(row, col, ' ', attr_normal);
  }
  w.row = 0;
  w.col = 0;
}

// A single-line box: sides first, then top and bottom lines, then the corners.
void draw_frame(int16_t number) {
  const window& w = window_at(number, draw_frame_tag);
  for (int row = w.top + 1; row <= w.bottom - 1; ++row) {
    write_cell(row, w.left, frame_vertical, attr_normal);
    write_cell(row, w.right, frame_vertical, attr_normal);
  }
  for (int col = w.left + 1; col <= w.right - 1; ++col) {
    write_cell(w.top, col, frame_horizontal, attr_normal);
    write_cell(w.bottom, col, frame_horizontal, attr_normal);
  }
  write_cell(w.top, w.left, frame_top_left, attr_normal);
  write_cell(w.top, w.right, frame_top_right, attr_normal);
  write_cell(w.bottom, w.left, frame_bottom_left, attr_normal);
  write_cell(w.bottom, w.right, frame_bottom_right, attr_normal);
}

// Centres the title on the top line; a title too long to start inside the
// window is not drawn at all.
void draw_title(int16_t number) {
  const window& w = window_at(number, draw_title_tag);
  const std::string_view title = up_to_zero(w.title);
  if (title.empty()) return;
  const int x = (w.right - w.left - static_cast<int>(title.size())) / 2;
  if (x >= 0) put_string_at(w.top, static_cast<int16_t>(w.left + x), title, attr_normal);
}

void put_string_at(int16_t row, int16_t col, std::string_view text, uint8_t attribute) {
  int at = col;
  for (char ch : up_to_zero(text)) write_cell(row, at++, static_cast<uint8_t>(ch), attribute);
}

void put_char_at(int16_t row, int16_t col, char ch, uint8_t attribute) {
  write_cell(row, col, static_cast<uint8_t>(ch), attribute);
}

// Stores the window's cursor and moves the hardware cursor there; positions
// past the interior are accepted, output there is dropped.
int16_t window_xy(int16_t number, int16_t row, int16_t col) {
  window& w = window_at(number, window_xy_tag);
  if (row < 0 || w.top >= w.bottom - 1) fatal(error_range, window_xy_tag);
  if (col < 0 || w.left >= w.right - 1) fatal(error_range, window_xy_tag);
  w.row = row;
  w.col = col;
  set_cursor(static_cast<int16_t>(w.top + row + 1), static_cast<int16_t>(w.left + col + 1));
  return 1;
}

// Writes one character at the window's cursor; the three highlight
// characters only switch the mode, for all windows.
int16_t window_putchar(int16_t number, char ch, uint8_t attribute) {
  window& w = active_window(number, window_putchar_tag);
  if (ch == highlight_reverse_on) {
    highlight_mode = 1;
  } else if (ch == highlight_off) {
    highlight_mode = 0;
  } else if (ch == highlight_yellow_on) {
    highlight_mode = 2;
  } else {
    draw_at_cursor(number, w, ch, attribute);
  }
  return 1;
}

void window_puts(int16_t number, std::string_view text, uint8_t attribute) {
  active_window(number, window_puts_tag);
  for (char ch : up_to_zero(text)) window_putchar(number, ch, attribute);
}

// Text from a disk is never markup: its braces and at signs are letters.
void window_puts_typed(int16_t number, std::string_view text, uint8_t attribute) {
  window& w = active_window(number, window_puts_typed_tag);
  for (char ch : up_to_zero(text)) draw_at_cursor(number, w, ch, attribute);
}

uint16_t window_getche(int16_t number) {
  return read_window_key(number, window_getche_tag, false);
}

uint16_t window_getchx(int16_t number) {
  return read_window_key(number, window_getchx_tag, true);
}

// Reads a line with echo; the text is cut to what the buffer holds, its zero included.
int16_t window_gets(int16_t number, std::span<char> buffer) {
  window_at(number, window_gets_tag);
  size_t length = 0;
  for (;;) {
    const uint8_t ch = kbd_char(window_getchx(number));
    if (ch == kbd_char(kbd_backspace)) {
      if (length > 0) --length;
    } else if (ch == kbd_char(kbd_enter)) {
      if (!buffer.empty()) buffer[length] = '\0';
      return 13;
    } else if (ch == kbd_char(kbd_escape)) {
      std::exit(exit_gets_escape);
    } else if (length + 1 < buffer.size()) {
      buffer[length++] = static_cast<char>(ch);
    }
  }
}

// Blanks the rest of the cursor's row through window_putchar, so a highlight
// in force applies, and puts the cursor back.
void window_clreol(int16_t number) {
  const window& w = window_at(number, window_clreol_tag);
  const int16_t row = w.row;
  const int16_t col = w.col;
  fill_to_eol(number, window_clreol_tag, attr_normal);
  window_xy(number, row, col);
}

void window_fill_eol(int16_t number, uint8_t attribute) {
  fill_to_eol(number, window_fill_eol_tag, attribute);
}

// Reads keys through window 0 until Space (returned) or Escape (the process
// ends at once, the screen left as it is); every other key is ignored.
uint16_t continue_or_exit() {
  for (;;) {
    const uint8_t ch = kbd_char(window_getche(frame_window));
    if (ch == kbd_char(kbd_space)) return kbd_char(kbd_space);
    if (ch == kbd_char(kbd_escape)) std::exit(exit_escape);
  }
}

void put_message_lines(std::initializer_list<message_line> lines) {
  clear_window(message_window);
  [[maybe_unused]] const window& w = window_table[message_window];
  for (const message_line& line : lines) {
    // Each line starts inside the window, where it can be seen.
    assert(line.row >= 0 && line.row < w.bottom - w.top - 1);
    assert(line.col >= 0 && line.col < w.right - w.left - 1);
    window_xy(message_window, line.row, line.col);
    if (line.typed) {
      window_puts_typed(message_window, line.text, line.attribute);
    } else {
      window_puts(message_window, line.text, line.attribute);
    }
  }
}

void show_message_lines(std::initializer_list<message_line> lines) {
  put_message_lines(lines);
  continue_or_exit();
}

void show_message(std::string_view text, uint8_t attribute) {
  show_message_lines({{0, 4, text, attribute}, {3, 4, continue_prompt_text, attr_normal}});
}
