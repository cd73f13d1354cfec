// The roster grids in window 1, the selection over their used slots, and
// the print prompt.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "records/file_tables.h"

extern int16_t slot_count;
// Interior row of window 1 for each slot index: rows 2 to 17, twice.
extern std::array<int16_t, slot_total> slot_row;
// Sets slot_count and fills slot_row, as main does at start.
void init_slot_tables();

void show_list_grid(const roster_lines& roster, std::string_view suffix);
int16_t show_delete_grid(const roster_lines& roster, std::string_view suffix);
void show_names_grid(const roster_lines& roster);
// The slot index picked with Enter (slot - 1), or none for Escape; with
// own_key, a key the grid gives no meaning, select_own_key when that key
// (its character) is pressed, for the caller to act on it.
std::optional<int16_t> select_name(uint16_t own_key = 0);
inline constexpr int16_t select_own_key = -1;
// What the print prompt was answered with: F9 or Escape.
enum class print_answer { print, escape };
print_answer print_prompt();
