// listdel --report: the class at a glance, one self-contained HTML5 page
// (UTF-8, no script, nothing fetched) on standard output, which any browser
// opens from the file and prints: the heading, the numbers, charts of how the
// scores spread, of the topics and categories and of the questions, and the
// students. Every figure comes from listdel/statistics, as --json's do.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "listdel/statistics.h"

struct report_settings {
  std::string date;        // YYYY-MM-DD, for the heading
  bool anonymous = false;  // slot numbers in place of names, for a projector
};

// --report N and --report N --anonymous: write the page of test (0 or 1) and
// return the exit status, as the CSV exports do; also 1 after one line on
// standard error when SOURCE_DATE_EPOCH holds no valid date.
int export_report(int16_t test);
int export_anonymous_report(int16_t test);

// The page itself, of a class's figures.
std::string report_page(const class_results& results, const report_settings& settings);

// The heading's date as YYYY-MM-DD: with source_date_epoch set and not
// empty (the SOURCE_DATE_EPOCH of reproducible builds), the UTC day of that
// many seconds since 1970-01-01, none when it is no such number up to the
// end of year 9999; else the local day of now.
std::optional<std::string> heading_date(const char* source_date_epoch, std::time_t now);
