// The progress page's charts: each an inline SVG drawn by listdel/svg_chart,
// with its title, description, legend and the table of its figures.
#include "listdel/progress_charts.h"

#include <string_view>
#include <vector>

#include "listdel/html_text.h"
#include "listdel/report_text.h"
#include "listdel/svg_chart.h"

namespace {

// Draws the progress page's two sections as strings of HTML: one row per matched student, and one
// pair of bars per topic and category. In both, the marks go into a string of their own and reach
// the SVG through report_percent_foot, together with the scale and the bottom they were laid out
// for. The figures come ready from progress_results; no percent or gain is computed here. The
// label, gain and cell helpers are shared with the progress page, so a student or a gain reads the
// same in charts and tables. Both charts expect at least one matched student.
constexpr double chart_width = 720;  // every chart's width in its own units

// The words serve as CSS classes: the style sheet picks a run's stroke and dashes and the colour
// of a declined gain by them, so a rename has to be made in both places.
std::string_view trend_class(progress_trend trend) {
  switch (trend) {
    case progress_trend::improved:
      return "improved";
    case progress_trend::same:
      return "same";
    case progress_trend::declined:
      return "declined";
  }
  // Reached only with a value outside the three enumerators, which is then drawn as unchanged.
  return "same";
}

std::string percent_text(double value) {
  return format_tenths(value) + " %";
}

// The table of the students' chart, in the chart's order.
std::string students_table(const std::vector<const progress_student*>& order, bool anonymous) {
  // The rows follow order, the same vector the chart draws from, so row k here is row k of the
  // chart. The caption's id is repeated in the call of report_table_box below; the two must stay
  // equal.
  std::string table =
      "<table class=\"by-gain\">\n<caption id=\"by-gain-caption\">Each student from test #1 "
      "to test #2, the highest gain first</caption>\n<thead><tr><th scope=\"col\">Student</th>"
      "<th scope=\"col\" class=\"n\">Test #1, percent</th>"
      "<th scope=\"col\" class=\"n\">Test #2, percent</th>"
      "<th scope=\"col\" class=\"n\">Gain, points</th></tr></thead>\n<tbody>\n";
  for (const progress_student* student : order) {
    // The slots tell the rows apart when names are hidden, and they equal the data attributes on
    // the student's two dots.
    table += "<tr data-slot-1=\"" + report_number(student->slot_1) + "\" data-slot-2=\"" +
             report_number(student->slot_2) + "\"><th scope=\"row\">" +
             html_isolated(progress_label(*student, anonymous)) + "</th>" +
             progress_figure_cell("percent_1", student->percent_1, format_tenths) +
             progress_figure_cell("percent_2", student->percent_2, format_tenths) +
             progress_figure_cell("gain", student->gain, progress_gain_text) + "</tr>\n";
  }
  table += "</tbody>\n</table>\n";
  return "<details class=\"figures\">\n<summary>Each student's figures, in the chart's "
         "order</summary>\n" +
         report_table_box("by-gain-caption", table) + "</details>\n";
}

}  // namespace

std::string progress_label(const progress_student& student, bool anonymous) {
  // The name is returned unescaped: callers that write it into HTML pass it through html_isolated.
  // The other form names both slots because a student may have a different one on each test, as in
  // "Slots 3 and 5".
  if (!anonymous) return student.name;
  return "Slots " + report_number(student.slot_1) + " and " + report_number(student.slot_2);
}

// A plain double converts to a filled optional, so students' figures and the parts' optional ones
// share this function. shown is a plain function pointer: a lambda that captures something does
// not fit.
std::string progress_figure_cell(std::string_view name, const std::optional<double>& value,
                                 std::string (*shown)(double)) {
  return "<td class=\"n\">" + report_figure(name, value, shown) + "</td>";
}

std::string progress_gain_text(double gain) {
  // Only the plus is added here; the sign of a negative gain is left to format_tenths.
  return (gain > 0 ? "+" : "") + format_tenths(gain);
}

