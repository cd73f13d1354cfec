// listdel --sheets N [--slot S] [--anonymous]: the page of student sheets of
// a test, dated by the day of the export as the report page is.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/command_line.h"

// The modifier of --sheets that asks for one student's sheet.
inline constexpr std::string_view slot_modifier = "--slot";

// Writes the sheets of test (0 or 1), or with --slot the one of that slot,
// and returns the exit status as the other exports do; also 1 after one
// line on standard error when that slot holds no finished test (empty, in
// progress, or its score file missing).
int export_sheets(int16_t test, const option_modifiers& given);
