// The frame of the export options: they run without the terminal, and a
// wrong disk or a failing one gives one line on standard error.
#include "listdel/export_run.h"

#include <cassert>
#include <string_view>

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

}  // namespace

int run_export(int16_t test, const std::function<std::string(const class_results&)>& make) {
  return run_checked_export(test, [&](const class_results& results) -> std::optional<std::string> {
    return make(results);
  });
}

// No screen, the drive, the check, then the text at once.
int run_checked_export(
    int16_t test, const std::function<std::optional<std::string>(const class_results&)>& make) {
  assert(test >= 0 && test < test_count);
  fatal_without_screen(listdel_name);
  drive_init();
  if (!disk_has_test(test)) return exit_run_failed;
  const std::optional<std::string> text = make(class_results_of(read_class(test)));
  if (!text) return exit_run_failed;
  return write_output(listdel_name, *text);
}

// Both tests checked before either is read, each read as an export of it reads it.
int run_progress_export(const std::function<std::string(const progress_results&)>& make) {
  fatal_without_screen(listdel_name);
  drive_init();
  if (!disk_has_test(0) || !disk_has_test(1)) return exit_run_failed;
  const class_results first = class_results_of(read_class(0));
  const class_results second = class_results_of(read_class(1));
  return write_output(listdel_name, make(progress_of(first, second)));
}
