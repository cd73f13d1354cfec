// The report page, formatted from the figures of listdel/statistics: the
// tables take them as they are, the charts (listdel/svg_chart) draw them,
// and every text from the disk or the drive's path is escaped.
#include "listdel/report_page.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/console.h"
#include "listdel/export_run.h"
#include "listdel/html_text.h"
#include "listdel/listdel_texts.h"
#include "listdel/statistics.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"
#include "platform/stdstream.h"
#include "platform/text.h"

namespace {

constexpr std::string_view epoch_variable = "SOURCE_DATE_EPOCH";
constexpr int report_topic_entries = 2;  // breakdown entries 0 and 1; the categories follow
constexpr int few_students = 10;     // below it the statistics are hints
constexpr double chart_width = 720;  // every chart's width in its own units
constexpr std::string_view dash = "\u2013";
constexpr std::string_view report_none = "\u2014";  // a figure that is undefined or not there

// The style sheet: Okabe-Ito blue and orange for the two topics, the orange
// bars hatched so that black and white tells them apart too, and print
// rules that keep every chart and table row on one page, A4 or Letter.
constexpr std::string_view report_style_sheet = R"(:root {
  --ink: #1d2433; --muted: #596170; --rule: #d9dde4; --ground: #f2f4f7; --card: #fff;
  --usage: #0072b2; --rhetoric: #e69f00; --mark: #d55e00; --other: #9a9a9a;
}
* { box-sizing: border-box; }
html {
  color-scheme: light; background: var(--ground); color: var(--ink);
  font: 16px/1.45 "DejaVu Sans", "Liberation Sans", "Helvetica Neue", Arial, sans-serif;
}
body { margin: 0 auto; max-width: 64rem; padding: 1.75rem 1.5rem 2.5rem; }
.eyebrow {
  margin: 0; color: var(--muted); font-size: .78rem; letter-spacing: .08em;
  text-transform: uppercase;
}
h1 { margin: .15rem 0 .35rem; font-size: 1.8rem; line-height: 1.2; }
h2 { margin: 0 0 .2rem; font-size: 1.3rem; }
h3 { margin: 1.2rem 0 .4rem; font-size: 1.02rem; }
.meta { margin: 0 0 1rem; color: var(--muted); }
header { margin-bottom: 1.2rem; }
.meta > span + span::before { content: "\00b7"; margin: 0 .6rem; }
.meta strong { color: var(--ink); }
.lead { margin: 0 0 .9rem; color: var(--muted); max-width: 46rem; }
section {
  background: var(--card); border: 1px solid var(--rule); border-radius: .6rem;
  padding: 1.25rem 1.5rem 1.4rem; margin: 1rem 0;
}
dl.tiles {
  display: grid; grid-template-columns: repeat(auto-fit, minmax(6.8rem, 1fr)); gap: .6rem;
  margin: 0;
}
dl.tiles > div {
  display: flex; flex-direction: column-reverse; justify-content: flex-end;
  border: 1px solid var(--rule); border-radius: .5rem; padding: .55rem .8rem; background: var(--card);
}
@media (min-width: 48rem) {
  dl.tiles.numbers {
    grid-template-columns: repeat(5, minmax(0, 1fr)) minmax(0, 1.15fr) minmax(0, 1.5fr);
  }
}
table.class-average { margin-top: 1.1rem; }
dl.tiles dt { color: var(--muted); font-size: .84rem; line-height: 1.3; }
dl.tiles dd {
  margin: 0; font-size: 1.55rem; font-weight: 700; line-height: 1.25;
  font-variant-numeric: tabular-nums;
}
dl.tiles dd small { font-size: .9rem; font-weight: 400; color: var(--muted); }
.note {
  margin: .9rem 0 0; padding: .55rem .8rem; border-left: .3rem solid var(--mark);
  background: #fdf3ec; max-width: 46rem;
}
.explain { margin: .7rem 0 0; color: var(--muted); font-size: .88rem; max-width: 46rem; }
figure { margin: .4rem 0 0; }
svg.chart { display: block; width: 100%; height: auto; }
.chart text { font-size: 12px; fill: var(--ink); }
.chart .tick-label, .chart .axis-title { fill: var(--muted); }
.chart .group-title { font-size: 11px; font-weight: 700; letter-spacing: .06em; fill: var(--muted); }
.chart .grid { stroke: #e4e7ec; stroke-width: 1; }
.chart .axis-line, .chart .tick { stroke: #5d6472; stroke-width: 1; }
.chart .bin, .chart .usage { fill: var(--usage); }
.chart .rhetoric { fill: var(--rhetoric); }
.chart .other { fill: var(--other); }
.chart .hatch { stroke: var(--ink); stroke-width: 1.1; stroke-opacity: .7; fill: none; }
.chart .dot { fill: #fff; fill-opacity: .8; stroke: var(--ink); stroke-width: 1.3; }
.chart .average-line { stroke: var(--mark); stroke-width: 2; stroke-dasharray: 6 4; }
.chart .average-label { fill: var(--mark); font-weight: 700; }
.chart .count, .chart .average-label {
  paint-order: stroke; stroke: #fff; stroke-width: 4px; stroke-linejoin: round;
}
.chart .count { font-weight: 700; }
.chart .value { font-weight: 700; font-variant-numeric: tabular-nums; }
.chart .flag { fill: var(--ink); }
.legend {
  display: flex; flex-wrap: wrap; gap: .35rem 1.4rem; margin: .5rem 0 0; padding: 0;
  list-style: none; color: var(--muted); font-size: .88rem;
}
.legend li { display: flex; align-items: center; gap: .4rem; }
.legend svg { width: 1.6rem; height: .95rem; flex: none; }
.legend .usage { fill: var(--usage); }
.legend .rhetoric { fill: var(--rhetoric); }
.legend .other { fill: var(--other); }
.legend .hatch { stroke: var(--ink); stroke-width: 1.1; stroke-opacity: .7; }
.legend .dot { fill: #fff; stroke: var(--ink); stroke-width: 1.3; }
.legend .average-line { stroke: var(--mark); stroke-width: 2; stroke-dasharray: 4 3; }
.legend .flag { fill: var(--ink); }
.figures { margin-top: 1rem; }
table {
  border-collapse: collapse; width: 100%; font-size: .88rem;
  font-variant-numeric: tabular-nums;
}
caption { caption-side: top; text-align: left; font-weight: 700; padding: 0 0 .45rem; }
th, td { padding: .28rem .5rem; border-bottom: 1px solid var(--rule); text-align: left; }
thead th {
  border-bottom: 2px solid #9aa1ad; color: var(--muted); font-size: .8rem; font-weight: 700;
  vertical-align: bottom;
}
tbody th { font-weight: 400; }
.n { text-align: right; }
tbody tr:nth-child(even) { background: #f7f8fa; }
tfoot th, tfoot td { border-top: 2px solid #9aa1ad; border-bottom: 0; font-weight: 700; }
td.name, td.state, td.category, td.flags, .student-parts tbody th { white-space: nowrap; }
thead th.group { text-align: center; border-bottom: 1px solid #9aa1ad; }
table.students { width: auto; min-width: 70%; }
td.percent { white-space: nowrap; }
td.percent .value { display: inline-block; min-width: 2.6rem; text-align: right; }
svg.minibar { width: 6rem; height: .7rem; margin-left: .5rem; vertical-align: -.05rem; }
.minibar .track { fill: #e8ebf0; stroke: #b9bfc9; stroke-width: 1; }
.minibar .fill { fill: var(--usage); }
strong.key { text-decoration: underline; }
details { margin-top: 1rem; }
summary { cursor: pointer; font-weight: 700; color: var(--usage); }
dl.words { margin: .7rem 0 0; font-size: .86rem; color: var(--muted); }
dl.words dt { display: inline; font-weight: 700; color: var(--ink); }
dl.words dd { display: inline; margin: 0 1rem 0 .3rem; }
footer { margin-top: 1.5rem; color: var(--muted); font-size: .82rem; }
@page { margin: 1.5cm 1.4cm; }
@media print {
  html { background: #fff; font-size: 10pt; }
  body { max-width: none; padding: 0; }
  dl.tiles.numbers {
    grid-template-columns: repeat(5, minmax(0, 1fr)) minmax(0, 1.15fr) minmax(0, 1.5fr);
  }
  section { border: 0; border-radius: 0; padding: 0; margin: 0 0 .9cm; }
  h2, h3, caption { break-after: avoid; }
  figure, dl.tiles, .note, .keep, tr { break-inside: avoid; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  dl.tiles dd { font-size: 1.3rem; }
  tbody tr:nth-child(even) { background: none; }
  details::details-content { display: block; content-visibility: visible; }
  summary { list-style: none; color: var(--ink); }
  summary::-webkit-details-marker { display: none; }
}
)";

// --- Texts ---

std::string report_text(std::string_view value) {
  return html_escaped(value);
}

std::string report_number(int value) {
  return std::to_string(value);
}

// A percent as the printed reports round it: "81.3".
std::string report_printed(float value) {
  return format_percent(value, 0);
}

// An unrounded statistic as --json writes it: the shortest text that reads
// back as the same double (through the JSON library; std::to_chars would
// have listdel load the maths library at every start). tenths is how the
// page shows a percent of them.
std::string exact(double value) {
  return nlohmann::json(value).dump();
}
std::string tenths(double value) {
  return format("%.1f", value);
}

// A statistic as a data element named for its --json member, or a dash
// when it is undefined.
std::string figure_element(std::string_view name, const std::optional<double>& value,
                           std::string (*shown)(double)) {
  if (!value)
    return "<span data-figure=\"" + std::string(name) + "\">" + std::string(report_none) +
           "</span>";
  return "<data data-figure=\"" + std::string(name) + "\" value=\"" + exact(*value) + "\">" +
         shown(*value) + "</data>";
}

// The print run's title of the test without its blanks and line end.
std::string page_title(int16_t test) {
  std::string_view title = run_title_lines[test];
  while (!title.empty() && (title.back() == '\n' || title.back() == ' ')) title.remove_suffix(1);
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return std::string(title);
}

// The last name of the path the class was read from: the management disk's folder.
std::string folder_name(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos && path.size() > 1) path.remove_prefix(slash + 1);
  return std::string(path);
}

// How a student is named on the page: the name, or on a projector the slot.
std::string student_label(const student_row& student, bool anonymous) {
  return anonymous ? "Slot " + report_number(student.slot) : student.name;
}

std::string report_plural(int count, std::string_view one, std::string_view many) {
  return report_number(count) + " " + std::string(count == 1 ? one : many);
}

// The topic's class of a bar: which of the two topics, or neither.
std::string_view topic_class(std::string_view topic) {
  if (topic == breakdown_name(0)) return "usage";
  if (topic == breakdown_name(1)) return "rhetoric";
  return "other";
}
std::string_view entry_class(int entry) {
  const int16_t topic = entry < report_topic_entries
                            ? static_cast<int16_t>(entry + 1)
                            : category_topic(static_cast<int16_t>(entry - 1));
  return topic == topic_usage ? "usage" : topic == topic_rhetoric ? "rhetoric" : "other";
}

// A bar of a topic's class: solid for the first topic, hatched for the second.
void topic_bar(std::string& svg, const svg_box& box, std::string_view css_class,
               const svg_attributes& attributes, std::string_view tooltip) {
  svg_bar(svg, box, css_class, attributes, tooltip);
  if (css_class.ends_with("rhetoric")) svg_hatch(svg, box, 5, "hatch");
}

// A legend swatch: a small inline picture beside its words.
std::string swatch(std::string_view picture, std::string_view words) {
  return "<li><svg viewBox=\"0 0 26 14\" aria-hidden=\"true\">" + std::string(picture) + "</svg>" +
         std::string(words) + "</li>\n";
}
std::string topic_swatches() {
  std::string hatch;
  svg_hatch(hatch, {1, 1, 24, 12}, 5, "hatch");
  return swatch("<rect class=\"usage\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                report_text(breakdown_name(0)) + " (solid)") +
         swatch("<rect class=\"rhetoric\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>" + hatch,
                report_text(breakdown_name(1)) + " (hatched)");
}

// --- The heading and the numbers ---

// A tile of a figure list: the figure above its words.
std::string tile(std::string_view words, const std::string& value) {
  return "<div><dt>" + std::string(words) + "</dt><dd>" + value + "</dd></div>\n";
}
std::string count_tile(std::string_view name, int count, std::string_view words) {
  return tile(words, "<data data-count=\"" + std::string(name) + "\" value=\"" +
                         report_number(count) + "\">" + report_number(count) + "</data>");
}

std::string heading(const class_results& results, const report_settings& settings) {
  const std::string title = report_text(page_title(results.test));
  std::string html = "<header>\n<p class=\"eyebrow\">Class report \u00b7 test #" +
                     report_number(results.test + 1) + "</p>\n<h1>" + title + "</h1>\n";
  html += "<p class=\"meta\"><span>Management disk <strong class=\"folder\">" +
          report_text(folder_name(results.folder)) +
          "</strong></span><span>Made <time datetime=\"" + report_text(settings.date) + "\">" +
          report_text(settings.date) + "</time></span>";
  if (settings.anonymous) html += "<span>Names hidden: each student by roster slot</span>";
  html += "</p>\n<dl class=\"tiles counts\">\n";
  html += count_tile("finished", results.statistics.finished, "finished the test");
  html += count_tile("in_progress", results.in_progress, "tests in progress");
  html += count_tile("score_file_missing", results.score_file_missing,
                     "used slots whose score file is missing");
  html += count_tile("empty_slots", results.empty_slots, "empty slots");
  html += "</dl>\n</header>\n";
  return html;
}

std::string percent_figure(std::string_view name, const std::optional<double>& value) {
  std::string shown = figure_element(name, value, tenths);
  return value ? shown + " <small>%</small>" : shown;
}

std::string numbers_section(const class_results& results) {
  const test_statistics& figures = results.statistics;
  const class_figures& average = results.class_average->figures;
  std::string html =
      "<section id=\"numbers\" aria-labelledby=\"numbers-heading\">\n"
      "<h2 id=\"numbers-heading\">The numbers</h2>\n"
      "<p class=\"lead\">Percent correct of the " +
      report_plural(figures.finished, "student who finished", "students who finished") +
      ", and how far the test's " + report_number(figures.questions) +
      " questions can be trusted to tell the students apart.</p>\n<dl class=\"tiles numbers\">\n";
  html += tile("mean", percent_figure("mean_percent", figures.mean_percent));
  html += tile("median", percent_figure("median_percent", figures.median_percent));
  html += tile("standard deviation", percent_figure("sd_percent", figures.sd_percent));
  html += tile("lowest", percent_figure("lowest_percent", figures.lowest_percent));
  html += tile("highest", percent_figure("highest_percent", figures.highest_percent));
  html += tile("KR-20 reliability", figure_element("kr20", figures.kr20, format_hundredths));
  html += tile("standard error of measurement, in questions",
               figure_element("sem", figures.sem, format_hundredths));
  html += "</dl>\n";
  if (figures.finished < few_students) {
    html += "<p class=\"note\" role=\"note\">Only " +
            report_plural(figures.finished, "student", "students") + " finished: with fewer than " +
            report_number(few_students) +
            " these figures are too few to trust, since one student more or less can turn the "
            "reliability or a question's flag round. Read them as hints.</p>\n";
  }
  html +=
      "<p class=\"explain\">KR-20 tells how consistently the questions measure the same thing "
      "(1 at best); the standard error of measurement how far a student's number correct may "
      "lie from their true score. Both are undefined (" +
      std::string(report_none) +
      ") for fewer than 2 students or when every total is the same.</p>\n";

  // The class average as the printed report gives it.
  html +=
      "<table class=\"class-average keep\">\n<caption>The class average, as the printed report "
      "gives it</caption>\n<thead><tr><th scope=\"col\">Students in class</th>"
      "<th scope=\"col\" class=\"n\">Questions on test</th>"
      "<th scope=\"col\" class=\"n\">Average correct</th>"
      "<th scope=\"col\" class=\"n\">Average incorrect</th>"
      "<th scope=\"col\" class=\"n\">Average percent correct</th></tr></thead>\n<tbody><tr>";
  html += "<td data-figure=\"students\">" + report_number(figures.finished) + "</td>";
  html += "<td class=\"n\" data-figure=\"questions\">" + report_number(figures.questions) + "</td>";
  html += "<td class=\"n\" data-figure=\"average_correct\">" +
          report_printed(average.average_correct) + "</td>";
  html += "<td class=\"n\" data-figure=\"average_incorrect\">" +
          report_printed(average.average_incorrect) + "</td>";
  html += "<td class=\"n\" data-figure=\"average_percent\">" +
          report_printed(average.average_percent) + "</td>";
  html += "</tr></tbody>\n</table>\n</section>\n";
  return html;
}

// --- Chart: how the scores spread ---

std::string bin_label(int bin) {
  const int low = 10 * bin;
  if (bin == percent_bin_count - 1) return report_number(low) + std::string(dash) + "100";
  return report_number(low) + std::string(dash) + report_number(low + 9) + ".9";
}

// A step for the count axis that gives at most about six ticks.
int count_step(int highest) {
  for (int step : {1, 2, 5, 10}) {
    if (highest <= 6 * step) return step;
  }
  return 20;
}

// A label of about width units centred on x, moved inside the chart.
double label_centre(double x, double width, double left, double right) {
  return std::clamp(x, left + width / 2, right - width / 2);
}
double label_width(std::string_view label) {
  return 7.0 * static_cast<double>(label.size());
}

std::string report_spread_section(const class_results& results) {
  const percent_bins bins = percent_histogram(results);
  const float average = results.class_average->figures.average_percent;
  const int highest = *std::max_element(bins.begin(), bins.end());
  const int step = count_step(highest);
  const int top_count = std::max(step, (highest + step - 1) / step * step);

  constexpr double left = 56, right = chart_width - 16, top = 46, bottom = 250, height = 296;
  const svg_scale x{0, 100, left, right};
  const svg_scale y{0, static_cast<double>(top_count), bottom, top};
  const std::string average_text = "class average " + report_printed(average) + " %";

  std::string svg;
  svg_open(
      svg, "spread-chart", chart_width, height, "How the scores spread",
      "A histogram of the " +
          report_plural(results.statistics.finished, "finished student's", "finished students'") +
          " percent correct in bins of 10 points; the class average, " + report_printed(average) +
          " %, is marked by a dashed line. The table below gives the counts.");
  std::vector<svg_tick> ticks;
  for (int count = 0; count <= top_count; count += step)
    ticks.push_back({double(count), report_number(count)});
  svg_value_axis(svg, y, svg_side::left, left, left, right, ticks);
  svg_label(svg, 14, 22, "Students", svg_anchor::start, "axis-title");

  svg_group(svg, "bins");
  for (int bin = 0; bin < percent_bin_count; ++bin) {
    const int count = bins[static_cast<size_t>(bin)];
    const double x0 = x.at(10.0 * bin) + 6, x1 = x.at(10.0 * bin + 10) - 6;
    const double y0 = y.at(count);
    const std::string label = bin_label(bin);
    svg_bar(svg, {x0, y0, x1 - x0, bottom - y0}, "bin",
            {{"data-bin", report_number(bin)}, {"data-count", report_number(count)}},
            label + " %: " + report_plural(count, "student", "students"));
    svg_label(svg, (x0 + x1) / 2, bottom + 18, label, svg_anchor::middle, "tick-label");
  }
  svg_group_end(svg);
  svg_line(svg, left, bottom, right, bottom, "axis-line");
  svg_label(svg, (left + right) / 2, bottom + 40, "Percent correct", svg_anchor::middle,
            "axis-title");

  // The counts after the average's line, so that their white edge keeps
  // them readable where the line runs through them.
  const double at = x.at(rounded_percent(average));
  svg_line(svg, at, 28, at, bottom, "average-line");
  svg_group(svg, "counts");
  for (int bin = 0; bin < percent_bin_count; ++bin) {
    const int count = bins[static_cast<size_t>(bin)];
    svg_label(svg, x.at(10.0 * bin + 5), y.at(count) - 6, report_number(count), svg_anchor::middle,
              "count");
  }
  svg_group_end(svg);
  svg_label(svg, label_centre(at, label_width(average_text), left, right), 20, average_text,
            svg_anchor::middle, "average-label");
  svg_close(svg);

  std::string html =
      "<section id=\"spread\" aria-labelledby=\"spread-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"spread-heading\">How the scores spread</h2>\n"
      "<p class=\"lead\">How many students reached each band of percent correct (the last band "
      "holds 100 %).</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" +
      swatch("<rect class=\"usage\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
             "students in the band, their number above the bar") +
      swatch("<line class=\"average-line\" x1=\"13\" y1=\"0\" x2=\"13\" y2=\"14\"/>",
             report_text(average_text) + " (dashed line)") +
      "</ul>\n</figure>\n</div>\n";

  html +=
      "<table class=\"figures bins keep\">\n<caption>Students by percent correct</caption>\n"
      "<thead><tr><th scope=\"row\">Percent correct</th>";
  for (int bin = 0; bin < percent_bin_count; ++bin)
    html += "<th scope=\"col\" class=\"n\">" + bin_label(bin) + "</th>";
  html += "</tr></thead>\n<tbody><tr><th scope=\"row\">Students</th>";
  for (int bin = 0; bin < percent_bin_count; ++bin)
    html += "<td class=\"n\" data-bin=\"" + report_number(bin) + "\">" +
            report_number(bins[static_cast<size_t>(bin)]) + "</td>";
  html += "</tr></tbody>\n</table>\n</section>\n";
  return html;
}

// --- Chart: topics and categories ---

// Dots of students who share one figure stand in a column on it, one above
// the other without overlapping: on the line, then above and below it in
// turn. A row grows to hold its tallest column, so no dot is hidden.
constexpr double dot_radius = 3.3;
constexpr double dot_pitch = 8.6;  // between the centres of stacked dots
double stack_offset(int index) {
  const int level = (index + 1) / 2;
  return (index % 2 == 1 ? -1.0 : 1.0) * level * dot_pitch;
}
double row_height_for(int tallest_column) {
  constexpr double least = 44, margin = 4;
  return std::max(least, 2 * ((tallest_column / 2) * dot_pitch + dot_radius + margin));
}

std::string report_topics_section(const class_results& results, bool anonymous) {
  const breakdown& class_parts = results.class_average->parts;
  std::vector<const student_row*> finished;
  for (const student_row& student : results.students) {
    if (student.state == student_state::finished) finished.push_back(&student);
  }

  constexpr double label_right = 188, left = 204, right = 628, value_left = 642;
  constexpr double group_gap = 30, bar_height = 16;
  const svg_scale x{0, 100, left, right};
  double y = 8;
  std::string svg;
  std::string rows;
  for (int entry = 0; entry < breakdown_count; ++entry) {
    if (entry == 0 || entry == report_topic_entries) {
      y += group_gap;
      svg_label(rows, 0, y - 10, entry == 0 ? "TOPICS" : "ITEM CATEGORIES", svg_anchor::start,
                "group-title");
    }
    // Each finished student's printed percent and its place in the column
    // of those with the same figure.
    std::vector<std::string> owns;
    std::vector<int> places;
    int tallest = 1;
    for (const student_row* student : finished) {
      owns.push_back(report_printed(student->parts[static_cast<size_t>(entry)].percent));
      places.push_back(static_cast<int>(std::count(owns.begin(), owns.end(), owns.back())) - 1);
      tallest = std::max(tallest, places.back() + 1);
    }
    const double row_height = row_height_for(tallest);
    const double middle = y + row_height / 2;
    const breakdown_figure& part = class_parts[static_cast<size_t>(entry)];
    const std::string name(breakdown_name(entry));
    const std::string share = report_printed(part.percent);
    svg_label(rows, label_right, middle + 4, name, svg_anchor::end, "");
    topic_bar(
        rows,
        {left, middle - bar_height / 2, x.at(rounded_percent(part.percent)) - left, bar_height},
        "class-part " + std::string(entry_class(entry)),
        {{"data-entry", report_number(entry)}, {"data-percent", share}},
        name + ": the class " + share + " % correct");
    svg_group(rows, "dots");
    for (size_t k = 0; k < finished.size(); ++k) {
      const student_row& student = *finished[k];
      svg_dot(rows, x.at(rounded_percent(student.parts[static_cast<size_t>(entry)].percent)),
              middle + stack_offset(places[k]), dot_radius, "dot",
              {{"data-entry", report_number(entry)},
               {"data-slot", report_number(student.slot)},
               {"data-percent", owns[k]}},
              student_label(student, anonymous) + ": " + owns[k] + " %");
    }
    svg_group_end(rows);
    svg_label(rows, value_left, middle + 4, share + " %", svg_anchor::start, "value");
    y += row_height;
  }
  const double bottom = y + 6;
  std::vector<svg_tick> ticks;
  for (int percent = 0; percent <= 100; percent += 25)
    ticks.push_back({double(percent), report_number(percent) + " %"});
  svg_open(svg, "topics-chart", chart_width, bottom + 44, "Topics and categories",
           "For the two topics and the six item categories, the class's percent correct as a "
           "bar, with its figure at the right, and each finished student's percent as a dot on "
           "the same scale of 0 to 100 %. The tables below give the figures.");
  svg_value_axis(svg, x, svg_side::bottom, bottom, 14, bottom, ticks);
  svg += rows;
  svg_label(svg, (left + right) / 2, bottom + 38, "Percent correct", svg_anchor::middle,
            "axis-title");
  svg_close(svg);

  std::string html =
      "<section id=\"topics\" aria-labelledby=\"topics-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"topics-heading\">Topics and categories</h2>\n"
      "<p class=\"lead\">Where the class is strong and where it is weak: the class's percent "
      "correct, as on the printed class average, and every student's own.</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" + topic_swatches() +
      swatch("<circle class=\"dot\" cx=\"13\" cy=\"7\" r=\"4\"/>", "one student") +
      "</ul>\n</figure>\n</div>\n";

  html +=
      "<table class=\"figures parts\">\n<caption>The class by topic and category</caption>\n"
      "<thead><tr><th scope=\"col\">Topic or category</th>"
      "<th scope=\"col\" class=\"n\">Questions, summed over the class</th>"
      "<th scope=\"col\" class=\"n\">Correct answers</th>"
      "<th scope=\"col\" class=\"n\">Percent correct</th></tr></thead>\n<tbody>\n";
  for (int entry = 0; entry < breakdown_count; ++entry) {
    const breakdown_figure& part = class_parts[static_cast<size_t>(entry)];
    html += "<tr data-entry=\"" + report_number(entry) + "\"><th scope=\"row\">" +
            report_text(breakdown_name(entry)) + "</th><td class=\"n\">" +
            report_number(part.questions) + "</td><td class=\"n\">" + report_number(part.correct) +
            "</td><td class=\"n percent\">" + report_printed(part.percent) + "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";

  // Every dot's figure: each finished student's percent by topic and category.
  html +=
      "<details class=\"figures\">\n<summary>Each student's percent correct by topic and "
      "category</summary>\n<table class=\"student-parts\">\n<caption>Percent correct of each "
      "finished student</caption>\n<thead><tr><th scope=\"col\">Student</th>";
  for (int entry = 0; entry < breakdown_count; ++entry)
    html += "<th scope=\"col\" class=\"n\">" + report_text(breakdown_name(entry)) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  for (const student_row* student : finished) {
    html += "<tr data-slot=\"" + report_number(student->slot) + "\"><th scope=\"row\">" +
            report_text(student_label(*student, anonymous)) + "</th>";
    for (const breakdown_figure& part : student->parts)
      html += "<td class=\"n\">" + report_printed(part.percent) + "</td>";
    html += "</tr>\n";
  }
  html += "</tbody>\n<tfoot><tr><th scope=\"row\">Class</th>";
  for (const breakdown_figure& part : class_parts)
    html += "<td class=\"n\">" + report_printed(part.percent) + "</td>";
  html += "</tr></tfoot>\n</table>\n</details>\n</section>\n";
  return html;
}

// --- Chart: the questions ---

std::string flags_text(const item_flags& flags) {
  std::string words;
  for (std::string_view word : flag_words(flags)) {
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

std::string question_tooltip(const item_row& item) {
  std::string tip = "Question " + report_number(item.question);
  if (!item.category.empty())
    tip += " (" + std::string(item.category) + ", " + std::string(item.topic) + ")";
  tip += ": " + report_printed(item.percent) + " % correct";
  const std::string flags = flags_text(item.figures.flags);
  if (!flags.empty()) tip += "; flagged " + flags;
  return tip;
}

// The head of a table of questions, and one question as its row: the key's
// count in bold.
std::string questions_head(std::string_view caption) {
  std::string html = "<caption>" + std::string(caption) +
                     "</caption>\n<thead><tr><th scope=\"col\" rowspan=\"2\" class=\"n\">"
                     "Question</th><th scope=\"col\" rowspan=\"2\">Category</th>"
                     "<th scope=\"col\" rowspan=\"2\" class=\"n\">Key</th>"
                     "<th scope=\"col\" rowspan=\"2\" class=\"n\">Percent correct</th>"
                     "<th scope=\"colgroup\" colspan=\"" +
                     report_number(answer_choices + 1) +
                     "\" class=\"group\">Students who answered</th>"
                     "<th scope=\"col\" rowspan=\"2\" class=\"n\">Discrimi\u00adnation</th>"
                     "<th scope=\"col\" rowspan=\"2\" class=\"n\">Point-biserial</th>"
                     "<th scope=\"col\" rowspan=\"2\">Flags</th></tr>\n<tr>";
  for (int choice = 1; choice <= answer_choices; ++choice)
    html += "<th scope=\"col\" class=\"n\">" + report_number(choice) + "</th>";
  html += "<th scope=\"col\" class=\"n\">none</th></tr></thead>\n<tbody>\n";
  return html;
}
std::string question_row(const item_row& item) {
  const item_statistics& figures = item.figures;
  std::string html =
      "<tr data-question=\"" + report_number(item.question) + "\"><th scope=\"row\" " +
      "class=\"n\">" + report_number(item.question) + "</th><td class=\"category\">" +
      (item.category.empty() ? std::string(report_none) : report_text(item.category)) +
      "</td><td class=\"n\">" + report_number(item.key) + "</td><td class=\"n\">" +
      report_printed(item.percent) + "</td>";
  for (int choice = 1; choice <= answer_choices; ++choice) {
    const std::string count = report_number(figures.answered[static_cast<size_t>(choice - 1)]);
    html += "<td class=\"n\">" +
            (choice == item.key ? "<strong class=\"key\">" + count + "</strong>" : count) + "</td>";
  }
  const auto hundredths = [](const std::optional<double>& value) {
    return value ? format_hundredths(*value) : std::string(report_none);
  };
  html += "<td class=\"n\">" + report_number(figures.not_answered) + "</td><td class=\"n\">" +
          hundredths(figures.discrimination) + "</td><td class=\"n\">" +
          hundredths(figures.point_biserial) + "</td><td class=\"flags\">" +
          flags_text(figures.flags) + "</td></tr>\n";
  return html;
}

std::string report_questions_section(const class_results& results) {
  constexpr double left = 48, right = chart_width - 8, top = 36, bottom = 232, height = 286;
  const double column = (right - left) / static_cast<double>(results.items.size());
  const svg_scale y{0, 100, bottom, top};
  std::string svg;
  svg_open(svg, "questions-chart", chart_width, height, "The questions",
           "The " + report_number(static_cast<int>(results.items.size())) +
               " questions' percent correct as bars in question order, solid for " +
               std::string(breakdown_name(0)) + " and hatched for " +
               std::string(breakdown_name(1)) +
               "; a triangle above a bar marks a flagged question. The tables below give the "
               "figures.");
  std::vector<svg_tick> ticks;
  for (int percent = 0; percent <= 100; percent += 25)
    ticks.push_back({double(percent), report_number(percent) + " %"});
  svg_value_axis(svg, y, svg_side::left, left, left, right, ticks);

  std::vector<const item_row*> flagged;
  svg_group(svg, "questions");
  for (size_t k = 0; k < results.items.size(); ++k) {
    const item_row& item = results.items[k];
    const double middle = left + column * (static_cast<double>(k) + 0.5);
    const double y0 = y.at(rounded_percent(item.percent));
    const std::string flags = flags_text(item.figures.flags);
    topic_bar(svg, {middle - column * 0.36, y0, column * 0.72, bottom - y0},
              "question " + std::string(topic_class(item.topic)),
              {{"data-question", report_number(item.question)},
               {"data-percent", report_printed(item.percent)},
               {"data-flags", flags}},
              question_tooltip(item));
    if (!flags.empty()) {
      flagged.push_back(&item);
      svg_shape(svg, {middle - 3.6, y0 - 11, middle + 3.6, y0 - 11, middle, y0 - 4}, "flag",
                "Question " + report_number(item.question) + ": " + flags);
    }
    if (item.question == 1 || item.question % 5 == 0)
      svg_label(svg, middle, bottom + 18, report_number(item.question), svg_anchor::middle,
                "tick-label");
  }
  svg_group_end(svg);
  svg_line(svg, left, bottom, right, bottom, "axis-line");
  svg_label(svg, (left + right) / 2, bottom + 40, "Question", svg_anchor::middle, "axis-title");
  svg_label(svg, 4, 18, "Percent correct", svg_anchor::start, "axis-title");
  svg_close(svg);

  std::string html =
      "<section id=\"questions\" aria-labelledby=\"questions-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"questions-heading\">The questions</h2>\n"
      "<p class=\"lead\">Which questions went wrong: each question's percent correct, in the "
      "order of the test.</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" + topic_swatches();
  const bool any_other = std::any_of(results.items.begin(), results.items.end(),
                                     [](const item_row& item) { return item.topic.empty(); });
  if (any_other)
    html += swatch("<rect class=\"other\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                   "no topic (an item category other than 1 to 6)");
  html += swatch("<polygon class=\"flag\" points=\"8,2 18,2 13,12\"/>", "flagged: see below") +
          "</ul>\n</figure>\n</div>\n";

  html += "<div class=\"figures\">\n";
  if (flagged.empty()) {
    html += "<p>No question is flagged.</p>\n";
  } else {
    html += "<table class=\"flagged\">\n" +
            questions_head("The flagged questions (the key's count underlined)");
    for (const item_row* item : flagged) html += question_row(*item);
    html += "</tbody>\n</table>\n";
  }
  html +=
      "<dl class=\"words\"><dt>hard</dt><dd>under 30 % correct</dd><dt>easy</dt><dd>over 90 % "
      "correct</dd><dt>check-key</dt><dd>the discrimination or the point-biserial below 0, or a "
      "wrong answer chosen by more of the strongest students than the key: check the key in "
      "the answer key file</dd><dt>weak</dt><dd>point-biserial from 0 to under 0.20</dd></dl>\n"
      "</div>\n";

  html += "<details class=\"figures\">\n<summary>All " +
          report_number(static_cast<int>(results.items.size())) +
          " questions</summary>\n<table class=\"all-questions\">\n" +
          questions_head("Every question (the key's count underlined)");
  for (const item_row& item : results.items) html += question_row(item);
  html += "</tbody>\n</table>\n</details>\n</section>\n";
  return html;
}

// --- The students ---

std::string minibar(float percent) {
  return "<svg class=\"minibar\" viewBox=\"0 0 100 10\" preserveAspectRatio=\"none\" "
         "aria-hidden=\"true\"><rect class=\"track\" width=\"100\" height=\"10\"/>"
         "<rect class=\"fill\" width=\"" +
         svg_number(rounded_percent(percent)) + "\" height=\"10\"/></svg>";
}

std::string students_section(const class_results& results, const report_settings& settings) {
  std::string html =
      "<section id=\"students\" aria-labelledby=\"students-heading\">\n"
      "<h2 id=\"students-heading\">The students</h2>\n";
  if (results.students.empty()) {
    return html + "<p>No roster slot of this test is in use.</p>\n</section>\n";
  }
  html +=
      "<table class=\"students\">\n<caption>The roster slots in use</caption>\n<thead><tr>"
      "<th scope=\"col\" class=\"n\">Slot</th>";
  if (!settings.anonymous) html += "<th scope=\"col\">Name</th>";
  html +=
      "<th scope=\"col\">State</th><th scope=\"col\" class=\"n\">Correct</th>"
      "<th scope=\"col\">Percent correct</th>"
      "<th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(0)) + "</th><th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(1)) + "</th></tr></thead>\n<tbody>\n";
  for (const student_row& student : results.students) {
    const bool done = student.state == student_state::finished;
    html += "<tr class=\"student\" data-slot=\"" + report_number(student.slot) +
            "\"><th scope=\"row\" " + "class=\"n slot\">" + report_number(student.slot) + "</th>";
    if (!settings.anonymous) html += "<td class=\"name\">" + report_text(student.name) + "</td>";
    html += "<td class=\"state\">" + std::string(state_text(student.state)) + "</td>";
    if (done) {
      html += "<td class=\"n correct\">" + report_number(student.correct) +
              "</td><td class=\"percent\"><span class=\"value\">" +
              report_printed(student.percent) + "</span>" + minibar(student.percent) + "</td>";
      for (int entry = 0; entry < report_topic_entries; ++entry)
        html += "<td class=\"n topic\">" +
                report_printed(student.parts[static_cast<size_t>(entry)].percent) + "</td>";
    } else {
      for (std::string_view cell : {"n correct", "percent", "n topic", "n topic"})
        html += "<td class=\"" + std::string(cell) + "\">" +
                (cell == "percent" ? "<span class=\"value\">" + std::string(report_none) + "</span>"
                                   : std::string(report_none)) +
                "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n";
  if (results.class_average) {
    const class_average_row& average = *results.class_average;
    html += "<tfoot><tr><th scope=\"row\" colspan=\"" + report_number(settings.anonymous ? 2 : 3) +
            "\">Class average</th><td class=\"n\">" +
            report_printed(average.figures.average_correct) +
            "</td><td class=\"percent\"><span class=\"value\">" +
            report_printed(average.figures.average_percent) + "</span>" +
            minibar(average.figures.average_percent) + "</td>";
    for (int entry = 0; entry < report_topic_entries; ++entry)
      html += "<td class=\"n\">" +
              report_printed(average.parts[static_cast<size_t>(entry)].percent) + "</td>";
    html += "</tr></tfoot>\n";
  }
  html += "</table>\n</section>\n";
  return html;
}

// The UTC day of a number of seconds since 1970-01-01 as YYYY-MM-DD.
std::string utc_date(int64_t seconds) {
  using namespace std::chrono;
  const year_month_day day{floor<days>(sys_seconds{seconds * 1s})};
  return format("%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
}

int run_report(int16_t test, bool anonymous) {
  const std::optional<std::string> date =
      heading_date(std::getenv(epoch_variable.data()), std::time(nullptr));
  if (!date) {
    stdstream_err(std::string(listdel_name) + ": " + std::string(epoch_variable) +
                  " is not a whole number of seconds since 1970-01-01 00:00 UTC\n");
    return exit_run_failed;
  }
  const report_settings settings{*date, anonymous};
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

// The heading, then the numbers and the three charts when anybody finished,
// then the students.
std::string report_page(const class_results& results, const report_settings& settings) {
  const std::string title = report_text(page_title(results.test));
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"listdel --report\">\n<title>" +
      title + " \u00b7 " + report_text(folder_name(results.folder)) + " \u00b7 " +
      report_text(settings.date) + "</title>\n<style>\n" + std::string(report_style_sheet) +
      "</style>\n</head>\n<body>\n";
  html += heading(results, settings);
  html += "<main>\n";
  if (results.class_average) {
    html += numbers_section(results);
    html += report_spread_section(results);
    html += report_topics_section(results, settings.anonymous);
    html += report_questions_section(results);
  } else {
    html +=
        "<section id=\"numbers\">\n<h2>No results yet</h2>\n<p class=\"empty\">Nobody has "
        "finished test #" +
        report_number(results.test + 1) +
        " yet: there are no scores to chart. The charts appear once a student's finished "
        "test is saved to this disk.</p>\n</section>\n";
  }
  html += students_section(results, settings);
  html += "</main>\n<footer>Made by listdel --report " + report_number(results.test + 1) +
          " from the roster, the answer key and the score files of the management disk: the "
          "figures of the printed reports and of listdel --json " +
          report_number(results.test + 1) + ".</footer>\n</body>\n</html>\n";
  return html;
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
