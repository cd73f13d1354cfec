// Fuzzes loading and showing the help page: each slot holds its piece of the
// file as a plain model splits it (74 characters at most, a longer line going
// on in the next slot), slots past the file stay untouched, the page writes
// only inside window 4's interior, and it closes on Space leaving the
// screen as it was.
#include <algorithm>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/windows.h"
#include "frame/help.h"
#include "fuzz/fuzz_drive.h"
#include "keys/kbd.h"
#include "terminal/page.h"
#include "terminal/term_keys.h"

namespace {

const program fuzz_program{.window0_title = " FUZZ ", .help_file = "mang2.hlp"};

}  // namespace

namespace {

// The screen's cells (characters and attributes) with those of window 4's
// interior (rows 3 to 22, columns 3 to 75) blanked out: its frame and
// everything outside it.
std::string around_help_interior() {
  std::string cells(reinterpret_cast<const char*>(page_memory()), page_bytes);
  for (int row = 3; row <= 22; ++row) cells.replace(160 * row + 6, 2 * 73, 2 * 73, '\0');
  return cells;
}

// The screen's cells; the hardware cursor is left out, as a key read moves it.
std::string whole_screen() {
  return {reinterpret_cast<const char*>(page_memory()), page_bytes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static help_lines help_text{};
  // The main menu's screen, and the page's frame as an empty help file shows it.
  static const std::string empty_page_frame = [] {
    frame_use(fuzz_program);
    page_reset();
    screen_base = video_memory(colour_segment);
    make_window(0, fuzz_program.window0_title, 0, 0, 24, 78, 1);
    show_window(0);
    help_text = {};
    draw_help_page(help_text);
    std::string frame = around_help_interior();
    close_window(4, 1);
    return frame;
  }();

  help_text = {};
  highlight_mode = 0;
  fuzz_put_file("mang2.hlp", data, size);
  help_file(help_text);

  const std::string text = fuzz_text_mode(data, size);
  size_t pos = 0;
  for (int n = 1; n < help_line_count; ++n) {
    const auto& line = help_text[n];
    fuzz_check(std::memchr(line.data(), 0, line.size()) != nullptr, "help line terminated");
    const std::string piece(fuzz_take_line(text, pos, help_line_size));
    fuzz_check(std::memcmp(line.data(), piece.c_str(), piece.size() + 1) == 0,
               "help line as the model splits the file");
    if (piece.empty())
      fuzz_check(std::all_of(line.begin(), line.end(), [](char ch) { return ch == 0; }),
                 "slots past the file untouched");
  }
  fuzz_check(std::all_of(help_text[0].begin(), help_text[0].end(), [](char ch) { return ch == 0; }),
             "slot 0 untouched");

  const std::string before = whole_screen();
  draw_help_page(help_text);
  fuzz_check(around_help_interior() == empty_page_frame, "the page stays inside window 4");
  close_window(4, 1);
  fuzz_check(whole_screen() == before, "closing the page restores the screen");

  term_feed_keys({kbd_escape, kbd_enter, kbd_f1, kbd_space});
  show_help(help_text);
  fuzz_check(!term_key_waiting(), "the page closes on Space, not before");
  fuzz_check(whole_screen() == before, "show_help restores the screen");
  return 0;
}
