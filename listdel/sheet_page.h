// listdel --sheets: a sheet for each student who finished a test, what to
// hand back after it: the score, the topics and categories beside the
// class's with those to practise, the 75 questions as a grid with the key
// of each one missed, and the missed ones by category. One self-contained
// HTML5 page as the report page is (its style sheet and print rules), each
// sheet printed on a page of its own. Every figure comes from
// listdel/statistics.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "listdel/statistics.h"

struct sheet_settings {
  std::string class_name;       // the class (or classes) the page's heading names
  bool anonymous = false;       // slot numbers in place of names
  std::optional<int16_t> slot;  // the sheet of this slot alone
};

// The students whose sheets the page holds, in the order they print: class
// by class in the order named, the finished ones by name from A to Z
// (letters of either case alike) and then by slot, or by slot alone when the
// names are hidden; only settings.slot's when it is set. Each sheet names
// its student's class and sets the student beside that class.
std::vector<const student_row*> sheet_students(const class_results& results,
                                               const sheet_settings& settings);

// The page itself, of a class's figures.
std::string sheets_page(const class_results& results, const sheet_settings& settings);
