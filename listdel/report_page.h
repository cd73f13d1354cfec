// listdel --report: the class at a glance, one self-contained HTML5 page
// (UTF-8, no script, nothing fetched), which any browser opens from the file
// and prints: the heading with the roster's counts, the students lowest
// percent first with the class as a whole, charts of how the scores spread,
// of the topics and categories and of the questions with the flagged ones,
// and the test's statistics. Every figure comes from listdel/statistics, as
// --json's do.
#pragma once
#include <string>

#include "listdel/statistics.h"

struct report_settings {
  bool anonymous = false;  // slot numbers in place of names, for a projector
};

// The page itself, of a class's figures.
std::string report_page(const class_results& results, const report_settings& settings);
