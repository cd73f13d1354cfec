// Console services: the BIOS video and keyboard wrappers, the key reader,
// and fatal, the one way the programs report an unrecoverable condition.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Text page 0; cell (row, col) is at screen_base + page_offset(row, col).
extern uint8_t* screen_base;

// Video modes main accepts.
inline constexpr uint16_t video_mode_bw80 = 2;
inline constexpr uint16_t video_mode_colour80 = 3;
inline constexpr uint16_t video_mode_mono = 7;
// The video segments; both map onto the one text page.
inline constexpr uint16_t colour_segment = 0xB800;
inline constexpr uint16_t mono_segment = 0xB000;
// The address of offset 0 in a video segment: the text page, whichever the
// segment, since the colour and the monochrome segment are the same page
// here; the segment only says which adapter the caller expects.
uint8_t* video_memory(uint16_t segment);

// The error numbers fatal takes, each the index of its text in error_texts.
enum error_number : int16_t {
  error_unused,  // holds place 0 so that the real errors count from 1
  error_too_many_windows,
  error_range,
  error_wont_fit,
  error_no_memory,
  error_video_mode,
  error_not_active,
  error_open,
  error_io,
};
extern const std::array<std::string_view, 9> error_texts;

void clear_screen();
// The video mode of the terminal as term_open found it (the terminal is
// opened first, by frame_main); FFh, no text mode, when there is none.
uint16_t get_display_mode();
void set_cursor(int16_t row, int16_t col);
void set_cursor_shape(int16_t start_line, int16_t end_line);
uint16_t kbd_read();

// Mode 0 waits for a key, mode 1 tells whether one is waiting (255 or 0),
// any other mode is returned unchanged.
uint16_t get_key(int16_t mode);

// 1-based position of ch in the zero-terminated text, 0 when absent.
int16_t char_pos(const char* text, char ch);

// A text up to its first zero byte, or all of it when it holds none: how
// the programs read their fixed, zero-terminated line buffers.
constexpr std::string_view up_to_zero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}
template <std::size_t size>
constexpr std::string_view up_to_zero(const std::array<char, size>& buffer) {
  return up_to_zero(std::string_view(buffer.data(), size));
}

// Blanks the screen, gives the terminal back (so the lines land on the
// user's own screen), prints "ERROR : <text> <tag>" 23 times on standard
// output and ends the process with exit status 99.
[[noreturn]] void fatal(int16_t number, std::string_view tag);
// The same, then one line on standard error, "<program>: <cause>": what
// went wrong and what to do about it, in the user's words.
[[noreturn]] void fatal(int16_t number, std::string_view tag, std::string_view cause);
// The program that fatal's line on standard error names first.
void fatal_program(std::string_view program_name);
const std::string& fatal_program_name();
// For the command-line runs that write to standard output and never show the
// screen: from this call on, fatal leaves the terminal alone, writes the one
// line "<program>: <cause>", or "<program>: <text> (<tag>)" when it has no
// cause, to standard error and ends with exit_run_failed.
void fatal_without_screen(std::string_view program_name);
// A cause that fatal gives on standard error when it ends with error
// `number` and its caller gave none, for the errors of the start-up: a
// whole line, the program named first. An empty line takes it away.
void fatal_hint(int16_t number, std::string_view line);

// Exit statuses as the shell sees them. Escape ends a program with status
// -99, of which the shell sees the low byte: 157.
inline constexpr int exit_escape = 157;
inline constexpr int exit_fatal = 99;
// A command-line run (an export) that could not be done.
inline constexpr int exit_run_failed = 1;
