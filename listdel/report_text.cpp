// The report page's shared texts.
#include "listdel/report_text.h"

#include "listdel/html_text.h"
#include "listdel/listdel_texts.h"
#include "listdel/tally.h"

std::string report_text(std::string_view value) {
  return html_escaped(value);
}

std::string report_number(int value) {
  return std::to_string(value);
}

std::string report_printed(float value) {
  return format_percent(value, 0);
}

std::string report_plural(int count, std::string_view one, std::string_view many) {
  return report_number(count) + " " + std::string(count == 1 ? one : many);
}

std::string report_test_title(int16_t test) {
  std::string_view title = run_title_lines[test];
  while (!title.empty() && (title.back() == '\n' || title.back() == ' ')) title.remove_suffix(1);
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return std::string(title);
}

std::string report_folder_name(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos && path.size() > 1) path.remove_prefix(slash + 1);
  return std::string(path);
}
