// The frame of every export option: no terminal, the day of the export, the
// drive, a check that the test's roster and answer key are there, the class
// read and its figures worked out, then the text on its output (standard
// output, or the file of -o). An export reads the class in the drive, or
// each class whose folder the command line names, and puts them together.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "listdel/progress.h"
#include "listdel/statistics.h"

// The management disks' folders that an export names, relative ones from
// the folder listdel was started in; none for the disk in the drive.
using class_folders = std::span<const std::string_view>;

// Runs an export of test (0 or 1), the text made by make from the figures of
// the class on the drive, or of the classes of folders put together, dated,
// and returns the exit status: 0, or 1 after one line on standard error
// (SOURCE_DATE_EPOCH no valid date, a folder named that is no MANAGEMENT
// disk or is named twice, no roster or answer key on a disk, classes whose
// answer keys differ, a read error, the output not writable).
int run_export(int16_t test, class_folders folders,
               const std::function<std::string(const class_results&)>& make);
// The same for an export that may refuse the class it is given (a slot
// with no finished test): make gives none after one line on standard
// error, and the status is then 1 with nothing on standard output.
int run_checked_export(int16_t test, class_folders folders,
                       const std::function<std::optional<std::string>(const class_results&)>& make);
// Runs an export of the progress from test #1 to test #2, the text made by
// make from the figures of both tests on the drive, or of each class of
// folders, dated, as run_export does.
int run_progress_export(class_folders folders,
                        const std::function<std::string(const progress_results&)>& make);

// The day of an export as YYYY-MM-DD: with source_date_epoch set and not
// empty (the SOURCE_DATE_EPOCH of reproducible builds), the UTC day of that
// many seconds since 1970-01-01, none when it is no such number up to the
// end of year 9999; else the local day of now.
std::optional<std::string> export_date(const char* source_date_epoch, std::time_t now);
