// The class results and the item analysis of a test as CSV (RFC 4180, UTF-8,
// a header row) on standard output, for gradebooks and spreadsheets. They
// run without the terminal; errors go to standard error.
#pragma once
#include <cstdint>
#include <string>

#include "frame/command_line.h"
#include "listdel/progress.h"
#include "listdel/statistics.h"

// --csv: a row per used roster slot in slot order, the students alone.
// --csv --summary: one row, the class average and the counts of the class.
// --items: a row per question over the students who finished the test, with
// its answer counts, item statistics and flags. Each writes its CSV and
// returns the exit status: 0, or 1 after a message on standard error (no
// roster or answer key on the disk in the drive, a read error, the output
// not writable). Each reads the class in the drive, or the classes of the
// folders given, put together.
int export_results(int16_t test, const option_modifiers& given);
int export_summary(int16_t test, const option_modifiers& given);
int export_items(int16_t test, const option_modifiers& given);
// --matrix: the item matrix of the students who finished the test, a row
// each in slot order with 1 (right), 0 (wrong) or an empty cell (not
// answered) for each question, as statistics packages read it.
int export_matrix(int16_t test, const option_modifiers& given);

// The CSV texts themselves, of a class's figures.
std::string results_csv(const class_results& results);
std::string summary_csv(const class_results& results);
std::string items_csv(const class_results& results);
std::string matrix_csv(const class_results& results);

// A name as a gradebook sorts it: split at its first comma ("CHEN, LI" is
// last name CHEN, first name LI), each part without the blanks around it;
// a name without a comma is all last name.
struct name_parts {
  std::string last;
  std::string first;
};
name_parts split_name(std::string_view name);

// --progress --csv: a row per student matched on both tests, in name order,
// then a row per used slot left out, with the reason in the last column.
// Percents and gains with one decimal, normalized gains with two. It works
// on both tests: the command line passes every_test.
int export_progress_csv(int16_t test, const option_modifiers& given);
std::string progress_csv(const progress_results& results);
