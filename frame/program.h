// What each program gives the shared frame: its texts and its command routine.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/tables.h"

inline constexpr int help_line_count = 75;  // slot 0 unused, lines 1 to 74
inline constexpr int help_line_size = 75;
using help_lines = std::array<std::array<char, help_line_size>, help_line_count>;

struct program_texts {
  std::string_view window0_title;
  std::string_view window1_title;
  std::array<std::string_view, 5> menu_lines;  // entries A to E
  // Bottom-line prompts, each padded to the program's width and ended by '\n'.
  std::span<const std::string_view> prompt_lines;
  std::string_view help_file;
  // Interior column of window 1 where the markers of slots 17 to 32 stand.
  int16_t right_marker_col;
};

// Defined by each program.
extern const program_texts this_program;
void run_command(int16_t choice, help_lines& help_text, roster_lines& roster);
