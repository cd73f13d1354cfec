// The report page, formatted from the figures of listdel/statistics: the
// tables take them as they are, the charts (listdel/report_charts) draw
// them, and every text from the disk or the drive's path is escaped. It is
// laid out in the order a teacher reads it: the class, who needs help, where
// the class is weak, which questions went wrong, and last how far the test
// itself can be trusted.
#include "listdel/report_page.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "listdel/class_comparison.h"
#include "listdel/html_text.h"
#include "listdel/report_charts.h"
#include "listdel/report_document.h"
#include "listdel/report_text.h"
#include "listdel/statistics.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"
#include "platform/text.h"

namespace {

// The comparison is strict, so 9 finished students bring the note and 10 do not. The note prints
// this number too, so its wording follows a change here. Whether questions are flagged is read
// from results.flags_withheld and does not depend on this constant.
constexpr int few_students = 10;  // below it the statistics are hints

// --- Texts ---

// How the page shows a percent of the statistics.
std::string tenths(double value) {
  // One decimal, so 66.666 shows as 66.7. Only the statistics' own percents take this path; the
  // printed report's figures go through report_printed instead.
  return format("%.1f", value);
}

// --- The heading and the numbers ---

// The class, the test and the day, then the four counts of the roster.
std::string heading(const class_results& results, const report_settings& settings) {
  // Escaped once here and then inserted as it stands; escaping it again further down would show
  // the entities to the reader.
  const std::string title = report_text(report_test_title(results.test));
  // results.test counts from 0 and the page from 1: test 0 is shown as test #1. Every place that
  // prints the test number adds the 1 itself.
  std::string html = "<header>\n<p class=\"eyebrow\">Class report \u00b7 test #" +
                     report_number(results.test + 1) + "</p>\n<h1>" + title + "</h1>\n";
  // The same date string fills the datetime attribute and the visible text, so its format has to
  // be one that HTML accepts for datetime as well as one a person can read.
  html += "<p class=\"meta\"><span>Class <strong class=\"folder\">" +
          html_isolated(results.class_name) + "</strong></span><span>Made <time datetime=\"" +
          report_text(results.date) + "\">" + report_text(results.date) + "</time></span>";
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

// Adds the unit only when there is a value: an empty optional shows just what report_figure puts
// in its place, without a stray percent sign.
std::string percent_figure(std::string_view name, const std::optional<double>& value) {
  std::string shown = report_figure(name, value, tenths);
  return value ? shown + " <small>%</small>" : shown;
}

// The note that the statistics of a small class are hints.
std::string few_students_note(const class_results& results) {
  const int finished = results.statistics.finished;
  if (finished >= few_students) return {};
  return "<p class=\"note\" role=\"note\">Only " + report_plural(finished, "student", "students") +
         " finished: with fewer than " + report_number(few_students) +
         " these figures are too few to trust, since one student more or less can turn them "
         "round. Read them as hints" +
         (results.flags_withheld ? "; no question is flagged" : "") + ".</p>\n";
}

// The class as a whole, below its students: the spread of their percents
// and the class average as the printed report gives it.
std::string class_figures_part(const class_results& results) {
  const test_statistics& figures = results.statistics;
  // Dereferenced without a check, so the caller must make sure class_average is set.
  // students_section does so by calling this inside its own test of it.
  const class_figures& average = results.class_average->figures;
  std::string html = "<h3>The class as a whole</h3>\n<dl class=\"tiles numbers\">\n";
  html += report_tile("mean", percent_figure("mean_percent", figures.mean_percent));
  html += report_tile("median", percent_figure("median_percent", figures.median_percent));
  html += report_tile("lowest", percent_figure("lowest_percent", figures.lowest_percent));
  html += report_tile("highest", percent_figure("highest_percent", figures.highest_percent));
  html += report_tile("standard deviation", percent_figure("sd_percent", figures.sd_percent));
  html += "</dl>\n";

  // The caption's id is passed again to report_table_box at the end of the function, so the two
  // strings have to be changed together.
  std::string table =
      "<table class=\"class-average keep\">\n<caption id=\"class-average-caption\">The class "
      "average, as the printed report gives it</caption>\n<thead><tr><th scope=\"col\">"
      "Students in class</th><th scope=\"col\" class=\"n\">Questions on test</th>"
      "<th scope=\"col\" class=\"n\">Average correct</th>"
      "<th scope=\"col\" class=\"n\">Average incorrect</th>"
      "<th scope=\"col\" class=\"n\">Average percent correct</th></tr></thead>\n<tbody><tr>";
  table += "<td data-figure=\"students\">" + report_number(figures.finished) + "</td>";
  table +=
      "<td class=\"n\" data-figure=\"questions\">" + report_number(figures.questions) + "</td>";
  table += "<td class=\"n\" data-figure=\"average_correct\">" +
           report_printed(average.average_correct) + "</td>";
  table += "<td class=\"n\" data-figure=\"average_incorrect\">" +
           report_printed(average.average_incorrect) + "</td>";
  table += "<td class=\"n\" data-figure=\"average_percent\">" +
           report_printed(average.average_percent) + "</td>";
  table += "</tr></tbody>\n</table>\n";
  return html + report_table_box("class-average-caption", table);
}

// Last: how far the test can be trusted, each figure with one sentence.
std::string statistics_section(const class_results& results) {
  // Both figures may be undefined even when students have finished, for example when 5 students
  // all have the same total. The word "questions" is therefore added after the standard error only
  // when it has a value.
  const test_statistics& figures = results.statistics;
  std::string html =
      "<section id=\"statistics\" aria-labelledby=\"statistics-heading\">\n"
      "<h2 id=\"statistics-heading\">How far the test can be trusted</h2>\n"
      "<dl class=\"trust\">\n<div><dt>KR-20 reliability</dt><dd>" +
      report_figure("kr20", figures.kr20, format_hundredths) +
      "</dd><dd class=\"plain\">How consistently the " + report_number(figures.questions) +
      " questions measure the same skill, from 0 to 1: the nearer 1, the more the totals can "
      "be trusted to rank the students.</dd></div>\n"
      "<div><dt>Standard error of measurement</dt><dd>" +
      report_figure("sem", figures.sem, format_hundredths) +
      (figures.sem ? " <small>questions</small>" : "") +
      "</dd><dd class=\"plain\">How many questions a student's number "
      "correct may lie above or below what they would score on another day.</dd></div>\n</dl>\n";
  html += "<p class=\"explain\">Both are undefined (" + std::string(report_none) +
          ") for fewer than 2 students or when every total is the same.</p>\n";
  html += few_students_note(results);
  html += "</section>\n";
  return html;
}

// --- The students ---

std::string minibar(float percent) {
  // The viewBox is 100 units wide, so the percent serves directly as the width: 75 fills three
  // quarters of the track. Without preserveAspectRatio="none" the bar would keep its 10 to 1 shape
  // instead of stretching to the size the style sheet gives it. It is hidden from screen readers
  // because the callers print the number beside it.
  return "<svg class=\"minibar\" viewBox=\"0 0 100 10\" preserveAspectRatio=\"none\" "
         "aria-hidden=\"true\"><rect class=\"track\" width=\"100\" height=\"10\"/>"
         "<rect class=\"fill\" width=\"" +
         svg_number(rounded_percent(percent)) + "\" height=\"10\"/></svg>";
}

// The students who need help first: the finished ones by percent correct,
// lowest first (on a tie the lower slot first), then the tests in progress
// and the missing score files in slot order.
std::vector<const student_row*> students_in_order(const class_results& results) {
  // The pointers refer into results.students, so they hold only while results lives and its list
  // is not changed.
  std::vector<const student_row*> order;
  for (const student_row& student : results.students) order.push_back(&student);
  // The comparison never looks at the slot: the order on a tie is the order of results.students,
  // kept by the stable sort. With 7, 5 and 7 correct in slots 1, 2 and 3 the result is 2, 1, 3. A
  // plain std::sort could swap slots 1 and 3.
  std::stable_sort(order.begin(), order.end(), [](const student_row* a, const student_row* b) {
    const bool a_done = a->state == student_state::finished;
    const bool b_done = b->state == student_state::finished;
    if (a_done != b_done) return a_done;
    // Unfinished students follow the order in which student_state declares its values, so
    // rearranging that enumeration changes the table.
    if (!a_done) return a->state < b->state;
    // The number correct gives the same order as the percent as long as the finished students all
    // answered the same number of questions.
    return a->correct < b->correct;
  });
  return order;
}

// The columns vary: Class appears only with several classes and Name only when names are shown.
// The heading, the rows and the footer's colspan each work this out for themselves, so a new
// column has to be added in all three.
std::string students_section(const class_results& results, const report_settings& settings) {
  std::string html =
      "<section id=\"students\" aria-labelledby=\"students-heading\">\n"
      "<h2 id=\"students-heading\">The students</h2>\n";
  // With no slot in use the section is closed here, before a table or the class figures are begun.
  if (results.students.empty()) {
    return html + "<p>No roster slot of this test is in use.</p>\n</section>\n";
  }
  html +=
      "<p class=\"lead\">Who needs help: the lowest percent correct first, then the tests in "
      "progress.</p>\n";
  std::string table =
      "<table class=\"students\">\n<caption id=\"students-caption\">The roster slots in use, "
      "lowest percent correct first</caption>\n<thead><tr>"
      "<th scope=\"col\" class=\"n\">Slot</th>";
  // Of several classes, each student's class: slots repeat from class to class.
  const bool classes = results.classes.size() > 1;
  if (classes) table += "<th scope=\"col\">Class</th>";
  if (!settings.anonymous) table += "<th scope=\"col\">Name</th>";
  // Two breakdown columns are named here and two placeholder cells are written for unfinished
  // students, while the finished rows and the footer loop up to report_topic_entries. The columns
  // line up only while that constant is 2.
  table +=
      "<th scope=\"col\">State</th><th scope=\"col\" class=\"n\">Correct</th>"
      "<th scope=\"col\" class=\"n\">Wrong / not answered</th>"
      "<th scope=\"col\">Percent correct</th>"
      "<th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(0)) + "</th><th scope=\"col\" class=\"n\">" +
      report_text(breakdown_name(1)) + "</th></tr></thead>\n<tbody>\n";
  for (const student_row* row : students_in_order(results)) {
    const student_row& student = *row;
    const bool done = student.state == student_state::finished;
    // The quote that closes data-slot comes from whichever piece follows. Slot 4 of the second
    // class gives data-slot="4" data-class="2", and with a single class just data-slot="4".
    // class_index counts from 0, data-class from 1.
    table += "<tr class=\"student\" data-slot=\"" + report_number(student.slot) +
             (classes ? "\" data-class=\"" + report_number(student.class_index + 1) : "") +
             "\"><th scope=\"row\" " + "class=\"n slot\">" + report_number(student.slot) + "</th>";
    // class_index is used unchecked, so it must be a valid position in results.classes.
    if (classes)
      table += "<td class=\"class\">" +
               html_isolated(results.classes[static_cast<size_t>(student.class_index)].name) +
               "</td>";
    if (!settings.anonymous) table += "<td class=\"name\">" + html_isolated(student.name) + "</td>";
    table += "<td class=\"state\">" + std::string(state_text(student.state)) + "</td>";
    if (done) {
      table += "<td class=\"n correct\">" + report_number(student.correct) +
               "</td><td class=\"n missed\">" + report_number(student.wrong) + " / " +
               report_number(student.not_answered) +
               "</td><td class=\"percent\"><span class=\"value\">" +
               report_printed(student.percent) + "</span>" + minibar(student.percent) + "</td>";
      for (int entry = 0; entry < report_topic_entries; ++entry)
        table += "<td class=\"n topic\">" +
                 report_printed(student.parts[static_cast<size_t>(entry)].percent) + "</td>";
    } else {
      // A student who has not finished has no scores to show, so the mark for no value fills the
      // same five columns as a finished row, with the same classes. Only the percent cell wraps it
      // in a span, as the finished row does.
      for (std::string_view cell : {"n correct", "n missed", "percent", "n topic", "n topic"})
        table +=
            "<td class=\"" + std::string(cell) + "\">" +
            (cell == "percent" ? "<span class=\"value\">" + std::string(report_none) + "</span>"
                               : std::string(report_none)) +
            "</td>";
    }
    table += "</tr>\n";
  }
  table += "</tbody>\n";
  if (results.class_average) {
    const class_average_row& average = *results.class_average;
    // The heading spans everything before the Correct column. Slot, Name and State make 3; an
    // anonymous page of several classes has Slot, Class and State, which is 2 + 1 = 3. The empty
    // cell after the average stands under Wrong / not answered.
    table += "<tfoot><tr><th scope=\"row\" colspan=\"" +
             report_number((settings.anonymous ? 2 : 3) + (classes ? 1 : 0)) +
             "\">Class average</th><td class=\"n\">" +
             report_printed(average.figures.average_correct) +
             "</td><td></td><td class=\"percent\"><span class=\"value\">" +
             report_printed(average.figures.average_percent) + "</span>" +
             minibar(average.figures.average_percent) + "</td>";
    for (int entry = 0; entry < report_topic_entries; ++entry)
      table += "<td class=\"n\">" +
               report_printed(average.parts[static_cast<size_t>(entry)].percent) + "</td>";
    table += "</tr></tfoot>\n";
  }
  table += "</table>\n";
  html += report_table_box("students-caption", table);
  if (results.class_average) {
    // Kept as text because it goes into both the option and the file name: for test 0 the page
    // suggests listdel --sheets 1 -o sheets1.html.
    const std::string test = report_number(results.test + 1);
    html +=
        "<p class=\"explain\">Each finished student's own sheet, with the questions they "
        "got wrong or left out, the key and the category of each, prints one student to a "
        "page from <code>listdel --sheets " +
        test + " -o sheets" + test + ".html</code>" +
        // A slot is one class's: several classes' sheets come whole.
        (results.classes.size() > 1 ? " followed by the folders of this page.</p>\n"
                                    : "; one student's alone from <code>listdel --sheets " + test +
                                          " --slot N -o sheet.html</code>.</p>\n");
    html += class_figures_part(results);
  }
  html += "</section>\n";
  return html;
}

}  // namespace

// The heading with the roster's counts, the students, and when anybody
// finished the three charts and the test's statistics.
std::string report_page(const class_results& results, const report_settings& settings) {
  // The title is put into the head unescaped, so each part is escaped before joining. The empty
  // last argument means this page adds no rules to the shared style sheet.
  std::string html = report_document_start("listdel --report",
                                           report_text(report_test_title(results.test)) +
                                               " \u00b7 " + report_text(results.class_name) +
                                               " \u00b7 " + report_text(results.date),
                                           {});
  html += heading(results, settings);
  html += "<main>\n";
  html += report_classes_section(results, settings.anonymous);
  html += students_section(results, settings);
  // A set class_average stands for "somebody finished", which the spread and topics charts
  // require. When it is empty, one short section takes the place of all four.
  if (results.class_average) {
    html += report_spread_section(results);
    html += report_topics_section(results, settings.anonymous);
    html += report_questions_section(results);
    html += statistics_section(results);
  } else {
    html +=
        "<section id=\"numbers\">\n<h2>No results yet</h2>\n<p class=\"empty\">Nobody has "
        "finished test #" +
        report_number(results.test + 1) +
        " yet: there are no scores to chart. The charts appear once a student's finished "
        "test is saved to this disk.</p>\n</section>\n";
  }
  // Closes main after either branch, then the body and html elements that report_document_start
  // opened, so nothing can be appended after this.
  html += "</main>\n<footer>Made by listdel --report " + report_number(results.test + 1) +
          " from the roster, the answer key and the score files of the management disk: the "
          "figures of the printed reports and of listdel --json " +
          report_number(results.test + 1) + ".</footer>\n</body>\n</html>\n";
  return html;
}
