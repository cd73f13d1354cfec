// The roster files: 32 lines, one per slot, "*" for an empty slot.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/tables.h"

// Reads a roster file into roster and slot_used.
void read_file(roster_lines& roster, std::string_view file_name);
// The lowest slot whose line begins with "*", or 0.
int16_t first_free_slot(const roster_lines& roster);
// Empties one slot and writes the roster file.
void write_file(roster_lines& roster, std::string_view file_name, int16_t slot);
// Stores the score record's summary line in slot current_slot and writes the roster file.
void write_file(roster_lines& roster, std::string_view file_name);
// The summary line of the score record against answer_key: "%s %s %2d\n".
std::string summary_line();
