// Fuzzes loading and showing the help page: every line stays terminated in
// its slot, and the page closes on Space leaving the screen as it was.
#include <cstring>
#include <string>

#include "frame/help.h"
#include "fuzz/fuzz_drive.h"
#include "platform/kbd.h"
#include "platform/page.h"
#include "support/console.h"
#include "support/windows.h"

const program_texts this_program{
    " FUZZ ", "", {"", "", "", "", ""}, {}, "mang2.hlp", 38,
};
void run_command(int16_t, help_lines&, roster_lines&) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static help_lines help_text{};
  static bool ready = [] {
    screen_base = video_memory(colour_segment);
    make_window(0, this_program.window0_title, 0, 0, 24, 78, 1);
    show_window(0);
    return true;
  }();
  (void)ready;
  help_text = {};
  fuzz_put_file("mang2.hlp", data, size);
  help_file(help_text);
  for (const auto& line : help_text)
    fuzz_check(std::memchr(line.data(), 0, line.size()) != nullptr, "help line terminated");

  const std::string before = page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79);
  kbd_feed({kbd_escape, kbd_enter, kbd_space});
  show_help(help_text);
  fuzz_check(page_dump_text(0, 0, 24, 79) + page_dump_attrs(0, 0, 24, 79) == before,
             "closing the help page restores the screen");
  highlight_mode = 0;
  return 0;
}
