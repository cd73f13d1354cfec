// The comparison of several classes on the report page: tables of each
// class's figures and an inline SVG chart of their scores, drawn by
// listdel/svg_chart.
#include "listdel/class_comparison.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "listdel/html_text.h"
#include "listdel/report_text.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"

namespace {

constexpr double chart_width = 720;  // as the page's other charts
constexpr double dot_radius = 3.3;
// The pitch exceeds a dot's diameter (2 * 3.3 = 6.6), so stacked dots stand 2 units apart instead
// of touching.
constexpr double dot_pitch = 8.6;  // between the centres of dots of one figure

// The optional value is handed on as it is, so report_figure settles how an absent figure looks.
// KR-20 does not go through here, because it is formatted to hundredths.
std::string percent_cell(std::string_view name, const std::optional<double>& value) {
  return "<td class=\"n\">" + report_figure(name, value, format_tenths) + "</td>";
}

// A class's name as a table's row or column head.
std::string class_head(const class_part& part, std::string_view scope) {
  return "<th scope=\"" + std::string(scope) + "\">" + html_isolated(part.name) + "</th>";
}

// A row per class: how many finished, and the spread of their percents.
std::string classes_table(const class_results& results) {
  // The caption's id must stay the same as the one given to report_table_box at the end, and the
  // order of the heads must match the order in which the loop adds its cells.
  std::string table =
      "<table class=\"classes\">\n<caption id=\"classes-caption\">Each class's figures, of "
      "the students who finished</caption>\n<thead><tr><th scope=\"col\">Class</th>"
      "<th scope=\"col\" class=\"n\">Finished</th><th scope=\"col\" class=\"n\">Mean %</th>"
      "<th scope=\"col\" class=\"n\">Median %</th>"
      "<th scope=\"col\" class=\"n\">Standard deviation</th>"
      "<th scope=\"col\" class=\"n\">Lowest %</th><th scope=\"col\" class=\"n\">Highest %</th>"
      "<th scope=\"col\" class=\"n\">KR-20</th></tr></thead>\n<tbody>\n";
  for (size_t c = 0; c < results.classes.size(); ++c) {
    const class_part& part = results.classes[c];
    const test_statistics& figures = part.statistics;
    // Classes are numbered from 1 in data-class, and scores_chart numbers its dots the same way,
    // so a row and its dots carry the same value.
    table += "<tr class=\"class\" data-class=\"" + report_number(static_cast<int>(c) + 1) + "\">" +
             class_head(part, "row") + "<td class=\"n\" data-figure=\"finished\">" +
             report_number(figures.finished) + "</td>" +
             percent_cell("mean_percent", figures.mean_percent) +
             percent_cell("median_percent", figures.median_percent) +
             percent_cell("sd_percent", figures.sd_percent) +
             percent_cell("lowest_percent", figures.lowest_percent) +
             percent_cell("highest_percent", figures.highest_percent) + "<td class=\"n\">" +
             report_figure("kr20", figures.kr20, format_hundredths) + "</td></tr>\n";
  }
  table += "</tbody>\n</table>\n";
  return report_table_box("classes-caption", table);
}

// Each class's finished students as dots on one axis of 0 to 100 %, a row
// per class under its name, the class's mean marked; dots of one printed
// figure stand one above the other.
std::string scores_chart(const class_results& results, bool anonymous) {
  // The axis runs from 24 to 720 - 24 = 696, the same for every class, so the dots of different
  // rows can be compared by eye.
  constexpr double left = 24, right = chart_width - 24, label_height = 18;
  const svg_scale x{0, 100, left, right};
  // The rows are drawn into a string of their own because svg_open needs the full height, which is
  // known only after the last class has been laid out.
  std::string rows;
  double y = 8;
  for (size_t c = 0; c < results.classes.size(); ++c) {
    const class_part& part = results.classes[c];
    std::vector<std::pair<const student_row*, int>> dots;  // a student and their place
    // Runs parallel to dots: figures[k] is the printed percent of the student in dots[k], so the
    // two must be filled together.
    std::vector<std::string> figures;
    int tallest = 1;
    for (const student_row& student : results.students) {
      // A student belongs to a row by position in results.classes. One who has not finished, or
      // whose index matches no class, gets no dot.
      if (student.class_index != static_cast<int16_t>(c) ||
          student.state != student_state::finished)
        continue;
      figures.push_back(report_printed(student.percent));
      // The figure is added before it is counted, so the count includes the student and starts at
      // 1. Printed figures A, B, A give places 1, 1, 2, stored as 0, 0, 1: the third dot stands
      // one pitch above the first. Comparing the printed text piles up students whose raw percents
      // differ only beyond what is printed.
      const int place =
          static_cast<int>(std::count(figures.begin(), figures.end(), figures.back()));
      dots.emplace_back(&student, place - 1);
      tallest = std::max(tallest, place);
    }
    svg_label(rows, left, y + 12, part.name, svg_anchor::start, "group-title");
    // Piles of one or two dots fit the minimum height (2 * 8.6 + 10 = 27.2, raised to 28); three
    // need 3 * 8.6 + 10 = 35.8.
    const double row_height = std::max(28.0, tallest * dot_pitch + 10);
    // The centre of the lowest dots. The axis line is drawn 2 units below their edge and 2 above
    // the row's bottom; higher dots are placed by subtracting from this, as y grows downwards in
    // SVG.
    const double base = y + label_height + row_height - dot_radius - 4;
    svg_line(rows, left, base + dot_radius + 2, right, base + dot_radius + 2, "axis-line");
    // A class without a mean gets no line. It is added before the dots, so the dots are painted
    // over it.
    if (part.statistics.mean_percent) {
      const double mean_x = x.at(*part.statistics.mean_percent);
      svg_line(rows, mean_x, y + label_height, mean_x, base + dot_radius + 2, "average-line");
    }
    svg_group(rows, "dots");
    for (size_t k = 0; k < dots.size(); ++k) {
      const student_row& student = *dots[k].first;
      // With anonymous set, or with no name, the slot number stands in for the student in the
      // dot's text.
      const std::string who =
          anonymous || student.name.empty() ? "Slot " + report_number(student.slot) : student.name;
      // The x comes from the rounded percent, in keeping with the piles, which are counted by
      // printed figure.
      svg_dot(rows, x.at(rounded_percent(student.percent)), base - dots[k].second * dot_pitch,
              dot_radius, "dot",
              {{"data-class", report_number(static_cast<int>(c) + 1)},
               {"data-slot", report_number(student.slot)},
               {"data-percent", figures[k]}},
              who + ": " + figures[k] + " %");
    }
    svg_group_end(rows);
    y += label_height + row_height + 8;
  }
  // Two classes with low piles take 8 + 2 * (18 + 28 + 8) = 116, so bottom is 120 and the chart
  // 164 high; the 44 units below bottom are left for the foot.
  const double bottom = y + 4;
  std::string svg;
  svg_open(svg, "classes-chart", chart_width, bottom + 44, "The classes' scores",
           "For each class, in the order named, each finished student's percent correct as a "
           "dot on one scale of 0 to 100 %, the class's mean as a dashed line. The table above "
           "gives each class's figures.");
  // The rows built above enter the drawing through this call.
  report_percent_foot(svg, x, bottom, 8, rows);
  svg_close(svg);
  return "<figure>\n" + svg + "<ul class=\"legend\">" +
         report_swatch("<circle class=\"dot\" cx=\"13\" cy=\"7\" r=\"4\"/>", "one student") +
         report_swatch("<line class=\"average-line\" x1=\"13\" y1=\"0\" x2=\"13\" y2=\"14\"/>",
                       "the class's mean") +
         "</ul>\n</figure>\n";
}

// The columns of a table class by class.
std::string class_columns(const class_results& results) {
  // The heads follow the order of results.classes. The cells of parts_table and questions_part
  // walk the same vector, which keeps each figure under its class.
  std::string heads;
  for (const class_part& part : results.classes) {
    heads += "<th scope=\"col\" class=\"n\">" + html_isolated(part.name) + "</th>";
  }
  return heads;
}

// report_breakdown_table asks the lambda for the cells of one entry at a time. The entry is used
// directly as an index into each class average's parts; a class with no average shows report_none
// in every row.
std::string parts_table(const class_results& results) {
  const std::string table = report_breakdown_table(
      "class-parts", "class-parts-caption",
      "Percent correct by topic and category, class by class, as each class's printed class "
      "average gives it",
      class_columns(results), [&](int entry) {
        std::string cells;
        for (const class_part& part : results.classes) {
          cells +=
              "<td class=\"n\">" +
              (part.class_average
                   ? report_printed(part.class_average->parts[static_cast<size_t>(entry)].percent)
                   : std::string(report_none)) +
              "</td>";
        }
        return cells;
      });
  return report_table_box("class-parts-caption", table);
}

// "questions 12 and 40", or "none".
std::string question_list(const std::vector<int>& questions) {
  if (questions.empty()) return "none";
  std::string text = questions.size() == 1 ? "question " : "questions ";
  for (size_t k = 0; k < questions.size(); ++k) {
    // The last item is joined by "and", the earlier ones by commas: 3, 12, 40 gives "questions 3,
    // 12 and 40".
    if (k > 0) text += k + 1 == questions.size() ? " and " : ", ";
    text += report_number(questions[k]);
  }
  return text;
}

// One pass over the questions fills both lists and the table rows, since the lists are printed
// ahead of the table. Questions are counted from 0 inside and shown from 1.
std::string questions_part(const class_results& results) {
  std::vector<int> everywhere, in_one;
  std::string rows;
  for (int i = 0; i < question_count; ++i) {
    const class_contrast contrast = class_contrast_of(results, i);
    if (contrast == class_contrast::hard_everywhere) everywhere.push_back(i + 1);
    if (contrast == class_contrast::hard_in_one_class) in_one.push_back(i + 1);
    const std::string_view mark = contrast_text(contrast);
    // A question without a contrast text gets no data-contrast attribute, but its last cell is
    // still written, empty, to keep the columns even.
    rows += "<tr data-question=\"" + report_number(i + 1) + "\"" +
            (mark.empty() ? "" : " data-contrast=\"" + std::string(mark) + "\"") +
            "><th scope=\"row\" class=\"n\">" + report_number(i + 1) + "</th>";
    for (const class_part& part : results.classes) {
      const std::optional<float> percent = class_item_percent(part, i);
      rows += "<td class=\"n\">" + (percent ? report_printed(*percent) : std::string(report_none)) +
              "</td>";
    }
    rows += "<td class=\"contrast\">" + std::string(mark) + "</td></tr>\n";
  }
  // The limits of 30 % and 60 % are only wording here. class_contrast_of makes the decision, so a
  // change to its limits must be repeated in this text.
  std::string html =
      "<h3>The questions, class by class</h3>\n<ul class=\"contrasts\">\n"
      "<li><strong>Hard everywhere</strong> (under 30 % correct in every class), a question "
      "or a topic to look at for all: <span data-contrast=\"hard everywhere\">" +
      question_list(everywhere) +
      "</span></li>\n<li><strong>Hard in one class</strong> (under 30 % in one class, over "
      "60 % in another), the teaching of that class rather than the question: "
      "<span data-contrast=\"hard in one class\">" +
      question_list(in_one) + "</span></li>\n</ul>\n";
  const std::string table =
      "<table class=\"class-questions\">\n<caption id=\"class-questions-caption\">Percent "
      "correct of each question, class by class</caption>\n<thead><tr><th scope=\"col\" "
      "class=\"n\">Question</th>" +
      class_columns(results) + "<th scope=\"col\">Across the classes</th></tr></thead>\n<tbody>\n" +
      rows + "</tbody>\n</table>\n";
  html += "<details class=\"figures\">\n<summary>All " + report_number(question_count) +
          " questions, class by class</summary>\n" +
          report_table_box("class-questions-caption", table) + "</details>\n";
  return html;
}

}  // namespace

// Joins the parts in reading order: the class figures, the chart that refers to "the table above",
// the topics, then the questions. Only the chart needs anonymous, as it alone shows single
// students.
std::string report_classes_section(const class_results& results, bool anonymous) {
  // With fewer than two classes there is nothing to compare, and the empty string leaves the
  // section out.
  if (results.classes.size() < 2) return {};
  std::string html =
      "<section id=\"classes\" aria-labelledby=\"classes-heading\">\n"
      "<h2 id=\"classes-heading\">The classes side by side</h2>\n<p class=\"lead\">" +
      report_plural(static_cast<int>(results.classes.size()), "class", "classes") +
      " in the order named. The rest of the page takes their students together: the item "
      "statistics and the test's are worked out over all of them at once.</p>\n";
  html += "<div class=\"keep\">\n" + classes_table(results) + "</div>\n";
  html += scores_chart(results, anonymous);
  html += "<h3>Topics and categories, class by class</h3>\n" + parts_table(results);
  html += questions_part(results);
  html += "</section>\n";
  return html;
}
