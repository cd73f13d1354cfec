// The roster files: 32 lines, one per slot, "*" for an empty slot.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/file_tables.h"

// Reads a roster file and returns it: fatal error 7 ("READ_FILE") when it
// cannot be opened or is not a regular file, 8 on a read error. The slots
// after the last line of a file shorter than 32 lines are empty ("*\n");
// the rest of a line longer than 39 characters is dropped, never taken as
// the next slot; nothing after line 32 is read.
roster_record read_roster(std::string_view file_name);
// Reads a roster file as read_roster does into roster and slot_used.
void read_file(roster_lines& roster, std::string_view file_name);
// The lowest slot whose line begins with "*", or 0.
int16_t first_free_slot(const roster_lines& roster);
// Both writers replace the roster file only when all of it was written:
// fatal error 7 ("WRITE_FILE") when it cannot be opened, 8 when the write
// fails, the old file then staying whole. A line held without its line end
// is written with one, so the file keeps one line per slot.
// Empties one slot and writes the roster file.
void write_file(roster_lines& roster, std::string_view file_name, int16_t slot);
// Stores the score record's summary line in slot current_slot and writes the roster file.
void write_file(roster_lines& roster, std::string_view file_name);
// Writes the roster file as roster holds it: a delete whose score file could
// not be removed puts the slot's line back with it.
void write_roster_file(const roster_lines& roster, std::string_view file_name);
// The summary line of a score record against an answer key: "%s %s %2d\n";
// without them, of the score record against answer_key.
std::string summary_line(const score_record& record, const answer_key_record& key);
std::string summary_line();
// The 23-character name field of a roster line or of a score file's name
// line: the text up to its newline, cut to 23 characters, filled with blanks.
inline constexpr size_t name_field_size = 23;
// Two lines hold the same student when their name fields are equal.
std::string name_field(std::string_view text);
// The name field a save stores for a score file's name line: name_field,
// but a '*' first (which marks an empty slot) as roster_star_stand_in, so
// that a student named so is never read as an empty slot. The score file
// keeps the name as it came.
std::string roster_name_field(std::string_view name_line);
inline constexpr char roster_star_stand_in = '+';
