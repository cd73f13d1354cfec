// Numbered text windows drawn straight into the text page: frames, titles,
// saved backgrounds, clipped output with in-band highlights, key reads, and
// the messages that wait in the message window.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

struct window {
  int16_t top = 0;
  int16_t bottom = 0;
  int16_t left = 0;
  int16_t right = 0;
  int16_t row = 0;  // interior cursor; screen row = top + row + 1
  int16_t col = 0;  // screen column = left + col + 1
  std::unique_ptr<uint8_t[]> save_buf;  // cells column by column, char then attribute
  std::string_view title;  // the caller's text; it must outlive the window
  int16_t framed = 0;
  int16_t active = 0;
};

inline constexpr int window_count = 10;
extern std::array<window, window_count> window_table;

// 0 normal, 1 reverse (70h), 2 yellow (0Eh); one for all windows.
extern int16_t highlight_mode;

inline constexpr uint8_t attr_normal = 0x07;
inline constexpr uint8_t attr_prompt = 0x03;
inline constexpr uint8_t attr_warning = 0x0C;
inline constexpr uint8_t attr_printing = 0x0A;
inline constexpr uint8_t attr_printer = 0x04;
inline constexpr uint8_t attr_reverse = 0x70;
inline constexpr uint8_t attr_yellow = 0x0E;

// The save buffer size of a rectangle, in bytes.
int save_size(int16_t top, int16_t left, int16_t bottom, int16_t right);

void make_window(int16_t number, std::string_view title, int16_t top, int16_t left,
                 int16_t bottom, int16_t right, int16_t framed);
void show_window(int16_t number);
void save_under(int16_t number);
void restore_under(int16_t number);
void close_window(int16_t number, int16_t release);
void clear_window(int16_t number);
void draw_frame(int16_t number);
void draw_title(int16_t number);

void put_string_at(int16_t row, int16_t col, std::string_view text, uint8_t attribute);
void put_char_at(int16_t row, int16_t col, char ch, uint8_t attribute);

int16_t window_xy(int16_t number, int16_t row, int16_t col);
int16_t window_putchar(int16_t number, char ch, uint8_t attribute);
// The text runs to its end or to its first zero byte.
void window_puts(int16_t number, std::string_view text, uint8_t attribute);
// The same for text a user typed (a student's name): every character is
// drawn, the three highlight characters too, in the attribute window_puts
// gives it (a highlight mode in force still applies), and highlight_mode
// never changes. A line feed moves the cursor as in window_puts.
void window_puts_typed(int16_t number, std::string_view text, uint8_t attribute);

uint16_t window_getche(int16_t number);
uint16_t window_getchx(int16_t number);
// Reads a line with echo into buffer, storing at most buffer.size() - 1
// characters and a zero; returns 13 on Enter. Escape ends the process with
// exit status 179.
int16_t window_gets(int16_t number, std::span<char> buffer);
void window_clreol(int16_t number);
void window_fill_eol(int16_t number, uint8_t attribute);

// The windows every program makes: 0 the full-screen frame through which
// every key is read, 9 the messages and prompts.
inline constexpr int16_t frame_window = 0;
inline constexpr int16_t message_window = 9;

// The prompt of every message that waits in continue_or_exit.
inline constexpr std::string_view continue_prompt_text = "<SPACE BAR> CONTINUE :  <ESC> EXIT ";

// One line of a message: where it starts in window 9's interior, its text
// and its attribute, and whether the text is a user's (window_puts_typed).
struct message_line {
  int16_t row;
  int16_t col;
  std::string_view text;
  uint8_t attribute;
  bool typed = false;
};
// Clears window 9 and writes the lines. Window 9 must be shown.
void put_message_lines(std::initializer_list<message_line> lines);
// Clears window 9, writes the lines, and waits in continue_or_exit: Space
// returns, Escape ends the program. Window 9 must be shown.
void show_message_lines(std::initializer_list<message_line> lines);
// The message of one line: its text at interior row 0, column 4, in its
// attribute, the continue prompt at row 3, then the wait.
void show_message(std::string_view text, uint8_t attribute);

// Waits on window 0 for Space (returns its character code) or Escape (ends
// the process with exit status 157, exit_escape, the screen left as it is).
uint16_t continue_or_exit();
