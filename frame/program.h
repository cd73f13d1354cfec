// What each program hands the shared frame: its texts, its roster grid and
// its command routine. The frame knows no program but the one it is given.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/file_tables.h"

inline constexpr int help_line_count = 75;  // slot 0 unused, lines 1 to 74
inline constexpr int help_line_size = 75;
using help_lines = std::array<std::array<char, help_line_size>, help_line_count>;

// How a program lays out its roster grid in window 1.
struct grid_layout {
  std::string_view header;   // over the two columns, at interior row 0
  int16_t right_marker_col;  // interior column of the markers of slots 17 to 32
};

struct program {
  std::string_view name;  // as the user starts it, for the lines outside the screen
  std::string_view window0_title;
  std::string_view window1_title;
  std::array<std::string_view, 5> menu_lines;  // entries A to E
  // Bottom-line prompts, each padded to the program's width and ended by '\n'.
  std::span<const std::string_view> prompt_lines;
  std::string_view help_file;
  grid_layout grid;
  // Runs a menu choice 0 to 4 and closes window 0 with release before it returns.
  void (*run_command)(int16_t choice, help_lines& help_text, roster_lines& roster);
  // Gets each key that the menu gives no meaning, for a key of the
  // program's own there (listdel's undo); none for a program without one.
  void (*menu_key)(uint16_t key) = nullptr;
};

// The program the frame serves: frame_main sets it, unit tests set it
// with frame_use before they call the frame's routines.
const program& frame_program();
void frame_use(const program& served);
