// listdel --report N [--anonymous] and --progress [--anonymous]: the page of
// a test, or of the progress from test #1 to #2, dated by the day of the
// export.
#pragma once
#include <cstdint>
#include <string_view>

#include "frame/command_line.h"

// The flag of the pages that names each student by roster slot.
inline constexpr std::string_view anonymous_flag = "--anonymous";

// --report N, with --anonymous or not: write the page of test (0 or 1) and
// return the exit status, as the CSV exports do.
int export_report(int16_t test, const option_modifiers& given);

// --progress, with --anonymous or not, the same way, on both tests: the
// command line passes every_test.
int export_progress(int16_t test, const option_modifiers& given);