// A row per student: a ring at the percent on test #1, a dot at that on #2,
// the line between them dashed for a decline, the gain at the right.
std::string progress_students_chart(const progress_results& results, bool anonymous) {
  const std::vector<const progress_student*> order = students_by_gain(results);
  // From left to right: names end at 196, the scale runs from 210 to 616, and gains start at 632,
  // clear of a dot at 100 %.
  constexpr double label_right = 196, left = 210, right = 616, value_left = 632;
  constexpr double top = 34, row_height = 24;
  // Rows have a fixed height, so the bottom is known before anything is drawn: three students give
  // 34 + 72 + 6 = 112, and a chart 156 high with the 44 units below it.
  const double bottom = top + row_height * static_cast<double>(order.size()) + 6;
  const svg_scale x{0, 100, left, right};

  std::string svg;
  svg_open(svg, "students-chart", chart_width, bottom + 44, "Each student from test #1 to test #2",
           "For each of the " +
               report_plural(results.class_figures.matched, "student", "students") +
               " who finished both tests, sorted by gain, a ring at the percent correct on test "
               "#1 and a dot at that on test #2 on a scale of 0 to 100 %, joined by a line that "
               "is dashed where the student declined; the gain in points stands at the right. "
               "The table below gives the figures.");
  std::string marks;
  svg_label(marks, value_left, top - 14, "Gain", svg_anchor::start, "axis-title");
  for (size_t k = 0; k < order.size(); ++k) {
    const progress_student& student = *order[k];
    // The half puts the centre in the middle of the row: 46 for the first student, 70 for the
    // second.
    const double middle = top + row_height * (static_cast<double>(k) + 0.5);
    const std::string label = progress_label(student, anonymous);
    const std::string trend(trend_class(student.trend));
    const std::string gain = progress_gain_text(student.gain);
    // What both dots have in common. Each dot takes a copy, so that the percent appended to one
    // does not turn up on the other.
    const svg_attributes slots = {{"data-slot-1", report_number(student.slot_1)},
                                  {"data-slot-2", report_number(student.slot_2)}};
    svg_label(marks, label_right, middle + 4, label, svg_anchor::end, "name");
    // The line comes before the dots because SVG paints in document order: the ring's white fill
    // then covers the line's end.
    svg_line(marks, x.at(student.percent_1), middle, x.at(student.percent_2), middle,
             "run " + trend);
    svg_attributes first = slots;
    // The attribute carries report_exact's text, while the tooltip shows tenths.
    first.push_back({"data-percent", report_exact(student.percent_1)});
    svg_dot(marks, x.at(student.percent_1), middle, 5.5, "first", first,
            label + ": " + percent_text(student.percent_1) + " on test #1");
    svg_attributes second = slots;
    second.push_back({"data-percent", report_exact(student.percent_2)});
    // The dot comes after the ring and is smaller, 3.6 against 5.5, so with equal percents it
    // shows inside the ring.
    svg_dot(
        marks, x.at(student.percent_2), middle, 3.6, "second", second,
        label + ": " + percent_text(student.percent_2) + " on test #2, gain " + gain + " points");
    svg_label(marks, value_left, middle + 4, gain, svg_anchor::start, "value gain " + trend);
  }
  report_percent_foot(svg, x, bottom, top - 8, marks);
  svg_close(svg);

  std::string html =
      "<section id=\"each-student\" aria-labelledby=\"each-student-heading\">\n"
      "<div class=\"keep\">\n<h2 id=\"each-student-heading\">Each student from test #1 to test "
      "#2</h2>\n<p class=\"lead\">Who improved and by how much: the highest gain at the "
      "top.</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" +
      report_swatch("<circle class=\"first\" cx=\"7\" cy=\"7\" r=\"4.5\"/>", "test #1 (ring)") +
      report_swatch("<circle class=\"second\" cx=\"19\" cy=\"7\" r=\"3.5\"/>", "test #2 (dot)") +
      report_swatch("<line class=\"run improved\" x1=\"2\" y1=\"7\" x2=\"24\" y2=\"7\"/>",
                    "improved (solid)") +
      report_swatch("<line class=\"run declined\" x1=\"2\" y1=\"7\" x2=\"24\" y2=\"7\"/>",
                    "declined (dashed)") +
      "</ul>\n</figure>\n</div>\n";
  html += students_table(order, anonymous);
  html += "</section>\n";
  return html;
}

