// Start-up and the main menu loop shared by both programs.
#pragma once
#include <cstdint>
#include <optional>

#include "frame/program.h"

inline constexpr int16_t choice_manage = 4;  // entry E

// Serves the program: sets up the slot tables, the screen and the buffers,
// loads its help file and runs the menu until the program ends.
[[noreturn]] void frame_main(const program& served);

// Lets the user pick an entry: 0 to 4, or none for Escape.
std::optional<int16_t> menu_select(int16_t prompt_row, help_lines& help_text);
