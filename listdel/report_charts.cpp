// The report page's charts: each an inline SVG drawn by listdel/svg_chart,
// with its title, description, legend and the tables of its figures.
#include "listdel/report_charts.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "listdel/html_text.h"
#include "listdel/report_text.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"

namespace {

// Draws the report page's three sections: how the scores spread, the topics and categories, and
// the questions. Each function draws its chart into one string, wraps it in a section with a
// legend and appends tables of the same figures, so what the chart shows can also be read as
// numbers. Bars of a topic go through topic_bar, which keeps colour and hatching the same in the
// charts and the legends. Positions use rounded_percent and texts report_printed. The first two
// sections dereference results.class_average without a test, so it has to be there before they are
// called.
constexpr double chart_width = 720;  // every chart's width in its own units
constexpr std::string_view dash = "\u2013";

// The topic's class of a bar: which of the two topics, or neither.
std::string_view topic_class(std::string_view topic) {
  // Compares the words themselves, so topic must be spelled as breakdown_name gives it; an empty
  // topic falls through to "other".
  if (topic == breakdown_name(0)) return "usage";
  if (topic == breakdown_name(1)) return "rhetoric";
  return "other";
}
// Entries 0 and 1 are topics 1 and 2. The entries after them are categories, whose number is the
// entry less 1: entry 2 is category 1 and entry 7 is category 6. That subtraction relies on there
// being two topic entries.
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
  // The topic has to be the last word of css_class, as in "class-part rhetoric" or "question
  // rhetoric"; with another word after it the hatching would be lost. The hatch follows the bar so
  // that it lies over it.
  if (css_class.ends_with("rhetoric")) svg_hatch(svg, box, 5, "hatch");
}

