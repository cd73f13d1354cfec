// The running of the report page's export: its date, then the page of the
// class on the drive.
#include "listdel/report_run.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "listdel/export_run.h"
#include "listdel/listdel_texts.h"
#include "listdel/progress_page.h"
#include "listdel/report_page.h"
#include "listdel/report_text.h"
#include "platform/stdstream.h"
#include "platform/text.h"

namespace {

constexpr std::string_view epoch_variable = "SOURCE_DATE_EPOCH";

// The UTC day of a number of seconds since 1970-01-01 as YYYY-MM-DD.
std::string utc_date(int64_t seconds) {
  using namespace std::chrono;
  const year_month_day day{floor<days>(sys_seconds{seconds * 1s})};
  return format("%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
}

// The class the heading names is the management disk's folder.
int run_progress(bool anonymous) {
  const std::optional<std::string> date = page_date();
  if (!date) return exit_run_failed;
  const report_settings settings{*date, anonymous};
  return run_progress_export([&](const progress_results& results) {
    return progress_page(results, report_folder_name(results.folder), settings);
  });
}

}  // namespace

std::optional<std::string> page_date() {
  std::optional<std::string> date =
      heading_date(std::getenv(epoch_variable.data()), std::time(nullptr));
  if (!date)
    stdstream_err(std::string(listdel_name) + ": " + std::string(epoch_variable) +
                  " is not a whole number of seconds since 1970-01-01 00:00 UTC\n");
  return date;
}

int export_report(int16_t test, const option_modifiers& given) {
  const std::optional<std::string> date = page_date();
  if (!date) return exit_run_failed;
  const report_settings settings{*date, given.has(anonymous_flag)};
  return run_export(test,
                    [&](const class_results& results) { return report_page(results, settings); });
}
int export_progress(int16_t) {
  return run_progress(false);
}
int export_anonymous_progress(int16_t) {
  return run_progress(true);
}

// Digits only, as reproducible builds give the variable; the day from the
// civil calendar of the seconds, so no time zone takes part.
std::optional<std::string> heading_date(const char* source_date_epoch, std::time_t now) {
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
