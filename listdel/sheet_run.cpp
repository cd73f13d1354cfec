// The running of the student sheets' export: the class on the drive, and
// the check that a slot asked for holds a finished test.
#include "listdel/sheet_run.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "listdel/export_run.h"
#include "listdel/listdel_texts.h"
#include "listdel/report_run.h"
#include "listdel/sheet_page.h"
#include "platform/stdstream.h"

namespace {

// Why the slot has no sheet, or none when it has one. The student is named
// by slot only, so nothing from the disk reaches the terminal.
std::optional<std::string> no_sheet_reason(const class_results& results, int16_t slot) {
  for (const student_row& student : results.students) {
    if (student.slot != slot) continue;
    switch (student.state) {
      case student_state::finished:
        return std::nullopt;
      case student_state::in_progress:
        return "has not finished the test yet (in progress)";
      case student_state::score_file_missing:
        return "has no score file on this disk";
    }
  }
  return "is empty";
}

}  // namespace

int export_sheets(int16_t test, const option_modifiers& given) {
  const std::optional<int16_t> slot = given.number(slot_modifier);
  // A slot number names a student of one class only.
  if (slot && given.folders().size() > 1) {
    stdstream_err(std::string(listdel_name) +
                  ": --slot names the student of one class: name one folder with it; see '" +
                  std::string(listdel_name) + " --help'\n");
    return exit_usage;
  }
  return run_checked_export(
      test, given.folders(), [&](const class_results& results) -> std::optional<std::string> {
        const sheet_settings settings{results.class_name, given.has(anonymous_flag), slot};
        if (slot) {
          if (const std::optional<std::string> reason = no_sheet_reason(results, *slot)) {
            stdstream_err(std::string(listdel_name) + ": slot " + std::to_string(*slot) +
                          " of test #" + std::to_string(test + 1) + " " + *reason +
                          ": no sheet to make\n");
            return std::nullopt;
          }
        }
        return sheets_page(results, settings);
      });
}
