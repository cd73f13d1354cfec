// listdel --json: everything the CSV exports hold, and the item and test
// statistics, as one JSON document (RFC 8259, UTF-8) on standard output, for
// scripts. It runs without the terminal; errors go to standard error.
#pragma once
#include <cstdint>
#include <string>

#include "frame/command_line.h"
#include "listdel/progress.h"
#include "listdel/statistics.h"

// Writes the document of test (0 or 1) and returns the exit status, as the
// CSV exports do.
int export_json(int16_t test, const option_modifiers& given);

// The document itself, of a class's figures.
std::string results_json(const class_results& results);

// --progress --json: the progress from test #1 to test #2 as one document,
// "students", "class" and "unmatched", the figures unrounded, null where
// one is undefined. The command line passes every_test.
int export_progress_json(int16_t test, const option_modifiers& given);
std::string progress_json(const progress_results& results);
