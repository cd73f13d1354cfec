// listdel --report N [--anonymous]: the page of a test, dated by the day of
// the export.
#pragma once
#include <cstdint>

// --report N and --report N --anonymous: write the page of test (0 or 1) and
// return the exit status, as the CSV exports do.
int export_report(int16_t test);
int export_anonymous_report(int16_t test);
