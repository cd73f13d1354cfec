// listdel --report N [--anonymous] and --progress [--anonymous]: the page of
// a test, or of the progress from test #1 to #2, on standard output, dated by
// the day of SOURCE_DATE_EPOCH or of today.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "frame/command_line.h"

// The flag of the pages that names each student by roster slot.
inline constexpr std::string_view anonymous_flag = "--anonymous";

// --report N, with --anonymous or not: write the page of test (0 or 1) and
// return the exit status, as the CSV exports do; also 1 after one line on
// standard error when SOURCE_DATE_EPOCH holds no valid date.
int export_report(int16_t test, const option_modifiers& given);

// The date of a page's heading, from heading_date; none after one line on
// standard error when SOURCE_DATE_EPOCH holds no valid date.
std::optional<std::string> page_date();
// --progress and --progress --anonymous, the same way, on both tests: the
// command line passes every_test.
int export_progress(int16_t test);
int export_anonymous_progress(int16_t test);

// The heading's date as YYYY-MM-DD: with source_date_epoch set and not
// empty (the SOURCE_DATE_EPOCH of reproducible builds), the UTC day of that
// many seconds since 1970-01-01, none when it is no such number up to the
// end of year 9999; else the local day of now.
std::optional<std::string> heading_date(const char* source_date_epoch, std::time_t now);
