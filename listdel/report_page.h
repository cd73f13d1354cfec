// listdel --report: the class at a glance, one self-contained HTML5 page
// (UTF-8, no script, nothing fetched) on standard output, which any browser
// opens from the file and prints: the heading, the numbers, charts of how the
// scores spread, of the topics and categories and of the questions, and the
// students. Every figure comes from listdel/statistics, as --json's do.
#pragma once
#include <string>

#include "listdel/statistics.h"

struct report_settings {
  std::string date;        // YYYY-MM-DD, for the heading
  bool anonymous = false;  // slot numbers in place of names, for a projector
};

// The page itself, of a class's figures.
std::string report_page(const class_results& results, const report_settings& settings);
