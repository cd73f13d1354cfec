// The report page's shared texts.
#include "listdel/report_text.h"

#include "listdel/html_text.h"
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

std::string report_table_box(std::string_view caption_id, std::string_view table) {
  return "<div class=\"table-box\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" +
         std::string(caption_id) + "\">\n" + std::string(table) + "</div>\n";
}
