// The deletes that the undo key takes back, the last one first, for as long
// as no other command has begun: each student goes back from the trash of
// the management disk.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/file_tables.h"

// Ctrl-U, a key that neither the menu nor the grids give a meaning.
inline constexpr uint16_t undo_key = 0x1615;
inline constexpr std::string_view undo_key_name = "Ctrl-U";

// A delete done: the item that keeps the student in the trash, the test,
// the slot and the name as the row shows it (UTF-8).
void undo_remember(uint32_t item, int16_t test, int16_t slot, std::string name);
// A new command begins: what was deleted before stays in the trash, for
// listdel --restore, but the undo key no longer takes it back.
void undo_forget();
// Takes the last delete back (restore_student), under the disk's lock,
// into the slot it was deleted from when that is free; the row below the
// page says what happened. roster holds the disk's roster then, when the
// restore read it, for the grid to be drawn again.
void undo_last_delete(roster_lines& roster);
// The key at the menu: the undo key takes the last delete back there too.
void undo_at_menu(uint16_t key);
