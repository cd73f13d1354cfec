// Console services over the terminal's text page, cursor and keyboard, and
// fatal, which blanks the screen, repeats the error down it and ends the process.
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "keys/kbd.h"
#include "platform/stdstream.h"
#include "platform/text_page.h"
#include "terminal/page.h"
#include "terminal/term.h"
#include "terminal/term_keys.h"

uint8_t* screen_base = nullptr;

const std::array<std::string_view, 9> error_texts = {
    "RECORD ZERO NOT USED",
    "too many windows",
    "range error",
    "window won't fit",
    "can't allocate enough memory to run program",
    "video must be in 80 column text mode",
    "window not active",
    "can't open file",
    "I/O error",
};

namespace {

constexpr int fatal_line_count = 23;

// The program named in fatal's line on standard error, and whether it runs
// without the screen (an export).
std::string program_name;
bool screenless = false;
int16_t hint_number = -1;
std::string hint_line;

// Only the low byte of a BIOS argument reaches its register.
constexpr int low_byte(int16_t value) { return static_cast<uint8_t>(value); }

// The BIOS scroll service with AL=0: every cell of the rectangle becomes a
// blank in the attribute. It works on the page itself, so it also serves
// fatal before screen_base is set; rows and columns past the page are cut off.
void blank_rectangle(int top, int left, int bottom, int right, uint8_t attribute) {
  uint8_t* page = page_memory();
  bottom = std::min(bottom, page_rows - 1);
  right = std::min(right, page_cols - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      page[page_offset(row, col)] = ' ';
      page[page_offset(row, col) + 1] = attribute;
    }
  }
}

}  // namespace

uint8_t* video_memory(uint16_t) { return page_memory(); }

void clear_screen() { blank_rectangle(0, 0, 24, 79, 0x07); }

uint16_t get_display_mode() { return term_mode(); }

void set_cursor(int16_t row, int16_t col) { page_set_cursor(low_byte(row), low_byte(col)); }

void set_cursor_shape(int16_t start_line, int16_t end_line) {
  page_set_cursor_shape(low_byte(start_line), low_byte(end_line));
}

uint16_t kbd_read() { return term_wait_key(); }

uint16_t get_key(int16_t mode) {
  if (mode == 0) return kbd_read();
  if (mode == 1) return term_key_waiting() ? 255 : 0;
  return static_cast<uint16_t>(mode);
}

int16_t char_pos(const char* text, char ch) {
  for (int16_t pos = 1; *text != '\0'; ++text, ++pos) {
    if (*text == ch) return pos;
  }
  return 0;
}

// The terminal is given back before the lines are printed, so that they land
// on the user's own screen and stay there after the process has ended. A run
// without the screen gets one line on standard error instead.
void fatal(int16_t number, std::string_view tag, std::string_view cause) {
  const std::string text(error_texts.at(static_cast<size_t>(number)));
  const std::string name(tag);
  if (screenless) {
    const std::string line = cause.empty() ? text + " (" + name + ")" : std::string(cause);
    stdstream_err(program_name + ": " + line + "\n");
    std::exit(exit_run_failed);
  }
  clear_screen();
  term_suspend();
  for (int line = 1; line <= fatal_line_count; ++line) {
    std::printf("ERROR : %s %s\n", text.c_str(), name.c_str());
  }
  const std::string cause_line = !cause.empty()          ? program_name + ": " + std::string(cause)
                                 : number == hint_number ? hint_line
                                                         : std::string();
  if (!cause_line.empty()) {
    std::fflush(stdout);  // the cause comes after the lines on a shared terminal
    std::fprintf(stderr, "%s\n", cause_line.c_str());
  }
  std::exit(exit_fatal);
}

void fatal(int16_t number, std::string_view tag) { fatal(number, tag, ""); }

void fatal_program(std::string_view name) { program_name = name; }
const std::string& fatal_program_name() { return program_name; }
void fatal_without_screen(std::string_view name) {
  program_name = name;
  screenless = true;
}
void fatal_hint(int16_t number, std::string_view line) {
  hint_number = number;
  hint_line = line;
}
