// The frame of the export options: they run without the terminal, and a
// wrong disk or a failing one gives one line on standard error.
#include "listdel/export_run.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "drive/drive.h"
#include "frame/command_line.h"
#include "listdel/class_reader.h"
#include "listdel/listdel_texts.h"
#include "platform/stdstream.h"
#include "platform/text.h"
#include "records/file_tables.h"
#include "records/label_file.h"

namespace {

constexpr std::string_view epoch_variable = "SOURCE_DATE_EPOCH";

// Checks that the roster and the answer key open before anything is read,
// so a wrong disk gets a plain message and no fatal line.
bool disk_has_test(int16_t test) {
  for (std::string_view name : {roster_files[test], answer_key_files[test]}) {
    if (read_label(name) == file_status::present) continue;
    const std::string_view what = name == roster_files[test] ? "roster" : "answer key";
    stdstream_err(std::string(listdel_name) + ": no " + std::string(what) + " " +
                  std::string(name) + " in " + text_shown(drive_path()) +
                  " (start listdel in the folder of the MANAGEMENT disk)\n");
    return false;
  }
  return true;
}

// The UTC day of a number of seconds since 1970-01-01 as YYYY-MM-DD.
std::string utc_date(int64_t seconds) {
  using namespace std::chrono;
  const year_month_day day{floor<days>(sys_seconds{seconds * 1s})};
  return format("%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
}

// No screen and the day of the export: none after one line on standard
// error when SOURCE_DATE_EPOCH holds no date.
std::optional<std::string> start_export() {
  fatal_without_screen(listdel_name);
  std::optional<std::string> date =
      export_date(std::getenv(epoch_variable.data()), std::time(nullptr));
  if (!date) {
    stdstream_err(std::string(listdel_name) + ": " + std::string(epoch_variable) +
                  " is not a whole number of seconds since 1970-01-01 00:00 UTC\n");
  }
  return date;
}

// The paths of the classes to read: the drive's alone when no folder is
// named, else each folder's, which must hold a MANAGEMENT disk, each
// folder once. None after one line on standard error.
std::optional<std::vector<std::string>> class_paths(class_folders folders) {
  if (folders.empty()) return std::vector<std::string>{drive_path()};
  std::vector<std::string> paths;
  std::vector<drive_folder_id> seen;
  for (std::string_view folder : folders) {
    const std::string path = folder.starts_with('/')
                                 ? std::string(folder)
                                 : drive_started_path() + "/" + std::string(folder);
    drive_set_path(path);
    const std::string named = "listdel: " + text_shown(folder);
    if (!drive_has_folder()) {
      stdstream_err(named + " is no folder\n");
      return std::nullopt;
    }
    if (read_label(management_label_file[0]) != file_status::present) {
      stdstream_err(named + " is no MANAGEMENT disk (it has no " +
                    std::string(management_label_file[0]) + ")\n");
      return std::nullopt;
    }
    const std::optional<drive_folder_id> id = drive_folder_now();
    if (id && std::find(seen.begin(), seen.end(), *id) != seen.end()) {
      stdstream_err(named + " is named twice: each class counts once\n");
      return std::nullopt;
    }
    if (id) seen.push_back(*id);
    paths.push_back(drive_path());
  }
  return paths;
}

// Test of each class, read with the drive pointed at its folder; none after
// one line on standard error when a disk lacks the test, or the classes'
// answer keys differ: their questions would not be the same questions.
std::optional<std::vector<class_record>> read_classes(const std::vector<std::string>& paths,
                                                      int16_t test) {
  std::vector<class_record> reads;
  for (const std::string& path : paths) {
    drive_set_path(path);
    if (!disk_has_test(test)) return std::nullopt;
    reads.push_back(read_class(test));
    if (reads.back().key.entries != reads.front().key.entries) {
      stdstream_err(std::string(listdel_name) + ": the answer key of test #" +
                    std::to_string(test + 1) + " in " + text_shown(path) + " is not the one in " +
                    text_shown(reads.front().folder) +
                    ": classes go together only on the same key\n");
      return std::nullopt;
    }
  }
  return reads;
}

}  // namespace

int run_export(int16_t test, class_folders folders,
               const std::function<std::string(const class_results&)>& make) {
  return run_checked_export(
      test, folders,
      [&](const class_results& results) -> std::optional<std::string> { return make(results); });
}

// No screen, the day, the drive, the checks, then the text at once.
int run_checked_export(
    int16_t test, class_folders folders,
    const std::function<std::optional<std::string>(const class_results&)>& make) {
  assert(test >= 0 && test < test_count);
  const std::optional<std::string> date = start_export();
  if (!date) return exit_run_failed;
  drive_init();
  const std::optional<std::vector<std::string>> paths = class_paths(folders);
  if (!paths) return exit_run_failed;
  const std::optional<std::vector<class_record>> reads = read_classes(*paths, test);
  if (!reads) return exit_run_failed;
  class_results results = class_results_of(*reads);
  results.date = *date;
  const std::optional<std::string> text = make(results);
  if (!text) return exit_run_failed;
  return write_output(listdel_name, *text);
}

// Both tests checked before either is read, each read as an export of it reads it.
int run_progress_export(class_folders folders,
                        const std::function<std::string(const progress_results&)>& make) {
  const std::optional<std::string> date = start_export();
  if (!date) return exit_run_failed;
  drive_init();
  const std::optional<std::vector<std::string>> paths = class_paths(folders);
  if (!paths) return exit_run_failed;
  for (const std::string& path : *paths) {
    drive_set_path(path);
    if (!disk_has_test(0) || !disk_has_test(1)) return exit_run_failed;
  }
  const std::optional<std::vector<class_record>> first = read_classes(*paths, 0);
  if (!first) return exit_run_failed;
  const std::optional<std::vector<class_record>> second = read_classes(*paths, 1);
  if (!second) return exit_run_failed;
  progress_results results = progress_of(class_results_of(*first), class_results_of(*second));
  results.date = *date;
  return write_output(listdel_name, make(results));
}

// Digits only, as reproducible builds give the variable; the day from the
// civil calendar of the seconds, so no time zone takes part.
std::optional<std::string> export_date(const char* source_date_epoch, std::time_t now) {
  if (source_date_epoch != nullptr && *source_date_epoch != '\0') {
    const std::string_view digits = source_date_epoch;
    constexpr int64_t last_second = 253402300799;  // 9999-12-31 23:59:59 UTC
    int64_t seconds = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-' ||
        seconds > last_second)
      return std::nullopt;
    return utc_date(seconds);
  }
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return utc_date(static_cast<int64_t>(now));
  return format("%04d-%02d-%02d", local->tm_year + 1900, local->tm_mon + 1, local->tm_mday);
}
