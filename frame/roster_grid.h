// The roster grids in window 1, the selection over their used slots, and
// the print prompt.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "records/tables.h"

extern int16_t slot_count;
// Interior row of window 1 for each slot index: rows 2 to 17, twice.
extern std::array<int16_t, slot_total> slot_row;
// Sets slot_count and fills slot_row, as main does at start.
void init_slot_tables();

inline constexpr uint16_t print_chosen = 99;

void show_list_grid(const roster_lines& roster, std::string_view suffix);
int16_t show_delete_grid(const roster_lines& roster, std::string_view suffix);
void show_names_grid(const roster_lines& roster);
// The slot index picked with Enter (slot - 1), or 65437 for Escape.
uint16_t select_name();
// 99 for F9, 65437 for Escape.
uint16_t print_prompt();
