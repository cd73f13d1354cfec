// Start-up and the main menu loop that both programs share: the screen, the
// two buffers, the help text, and one menu pass after another.
#include "frame/main_menu.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/disk_lock.h"
#include "console/windows.h"
#include "drive/drive.h"
#include "frame/help.h"
#include "frame/roster_grid.h"
#include "keys/kbd.h"
#include "platform/text.h"
#include "process/exec.h"
#include "records/label_file.h"
#include "terminal/term.h"
#include "terminal/term_notice.h"

namespace {

constexpr std::string_view main_tag = "main";

constexpr int16_t entry_count = 5;
// Interior rows of window 0 for entries A to E: 2k + 3.
constexpr std::array<int16_t, entry_count> menu_rows{3, 5, 7, 9, 11};
constexpr int16_t menu_col = 15;
// The blank between the brackets of an entry drawn at menu_col.
constexpr int16_t marker_col = 17;
constexpr int16_t menu_prompt_row = 20;
constexpr const char* entry_letters = "abcde";

// A zeroed buffer for the life of the process; no memory ends the program.
template <typename T>
std::unique_ptr<T> allocate_buffer() {
  std::unique_ptr<T> buffer(new (std::nothrow) T{});
  if (!buffer) fatal(error_no_memory, main_tag);
  return buffer;
}

// Points screen_base at the text page of the current video mode; anything
// but an 80-column text mode ends the program.
void set_screen_base() {
  switch (get_display_mode()) {
    case video_mode_bw80:
    case video_mode_colour80:
      screen_base = video_memory(colour_segment);
      break;
    case video_mode_mono:
      screen_base = video_memory(mono_segment);
      break;
    default:
      fatal_hint(error_video_mode, term_open_failure(frame_program().name));
      fatal(error_video_mode, main_tag);
  }
}

// Draws the full screen of one pass: the three windows and the menu texts.
void draw_menu_screen() {
  // Windows 1 and 9 are made again on every pass; giving their save areas
  // back first keeps any number of passes in the same memory. A window a
  // command left shown is put back here and wiped by the clear below.
  close_window(1, 1);
  close_window(9, 1);
  clear_screen();
  set_cursor(0, 0);
  make_window(0, frame_program().window0_title, 0, 0, 24, 78, 1);
  make_window(1, frame_program().window1_title, 1, 1, 23, 77, 1);
  make_window(9, "", 17, 17, 23, 62, 1);
  show_window(0);
  clear_window(0);
  for (int16_t k = 0; k < entry_count; ++k) {
    window_xy(0, menu_rows[k], menu_col);
    window_puts(0, frame_program().menu_lines[k], attr_normal);
  }
}

}  // namespace

[[noreturn]] void frame_main(const program& served) {
  frame_use(served);
  fatal_program(served.name);
  drive_init();
  describe_disks();
  guard_disk_swaps();
  init_slot_tables();
  set_cursor_shape(0, 0);
  // The terminal is taken here (or found missing), before the mode is asked.
  term_open();
  set_screen_base();
  // Both buffers live until the process ends; exit does not free them.
  std::unique_ptr<help_lines> help_text = allocate_buffer<help_lines>();
  std::unique_ptr<roster_lines> roster = allocate_buffer<roster_lines>();
  // The help file is the first file read: when it is not there, its cause
  // line tells which disk is in the drive, or that the folder is none.
  help_file(*help_text);

  for (;;) {
    draw_menu_screen();
    const std::optional<int16_t> choice = menu_select(menu_prompt_row, *help_text);
    if (!choice) {
      close_window(0, 1);
      clear_screen();
      std::exit(exit_escape);
    }
    // A successful start replaces this program; a failed one falls through
    // to the command, which for entry E only closes window 0. The page says
    // nothing of it; the row below it tells why.
    if (*choice == choice_manage) {
      const std::string cause = exec_cause_text(exec_program("manage.exe"));
      term_notice_done(text_join({"manage.exe did not start: ", cause}));
    }
    window_xy(0, 23, 77);
    frame_program().run_command(*choice, *help_text, *roster);
  }
}

// Moves the marker over the five entries until a letter, Enter or Escape
// picks one; F1 shows the help page over the menu.
std::optional<int16_t> menu_select(int16_t prompt_row, help_lines& help_text) {
  window_xy(0, prompt_row + 1, 0);
  window_puts(0, frame_program().prompt_lines[0], attr_normal);
  window_puts(0, frame_program().prompt_lines[1], attr_normal);

  int16_t current = 0;
  for (;;) {
    window_xy(0, menu_rows[current], marker_col);
    window_puts(0, "X", attr_prompt);
    uint16_t key = window_getche(0);
    window_xy(0, menu_rows[current], marker_col);
    window_puts(0, " ", attr_normal);

    auto ch = kbd_char(key);
    auto scan = kbd_scan(key);
    if (ch != 0) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<uint8_t>(ch - 'A' + 'a');
      int16_t position = char_pos(entry_letters, static_cast<char>(ch));
      if (position > 0) return static_cast<int16_t>(position - 1);
      if (ch == kbd_char(kbd_enter)) return current;
      if (ch == kbd_char(kbd_escape)) return std::nullopt;
      if (ch == kbd_char(kbd_space)) {
        ++current;
      } else if (frame_program().menu_key != nullptr) {
        frame_program().menu_key(key);
      }
    } else if (scan == kbd_scan(kbd_f1)) {
      show_help(help_text);
    } else if (scan == kbd_scan(kbd_up)) {
      --current;
    } else if (scan == kbd_scan(kbd_down)) {
      ++current;
    }
    if (current >= entry_count) current = 0;
    if (current < 0) current = entry_count - 1;
  }
}