// A pair of bars per topic and category: test #1 light and hatched above,
// test #2 dark and solid below it, each with its figure at the right.
std::string progress_parts_chart(const progress_results& results) {
  const progress_parts& parts = results.class_figures.parts;
  constexpr double label_right = 188, left = 204, right = 600, value_left = 612;
  constexpr double group_gap = 30, bar_height = 12, bar_gap = 3, row_height = 40;
  const svg_scale x{0, 100, left, right};
  double y = 8;
  // Rows are drawn before the SVG is opened, since the chart's height depends on where y ends.
  std::string rows;
  for (int entry = 0; entry < breakdown_count; ++entry) {
    // Entries below report_topic_entries are topics, the rest categories. Each group starts 30
    // units lower to make room for its title: the first row starts at 38, with the title's
    // baseline at 28.
    if (entry == 0 || entry == report_topic_entries) {
      y += group_gap;
      svg_label(rows, 0, y - 10, entry == 0 ? "TOPICS" : "ITEM CATEGORIES", svg_anchor::start,
                "group-title");
    }
    const progress_part& part = parts[static_cast<size_t>(entry)];
    const std::string name(breakdown_name(entry));
    const double middle = y + row_height / 2;
    svg_label(rows, label_right, middle + 4, name, svg_anchor::end, "");
    for (int test = 0; test < test_count; ++test) {
      const std::optional<double>& value = test == 0 ? part.percent_1 : part.percent_2;
      // The pair is centred on the row with the gap across the middle. In the first row, middle is
      // 58: test #1 covers 44.5 to 56.5, test #2 59.5 to 71.5.
      const double y0 = middle - bar_height - bar_gap / 2 + test * (bar_height + bar_gap);
      const std::string shown = value ? percent_text(*value) : std::string(report_none);
      // An undefined percent gets no bar but still gets its label below, which tells it apart from
      // 0 %, a bar without width.
      if (value) {
        const svg_box box{left, y0, x.at(*value) - left, bar_height};
        svg_bar(rows, box, test == 0 ? "bar-1" : "bar-2",
                {{"data-entry", report_number(entry)},
                 {"data-test", report_number(test + 1)},
                 {"data-percent", report_exact(*value)}},
                name + ", test #" + report_number(test + 1) + ": the class " + shown);
        // Drawn after the bar so that it lies on top.
        if (test == 0) svg_hatch(rows, box, 5, "hatch");
      }
      svg_label(rows, value_left, y0 + bar_height - 2, "#" + report_number(test + 1) + " " + shown,
                svg_anchor::start, "value");
    }
    y += row_height;
  }
  // Two topics and six categories bring y to 388, so bottom is 394 and the chart 438 high.
  const double bottom = y + 6;
  std::string svg;
  svg_open(svg, "parts-chart", chart_width, bottom + 44, "Topics and categories on both tests",
           "For the two topics and the six item categories, the class's percent correct on "
           "test #1 as a light hatched bar and on test #2 as a dark bar below it, on a scale of "
           "0 to 100 %, over the students who finished both tests. The table below gives the "
           "figures.");
  report_percent_foot(svg, x, bottom, 14, rows);
  svg_close(svg);

  // The same box as the legend's rectangle and the same spacing as on the bars, so that the swatch
  // looks like what it explains.
  std::string hatch;
  svg_hatch(hatch, {1, 1, 24, 12}, 5, "hatch");
  std::string html =
      "<section id=\"parts\" aria-labelledby=\"parts-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"parts-heading\">Topics and categories</h2>\n"
      "<p class=\"lead\">Where the class gained and where it did not: its percent correct on "
      "test #1 and on test #2, over the students who finished both.</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" +
      report_swatch("<rect class=\"bar-1\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>" + hatch,
                    "test #1 (light, hatched)") +
      report_swatch("<rect class=\"bar-2\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                    "test #2 (dark, solid)") +
      "</ul>\n</figure>\n</div>\n";

  // The head cells and the cells the lambda returns must agree in number and order.
  const std::string table = report_breakdown_table(
      "parts keep", "parts-caption", "The class by topic and category",
      "<th scope=\"col\" class=\"n\">Test #1, percent</th>"
      "<th scope=\"col\" class=\"n\">Test #2, percent</th>",
      [&](int entry) {
        const progress_part& part = parts[static_cast<size_t>(entry)];
        return progress_figure_cell("percent_1", part.percent_1, format_tenths) +
               progress_figure_cell("percent_2", part.percent_2, format_tenths);
      });
  html += "<div class=\"figures\">\n" + report_table_box("parts-caption", table) + "</div>\n";
  return html + "</section>\n";
}
