// The help page: the program's help file is read once into help_text, and
// the page range named by its control line is shown in window 4 on F1.
#include "frame/help.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/windows.h"
#include "drive/drive.h"
#include "keys/kbd.h"
#include "records/file_fault.h"

namespace {

constexpr std::string_view help_tag = "HELP_FILE";
constexpr int16_t help_window = 4;
constexpr int first_loaded_line = 1;  // slot 0 is never filled
constexpr int last_loadable_line = 74;
constexpr int last_number_pos = 27;  // where the control line's second number starts

// How many lines help_file put into help_text (0 to 74). The page shows
// only these, so a range reaching past a short file shows no stale slots.
int loaded_lines = 0;

bool is_blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Reads a decimal number as atoi does: leading blanks, an optional sign,
// digits up to the first non-digit; no number reads as 0. Large values
// saturate instead of overflowing.
long read_decimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr long limit = 1'000'000'000;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(limit, value * 10 + (text[i] - '0'));
  }
  return negative ? -value : value;
}

}  // namespace

// Loads lines 1 to 74 of the help file into their slots; a missing file or
// a read error ends the program.
void help_file(help_lines& help_text) {
  const std::string_view file_name = frame_program().help_file;
  drive_handle file = drive_open_read(file_name);
  if (!file) fatal_file(file_fault::not_opened, help_tag, file_name);
  loaded_lines = 0;
  for (int n = first_loaded_line; n <= last_loadable_line; ++n) {
    // A slot of 75 bytes takes at most 74 characters and the zero; the rest
    // of a longer line goes on in the next slot.
    drive_read result = drive_read_line(*file, std::span<char>(help_text[n]));
    if (result == drive_read::end) return;
    if (result == drive_read::fault) fatal_file(file_fault::not_read, help_tag, file_name);
    loaded_lines = n;
  }
}

// Shows lines first to last of the control line in window 4, clipped to its
// 20 rows of 73 characters. Lines outside those loaded are skipped; with no
// lines loaded at all the page is the empty frame.
void draw_help_page(const help_lines& help_text) {
  make_window(help_window, "", 2, 2, 23, 76, 1);
  std::string_view control = up_to_zero(help_text[first_loaded_line]);
  long first = read_decimal(control);
  long last = control.size() > last_number_pos ? read_decimal(control.substr(last_number_pos)) : 0;
  first = std::max<long>(first, first_loaded_line);
  last = std::min<long>(last, loaded_lines);

  show_window(help_window);
  clear_window(help_window);
  window_xy(help_window, 0, 0);
  for (long n = first; n <= last; ++n) {
    window_puts(help_window, up_to_zero(help_text[n]), attr_normal);
  }
}

// Shows the help page over the screen until Space, then puts back what was
// under it and gives the window's save area up.
void show_help(help_lines& help_text) {
  draw_help_page(help_text);
  while (kbd_char(window_getche(0)) != kbd_char(kbd_space)) {
  }
  close_window(help_window, 1);
}
