// The report page, formatted from the figures of listdel/statistics: the
// tables take them as they are, the charts (listdel/report_charts) draw
// them, and every text from the disk or the drive's path is escaped.
#include "listdel/report_page.h"

#include <string_view>

#include "listdel/html_text.h"
#include "listdel/report_charts.h"
#include "listdel/report_document.h"
#include "listdel/report_text.h"
#include "listdel/statistics.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"
#include "platform/text.h"

namespace {

constexpr int few_students = 10;  // below it the statistics are hints

// --- Texts ---

// How the page shows a percent of the statistics.
std::string tenths(double value) {
  return format("%.1f", value);
}

// --- The heading and the numbers ---

std::string heading(const class_results& results, const report_settings& settings) {
  const std::string title = report_text(report_test_title(results.test));
  std::string html = "<header>\n<p class=\"eyebrow\">Class report \u00b7 test #" +
                     report_number(results.test + 1) + "</p>\n<h1>" + title + "</h1>\n";
  html += "<p class=\"meta\"><span>Management disk <strong class=\"folder\">" +
          html_isolated(report_folder_name(results.folder)) +
          "</strong></span><span>Made <time datetime=\"" + report_text(settings.date) + "\">" +
          report_text(settings.date) + "</time></span>";
  if (settings.anonymous) html += "<span>Names hidden: each student by roster slot</span>";
  html += "</p>\n<dl class=\"tiles counts\">\n";
  html += report_count_tile("finished", results.statistics.finished, "finished the test");
  html += report_count_tile("in_progress", results.in_progress, "tests in progress");
  html += report_count_tile("score_file_missing", results.score_file_missing,
                            "used slots whose score file is missing");
  html += report_count_tile("empty_slots", results.empty_slots, "empty slots");
  html += "</dl>\n</header>\n";
  return html;
}

std::string percent_figure(std::string_view name, const std::optional<double>& value) {
  std::string shown = report_figure(name, value, tenths);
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
  html += report_tile("mean", percent_figure("mean_percent", figures.mean_percent));
  html += report_tile("median", percent_figure("median_percent", figures.median_percent));
  html += report_tile("standard deviation", percent_figure("sd_percent", figures.sd_percent));
  html += report_tile("lowest", percent_figure("lowest_percent", figures.lowest_percent));
  html += report_tile("highest", percent_figure("highest_percent", figures.highest_percent));
  html += report_tile("KR-20 reliability", report_figure("kr20", figures.kr20, format_hundredths));
  html += report_tile("standard error of measurement, in questions",
                      report_figure("sem", figures.sem, format_hundredths));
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
      "<th scope=\"col\" class=\"n\">Wrong / not answered</th>"
      "<th scope=\"col\">Percent correct</th>"
      "<th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(0)) + "</th><th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(1)) + "</th></tr></thead>\n<tbody>\n";
  for (const student_row& student : results.students) {
    const bool done = student.state == student_state::finished;
    html += "<tr class=\"student\" data-slot=\"" + report_number(student.slot) +
            "\"><th scope=\"row\" " + "class=\"n slot\">" + report_number(student.slot) + "</th>";
    if (!settings.anonymous) html += "<td class=\"name\">" + html_isolated(student.name) + "</td>";
    html += "<td class=\"state\">" + std::string(state_text(student.state)) + "</td>";
    if (done) {
      html += "<td class=\"n correct\">" + report_number(student.correct) +
              "</td><td class=\"n missed\">" + report_number(student.wrong) + " / " +
              report_number(student.not_answered) +
              "</td><td class=\"percent\"><span class=\"value\">" +
              report_printed(student.percent) + "</span>" + minibar(student.percent) + "</td>";
      for (int entry = 0; entry < report_topic_entries; ++entry)
        html += "<td class=\"n topic\">" +
                report_printed(student.parts[static_cast<size_t>(entry)].percent) + "</td>";
    } else {
      for (std::string_view cell : {"n correct", "n missed", "percent", "n topic", "n topic"})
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
            "</td><td></td><td class=\"percent\"><span class=\"value\">" +
            report_printed(average.figures.average_percent) + "</span>" +
            minibar(average.figures.average_percent) + "</td>";
    for (int entry = 0; entry < report_topic_entries; ++entry)
      html += "<td class=\"n\">" +
              report_printed(average.parts[static_cast<size_t>(entry)].percent) + "</td>";
    html += "</tr></tfoot>\n";
  }
  html += "</table>\n";
  if (results.class_average) {
    const std::string test = report_number(results.test + 1);
    html +=
        "<p class=\"explain\">Each finished student's own sheet, with the questions they "
        "got wrong or left out, the key and the category of each, prints one student to a "
        "page from <code>listdel --sheets " +
        test + " &gt; sheets" + test +
        ".html</code>; one student's alone from "
        "<code>listdel --sheets " +
        test + " --slot N</code>.</p>\n";
  }
  html += "</section>\n";
  return html;
}

}  // namespace

// The heading, then the numbers and the three charts when anybody finished,
// then the students.
std::string report_page(const class_results& results, const report_settings& settings) {
  std::string html = report_document_start(
      "listdel --report",
      report_text(report_test_title(results.test)) + " \u00b7 " +
          report_text(report_folder_name(results.folder)) + " \u00b7 " + report_text(settings.date),
      {});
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
