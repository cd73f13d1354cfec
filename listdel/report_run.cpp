// The running of the report page's and the progress page's exports: the
// page of the class on the drive, with or without the names.
#include "listdel/report_run.h"

#include "listdel/export_run.h"
#include "listdel/progress_page.h"
#include "listdel/report_page.h"

int export_report(int16_t test, const option_modifiers& given) {
  const report_settings settings{given.has(anonymous_flag)};
  return run_export(test, given.folders(),
                    [&](const class_results& results) { return report_page(results, settings); });
}
int export_progress(int16_t, const option_modifiers& given) {
  const report_settings settings{given.has(anonymous_flag)};
  return run_progress_export(given.folders(), [&](const progress_results& results) {
    return progress_page(results, results.class_name, settings);
  });
}