std::string topic_swatches() {
  std::string hatch;
  // The box repeats the swatch's rectangle and the spacing that of topic_bar, so that the legend
  // matches the bars.
  svg_hatch(hatch, {1, 1, 24, 12}, 5, "hatch");
  return report_swatch("<rect class=\"usage\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                       report_text(breakdown_name(0)) + " (solid)") +
         report_swatch(
             "<rect class=\"rhetoric\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>" + hatch,
             report_text(breakdown_name(1)) + " (hatched)");
}

// How a student is named on the page: the name, or on a projector the slot.
std::string student_label(const student_row& student, bool anonymous) {
  // The name is unescaped here; the table of students passes the label through html_isolated.
  return anonymous ? "Slot " + report_number(student.slot) : student.name;
}

// --- Chart: how the scores spread ---

std::string bin_label(int bin) {
  const int low = 10 * bin;
  // The last bin includes its upper end, so its label runs to 100 where the others stop just below
  // the next bin: bin 3 is 30 to 39.9, the last one 90 to 100.
  if (bin == percent_bin_count - 1) return report_number(low) + std::string(dash) + "100";
  return report_number(low) + std::string(dash) + report_number(low + 9) + ".9";
}

// A step for the count axis that gives at most about six ticks.
int count_step(int highest) {
  // The smallest step that covers highest in six steps wins: 12 students in the fullest bin give
  // 2, and 13 give 5. Above 60 the step is 20, however many ticks that makes.
  for (int step : {1, 2, 5, 10}) {
    if (highest <= 6 * step) return step;
  }
  return 20;
}

// A label of about width units centred on x, moved inside the chart.
double label_centre(double x, double width, double left, double right) {
  // std::clamp needs its lower bound not to exceed the upper, so width must not be more than right
  // - left. Between 56 and 704, a label 140 units wide keeps its centre from 126 to 634.
  return std::clamp(x, left + width / 2, right - width / 2);
}
double label_width(std::string_view label) {
  // An estimate of 7 units a character, enough to keep a label off the edges: 20 characters count
  // as 140 units. size() counts bytes, so it suits plain ASCII labels.
  return 7.0 * static_cast<double>(label.size());
}

// --- Chart: topics and categories ---

// Dots of students who share one figure stand in a column on it, one above
// the other without overlapping: on the line, then above and below it in
// turn. A row grows to hold its tallest column, so no dot is hidden.
constexpr double dot_radius = 3.3;
// More than the diameter of 6.6, which leaves 2 units between neighbours.
constexpr double dot_pitch = 8.6;  // between the centres of stacked dots
double stack_offset(int index) {
  // The whole-number division pairs the indexes up: 0 stays on the line, 1 and 2 are level 1, 3
  // and 4 level 2. Odd ones go up, which is negative as y grows downwards: index 1 gives -8.6,
  // index 2 gives 8.6 and index 3 gives -17.2.
  const int level = (index + 1) / 2;
  return (index % 2 == 1 ? -1.0 : 1.0) * level * dot_pitch;
}
double row_height_for(int tallest_column) {
  constexpr double least = 44, margin = 4;
  // A column of n dots reaches level n / 2 in whole numbers, the same that stack_offset gives its
  // last dot. Three dots need 31.8 and get the least height of 44; four or five need 2 * (17.2 +
  // 3.3 + 4) = 49. Room is kept on both sides alike, so the middle of the row stays on the bar.
  return std::max(least, 2 * ((tallest_column / 2) * dot_pitch + dot_radius + margin));
}

// --- Chart: the questions ---

std::string flags_text(const item_flags& flags) {
  // The flags' words with a blank between them. Empty means not flagged, and the callers use it as
  // that test.
  std::string words;
  for (std::string_view word : flag_words(flags)) {
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

std::string question_tooltip(const item_row& item) {
  std::string tip = "Question " + report_number(item.question);
  // A question without a category has nothing for the brackets, so they are left out with it.
  if (!item.category.empty())
    tip += " (" + std::string(item.category) + ", " + std::string(item.topic) + ")";
  tip += ": " + report_printed(item.percent) + " % correct";
  const std::string flags = flags_text(item.figures.flags);
  if (!flags.empty()) tip += "; flagged " + flags;
  return tip;
}

// The head of a table of questions, and one question as its row: the key's
// count in bold.
std::string questions_head(std::string_view caption_id, std::string_view caption) {
  // The caption is written as it is, so callers pass markup or plain words of their own. The
  // result ends inside the table body: the caller opens the table before it, adds rows and closes
  // both.
  std::string html = "<caption id=\"" + std::string(caption_id) + "\">" + std::string(caption) +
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
  // The second head row: one column per choice and one for no answer, which together make up the
  // answer_choices + 1 columns that the group head spans.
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
  // Choices count from 1 and the counts are stored from 0, hence the shift by one. The order has
  // to follow the numbered columns of questions_head, with the unanswered count after them.
  for (int choice = 1; choice <= answer_choices; ++choice) {
    const std::string count = report_number(figures.answered[static_cast<size_t>(choice - 1)]);
    html += "<td class=\"n\">" +
            (choice == item.key ? "<strong class=\"key\">" + count + "</strong>" : count) + "</td>";
  }
  // An undefined statistic shows report_none, not a number that could be taken for a result.
  const auto hundredths = [](const std::optional<double>& value) {
    return value ? format_hundredths(*value) : std::string(report_none);
  };
  html += "<td class=\"n\">" + report_number(figures.not_answered) + "</td><td class=\"n\">" +
          hundredths(figures.discrimination) + "</td><td class=\"n\">" +
          hundredths(figures.point_biserial) + "</td><td class=\"flags\">" +
          flags_text(figures.flags) + "</td></tr>\n";
  return html;
}

}  // namespace

std::string report_spread_section(const class_results& results) {
  const percent_bins bins = percent_histogram(results);
  const float average = results.class_average->figures.average_percent;
  const int highest = *std::max_element(bins.begin(), bins.end());
  const int step = count_step(highest);
  // Rounds highest up to a whole number of steps, so that the axis ends on a tick: 13 with a step
  // of 5 gives 15. The lower limit of one step covers empty bins, where highest is 0 and the scale
  // would otherwise have no length.
  const int top_count = std::max(step, (highest + step - 1) / step * step);

  constexpr double left = 56, right = chart_width - 16, top = 46, bottom = 250, height = 296;
  const svg_scale x{0, 100, left, right};
  // Bottom is given before top because y grows downwards in SVG: a count of 0 lies at 250 and
  // top_count at 46.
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
    // Takes 6 units off either side of the bin, which leaves 12 between neighbouring bars.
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
  // Goes over the bins a second time only to write the numbers, each 6 units above its bar; an
  // empty bin gets its 0 just above the axis.
  for (int bin = 0; bin < percent_bin_count; ++bin) {
    const int count = bins[static_cast<size_t>(bin)];
    svg_label(svg, x.at(10.0 * bin + 5), y.at(count) - 6, report_number(count), svg_anchor::middle,
              "count");
  }
  svg_group_end(svg);
  // The text is centred on the line unless that would push it over an edge: near 0 or 100 % it
  // stays inside while the line keeps its true place.
  svg_label(svg, label_centre(at, label_width(average_text), left, right), 20, average_text,
            svg_anchor::middle, "average-label");
  svg_close(svg);

  std::string html =
      "<section id=\"spread\" aria-labelledby=\"spread-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"spread-heading\">How the scores spread</h2>\n"
      "<p class=\"lead\">How many students reached each band of percent correct (the last band "
      "holds 100 %).</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" +
      report_swatch("<rect class=\"usage\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                    "students in the band, their number above the bar") +
      report_swatch("<line class=\"average-line\" x1=\"13\" y1=\"0\" x2=\"13\" y2=\"14\"/>",
                    report_text(average_text) + " (dashed line)") +
      "</ul>\n</figure>\n</div>\n";

  std::string table =
      "<table class=\"bins keep\">\n<caption id=\"bins-caption\">Students by percent "
      "correct</caption>\n"
      "<thead><tr><th scope=\"row\">Percent correct</th>";
  for (int bin = 0; bin < percent_bin_count; ++bin)
    table += "<th scope=\"col\" class=\"n\">" + bin_label(bin) + "</th>";
  table += "</tr></thead>\n<tbody><tr><th scope=\"row\">Students</th>";
  // data-bin has the same number as on the bin's bar, which ties the cell to the bar.
  for (int bin = 0; bin < percent_bin_count; ++bin)
    table += "<td class=\"n\" data-bin=\"" + report_number(bin) + "\">" +
             report_number(bins[static_cast<size_t>(bin)]) + "</td>";
  table += "</tr></tbody>\n</table>\n";
  html += "<div class=\"figures\">\n" + report_table_box("bins-caption", table) + "</div>\n";
  html += "</section>\n";
  return html;
}

std::string report_topics_section(const class_results& results, bool anonymous) {
  const breakdown& class_parts = results.class_average->parts;
  // Pointers to the finished students in the order of results. The dots and the table of students
  // below both use this list, so that the two show the same people.
  std::vector<const student_row*> finished;
  for (const student_row& student : results.students) {
    if (student.state == student_state::finished) finished.push_back(&student);
  }

  constexpr double label_right = 188, left = 204, right = 628, value_left = 642;
  constexpr double group_gap = 30, bar_height = 16;
  const svg_scale x{0, 100, left, right};
  double y = 8;
  std::string svg;
  // Collected apart from the SVG, because the rows grow with their dots and the chart's height is
  // known only after the last one.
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
    // Starts at 1, so with no finished student a row still gets the least height.
    int tallest = 1;
    for (const student_row* student : finished) {
      owns.push_back(report_printed(student->parts[static_cast<size_t>(entry)].percent));
      // The place is the number of earlier students with the same printed figure: 50.0, 75.0, 50.0
      // give places 0, 0 and 1. The text is compared, not the value behind it, so students whose
      // percents differ only beyond what is printed share a column instead of hiding each other.
      places.push_back(static_cast<int>(std::count(owns.begin(), owns.end(), owns.back())) - 1);
      tallest = std::max(tallest, places.back() + 1);
    }
    // Has to wait for the loop above, since the tallest column of this entry decides the height
    // and with it the middle that the bar, the dots and the labels share.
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
    // The dots come after the bar so that they are painted over it.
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
  svg_open(svg, "topics-chart", chart_width, bottom + 44, "Topics and categories",
           "For the two topics and the six item categories, the class's percent correct as a "
           "bar, with its figure at the right, and each finished student's percent as a dot on "
           "the same scale of 0 to 100 %. The tables below give the figures.");
  // The bottom used here and for the height comes from y after the last row, so this call and
  // svg_open have to stay below the loop.
  report_percent_foot(svg, x, bottom, 14, rows);
  svg_close(svg);

  std::string html =
      "<section id=\"topics\" aria-labelledby=\"topics-heading\">\n<div class=\"keep\">\n"
      "<h2 id=\"topics-heading\">Topics and categories</h2>\n"
      "<p class=\"lead\">Where the class is strong and where it is weak: the class's percent "
      "correct, as on the printed class average, and every student's own.</p>\n<figure>\n" +
      svg + "<ul class=\"legend\">" + topic_swatches() +
      report_swatch("<circle class=\"dot\" cx=\"13\" cy=\"7\" r=\"4\"/>", "one student") +
      "</ul>\n</figure>\n</div>\n";

  std::string table = report_breakdown_table(
      "parts", "parts-caption", "The class by topic and category",
      "<th scope=\"col\" class=\"n\">Questions, summed over the class</th>"
      "<th scope=\"col\" class=\"n\">Correct answers</th>"
      "<th scope=\"col\" class=\"n\">Percent correct</th>",
      [&](int entry) {
        const breakdown_figure& part = class_parts[static_cast<size_t>(entry)];
        return "<td class=\"n\">" + report_number(part.questions) + "</td><td class=\"n\">" +
               report_number(part.correct) + "</td><td class=\"n percent\">" +
               report_printed(part.percent) + "</td>";
      });
  html += "<div class=\"figures\">\n" + report_table_box("parts-caption", table) + "</div>\n";

  // Every dot's figure: each finished student's percent by topic and
  // category. On paper it takes a page of its own, so it prints only when
  // opened.
  table =
      "<table class=\"student-parts\">\n<caption id=\"student-parts-caption\">Percent "
      "correct of each finished student</caption>\n<thead><tr><th scope=\"col\">Student</th>";
  // Columns run in entry order. The body and the foot walk through the parts arrays from the front
  // and rely on those having the same order.
  for (int entry = 0; entry < breakdown_count; ++entry)
    table += "<th scope=\"col\" class=\"n\">" + report_text(breakdown_name(entry)) + "</th>";
  table += "</tr></thead>\n<tbody>\n";
  for (const student_row* student : finished) {
    table += "<tr data-slot=\"" + report_number(student->slot) + "\"><th scope=\"row\">" +
             html_isolated(student_label(*student, anonymous)) + "</th>";
    for (const breakdown_figure& part : student->parts)
      table += "<td class=\"n\">" + report_printed(part.percent) + "</td>";
    table += "</tr>\n";
  }
  // The class's own percents close the table as its foot, under the same columns as the students'.
  table += "</tbody>\n<tfoot><tr><th scope=\"row\">Class</th>";
  for (const breakdown_figure& part : class_parts)
    table += "<td class=\"n\">" + report_printed(part.percent) + "</td>";
  table += "</tr></tfoot>\n</table>\n";
  html +=
      "<details class=\"figures opened-only\">\n<summary>Each student's percent correct by "
      "topic and category</summary>\n" +
      report_table_box("student-parts-caption", table) + "</details>\n</section>\n";
  return html;
}

std::string report_questions_section(const class_results& results) {
  constexpr double left = 48, right = chart_width - 8, top = 36, bottom = 232, height = 286;
  // Divides by the number of questions, so there must be at least one. Fifty would get 664 / 50 =
  // 13.28 units each.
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
  const std::vector<svg_tick> ticks = report_percent_ticks();
  svg_value_axis(svg, y, svg_side::left, left, left, right, ticks);

  // Filled while the bars are drawn and read further down for the table of flagged questions, so
  // the chart has to be drawn first. The pointers lead into results.items, which stays unchanged
  // meanwhile.
  std::vector<const item_row*> flagged;
  svg_group(svg, "questions");
  for (size_t k = 0; k < results.items.size(); ++k) {
    const item_row& item = results.items[k];
    const double middle = left + column * (static_cast<double>(k) + 0.5);
    const double y0 = y.at(rounded_percent(item.percent));
    const std::string flags = flags_text(item.figures.flags);
    // The bar takes 72 % of its column, 36 % on either side of the middle, and the rest is the gap
    // to the next one.
    topic_bar(svg, {middle - column * 0.36, y0, column * 0.72, bottom - y0},
              "question " + std::string(topic_class(item.topic)),
              {{"data-question", report_number(item.question)},
               {"data-percent", report_printed(item.percent)},
               {"data-flags", flags}},
              question_tooltip(item));
    if (!flags.empty()) {
      flagged.push_back(&item);
      // A triangle pointing down, its tip 4 units above the bar. At 100 % its upper edge is at 25,
      // still inside the chart.
      svg_shape(svg, {middle - 3.6, y0 - 11, middle + 3.6, y0 - 11, middle, y0 - 4}, "flag",
                "Question " + report_number(item.question) + ": " + flags);
    }
    // Labels stand at 1, 5, 10, 15 and so on, as the columns are too narrow for a number under
    // each.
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
  // The swatch for bars without a topic is added only if such a question exists, so that the
  // legend does not explain a colour the chart lacks.
  const bool any_other = std::any_of(results.items.begin(), results.items.end(),
                                     [](const item_row& item) { return item.topic.empty(); });
  if (any_other)
    html += report_swatch("<rect class=\"other\" x=\"1\" y=\"1\" width=\"24\" height=\"12\"/>",
                          "no topic (an item category other than 1 to 6)");
  html +=
      report_swatch("<polygon class=\"flag\" points=\"8,2 18,2 13,12\"/>", "flagged: see below") +
      "</ul>\n</figure>\n</div>\n";

  html += "<div class=\"figures\">\n";
  // Asked before the list is looked at: flags held back for want of students are not the same as
  // questions that were judged and found in order, and the reader is told which it is.
  if (results.flags_withheld) {
    std::string why = flags_withheld_text(results.statistics.finished);
    // The text now begins a sentence, so its first letter becomes a capital. front() needs a text
    // that is not empty, and toupper is undefined for a negative char, hence the cast.
    why.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(why.front())));
    html += "<p class=\"withheld\">No question is flagged. " + report_text(why) +
            "; with fewer, one student more or less would turn a flag round.</p>\n";
  } else if (flagged.empty()) {
    html += "<p>No question is flagged.</p>\n";
  } else {
    std::string table =
        "<table class=\"flagged\">\n" +
        questions_head("flagged-caption", "The flagged questions (the key's count underlined)");
    // Question order is kept, as the chart's loop collected them in it. The closing of the body
    // and the table is added on the next line, because questions_head left both open.
    for (const item_row* item : flagged) table += question_row(*item);
    html += report_table_box("flagged-caption", table + "</tbody>\n</table>\n");
  }
  // Two of the limits come from constants; the others, such as 30 %, 90 %, 27 % and 0.20, are
  // plain text and have to be changed by hand when the rules that set the flags change.
  html +=
      "<dl class=\"words\"><dt>hard</dt><dd>under 30 % correct</dd><dt>easy</dt><dd>over 90 % "
      "correct</dd><dt>check-key</dt><dd>a wrong answer chosen by more of the upper group (the "
      "27 % with the highest totals) than the key, and by at least " +
      report_number(check_key_upper_minimum) +
      " of them; or a point-biserial below 0 with a discrimination of -0.20 or less: check the "
      "key in the answer key file</dd><dt>weak</dt><dd>point-biserial from 0 to under "
      "0.20</dd><dt>all of them</dt><dd>from " +
      report_number(flag_students_minimum) + " finished students on</dd></dl>\n</div>\n";

  std::string every =
      "<table class=\"all-questions\">\n" +
      questions_head("all-questions-caption", "Every question (the key's count underlined)");
  // The flagged questions appear here again, in the same form, so this table is complete by
  // itself. Its caption has an id of its own because both tables can be on the page.
  for (const item_row& item : results.items) every += question_row(item);
  html += "<details class=\"figures\">\n<summary>All " +
          report_number(static_cast<int>(results.items.size())) + " questions</summary>\n" +
          report_table_box("all-questions-caption", every + "</tbody>\n</table>\n") +
          "</details>\n</section>\n";
  return html;
}
