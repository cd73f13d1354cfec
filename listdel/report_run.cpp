// The running of the report page's and the progress page's exports: the
// page of the class on the drive, with or without the names.
#include "listdel/report_run.h"

#include "listdel/export_run.h"
#include "listdel/progress_page.h"
#include "listdel/report_page.h"

namespace {

// The class the heading names is the management disk's folder.
int run_progress(bool anonymous) {
  const report_settings settings{anonymous};
  return run_progress_export([&](const progress_results& results) {
    return progress_page(results, folder_name(results.folder), settings);
  });
}

}  // namespace

int export_report(int16_t test, const option_modifiers& given) {
  const report_settings settings{given.has(anonymous_flag)};
  return run_export(test,
                    [&](const class_results& results) { return report_page(results, settings); });
}
int export_progress(int16_t) {
  return run_progress(false);
}
int export_anonymous_progress(int16_t) {
  return run_progress(true);
}
