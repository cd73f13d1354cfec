// The report pages' shared texts.
#include "listdel/report_text.h"

#include <nlohmann/json.hpp>

#include "listdel/html_text.h"
#include "listdel/listdel_texts.h"
#include "listdel/statistics.h"
#include "listdel/tally.h"

std::string report_text(std::string_view value) {
  return html_escaped(value);
}

// Plain decimal digits with no grouping, so the same text serves in attributes, ids and visible
// words.
std::string report_number(int value) {
  return std::to_string(value);
}

std::string report_printed(float value) {
  return format_percent(value, 0);
}

// Only a count of exactly 1 takes the singular, so 0 gives "0 students".
std::string report_plural(int count, std::string_view one, std::string_view many) {
  return report_number(count) + " " + std::string(count == 1 ? one : many);
}

// test indexes the title lines unchecked, so it must be 0 or 1.
std::string report_test_title(int16_t test) {
  // Trimming only narrows the view, and the copy is made at the end. The empty tests come first
  // because back() and front() of an empty view are undefined.
  std::string_view title = run_title_lines[test];
  while (!title.empty() && (title.back() == '\n' || title.back() == ' ')) title.remove_suffix(1);
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return std::string(title);
}

// Through the JSON library, as --json writes it (std::to_chars would have
// listdel load the maths library at every start).
std::string report_exact(double value) {
  return nlohmann::json(value).dump();
}

std::string report_figure(std::string_view name, const std::optional<double>& value,
                          std::string (*shown)(double)) {
  // An undefined figure gets a span without a value attribute, so a program reading the page can
  // tell it from a true 0.
  if (!value)
    return "<span data-figure=\"" + std::string(name) + "\">" + std::string(report_none) +
           "</span>";
  // The attribute carries the unrounded value while shown makes the text for the eye, so rounding
  // on the page loses nothing.
  return "<data data-figure=\"" + std::string(name) + "\" value=\"" + report_exact(*value) + "\">" +
         shown(*value) + "</data>";
}

// Both arguments go in as markup, so callers escape them first. The words come before the figure
// here, and the style sheet's column-reverse puts the figure on top.
std::string report_tile(std::string_view words, const std::string& value) {
  return "<div><dt>" + std::string(words) + "</dt><dd>" + value + "</dd></div>\n";
}

std::string report_count_tile(std::string_view name, int count, std::string_view words) {
  return report_tile(words, "<data data-count=\"" + std::string(name) + "\" value=\"" +
                                report_number(count) + "\">" + report_number(count) + "</data>");
}

std::vector<svg_tick> report_percent_ticks() {
  std::vector<svg_tick> ticks;
  // The bound is inclusive: 0, 25, 50, 75 and 100 give five ticks.
  for (int percent = 0; percent <= 100; percent += 25)
    ticks.push_back({double(percent), report_number(percent) + " %"});
  return ticks;
}

void report_percent_foot(std::string& svg, const svg_scale& x, double bottom, double grid_top,
                         std::string_view marks) {
  // SVG paints in document order, so the grid must be written before the marks or its lines would
  // cross them.
  svg_value_axis(svg, x, svg_side::bottom, bottom, grid_top, bottom, report_percent_ticks());
  svg += marks;
  svg_label(svg, (x.to_low + x.to_high) / 2, bottom + 38, "Percent correct", svg_anchor::middle,
            "axis-title");
}

std::string report_breakdown_table(std::string_view css_class, std::string_view caption_id,
                                   std::string_view caption, std::string_view heads,
                                   const std::function<std::string(int entry)>& cells) {
  std::string table = "<table class=\"" + std::string(css_class) + "\">\n<caption id=\"" +
                      std::string(caption_id) + "\">" + std::string(caption) +
                      "</caption>\n<thead><tr><th scope=\"col\">Topic or category</th>" +
                      std::string(heads) + "</tr></thead>\n<tbody>\n";
  for (int entry = 0; entry < breakdown_count; ++entry) {
    // Only the entry's name is escaped here. The cells must come as finished td elements, as many
    // as heads has columns.
    table += "<tr data-entry=\"" + report_number(entry) + "\"><th scope=\"row\">" +
             report_text(breakdown_name(entry)) + "</th>" + cells(entry) + "</tr>\n";
  }
  return table + "</tbody>\n</table>\n";
}

std::string report_swatch(std::string_view picture, std::string_view words) {
  return "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\">" + std::string(picture) + "</svg>" +
         std::string(words) + "</li>\n";
}

std::string report_table_box(std::string_view caption_id, std::string_view table) {
  return "<div class=\"table-box\" role=\"region\" tabindex=\"0\" aria-labelledby=\"" +
         std::string(caption_id) + "\">\n" + std::string(table) + "</div>\n";
}
