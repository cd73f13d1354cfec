// A scratch drive shared by the fuzz targets (each input becomes one file),
// and the plain models of DOS text mode that the targets check against.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Points the drive at a private temporary folder (once, removed at exit) and
// writes the input there under name, byte for byte.
void fuzz_put_file(std::string_view name, const uint8_t* data, size_t size);
// The names in the drive folder, sorted, one per line.
std::string fuzz_listing();
// The bytes of a file in the drive folder; "" when it is missing.
std::string fuzz_get_file(std::string_view name);
// Stops the process with a message when a property does not hold.
void fuzz_check(bool holds, const char* what);

// The text a DOS text-mode read gives: CR LF reads as LF, a lone CR stays,
// Ctrl-Z ends the file.
std::string fuzz_text_mode(const uint8_t* data, size_t size);
// The text as a text-mode write puts it on disk: each LF as CR LF.
std::string fuzz_dos_form(std::string_view text);
// Takes what fgets with a buffer of size bytes takes from text at pos: at
// most size - 1 characters, stopping after a newline.
std::string_view fuzz_take_line(std::string_view text, size_t& pos, size_t size);
// Moves pos past the next newline, or to the end.
void fuzz_skip_line(std::string_view text, size_t& pos);
// "%d" over text at pos: white space, a sign, digits, saturating as strtol
// does. False, with pos after the white space only, when no digit follows.
bool fuzz_scan_int(std::string_view text, size_t& pos, long& value);
