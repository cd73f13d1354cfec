// The running of the report page's export: the page of the class on the
// drive, with or without the names.
#include "listdel/report_run.h"

#include "listdel/export_run.h"
#include "listdel/report_page.h"

namespace {

int run_report(int16_t test, bool anonymous) {
  const report_settings settings{anonymous};
  return run_export(test,
                    [&](const class_results& results) { return report_page(results, settings); });
}

}  // namespace

int export_report(int16_t test) {
  return run_report(test, false);
}
int export_anonymous_report(int16_t test) {
  return run_report(test, true);
}
