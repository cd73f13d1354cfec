// The progress page, formatted from the figures of listdel/progress: the
// tables take them as they are, the charts (listdel/progress_charts) draw
// them, and every text from the disk or the drive's path is escaped.
#include "listdel/progress_page.h"

#include "listdel/html_text.h"
#include "listdel/progress_charts.h"
#include "listdel/progress_style.h"
#include "listdel/report_document.h"
#include "listdel/report_text.h"
#include "listdel/statistics.h"

namespace {

// Builds the progress page as one string: progress_page opens the document, appends the sections
// in reading order and closes it. With somebody matched, the class's figures, the charts and the
// students' tables follow the heading; otherwise one section says why they are absent. The list of
// those left out ends both forms. Names and classes pass through html_isolated, and other variable
// words through report_text, on their way into the markup. Table heads and rows are put together
// by separate helpers, so the two have to keep the same columns.
constexpr std::string_view page_heading = "From test #1 to test #2";

// The percent sign is added only to a defined value, so the dash for an undefined one stands
// alone.
std::string percent_figure(std::string_view name, const std::optional<double>& value) {
  const std::string shown = report_figure(name, value, format_tenths);
  return value ? shown + " <small>%</small>" : shown;
}

std::string heading(const progress_results& results, std::string_view class_name,
                    const report_settings& settings) {
  std::string html = "<header>\n<p class=\"eyebrow\">Progress \u00b7 test #1 to test #2</p>\n<h1>" +
                     std::string(page_heading) + "</h1>\n";
  // The class name and the date come from outside the program's own texts, so both are escaped,
  // the date in the attribute too.
  html += "<p class=\"meta\"><span>Class <strong class=\"folder\">" + html_isolated(class_name) +
          "</strong></span><span>Made <time datetime=\"" + report_text(results.date) + "\">" +
          report_text(results.date) + "</time></span>";
  if (settings.anonymous) html += "<span>Names hidden: each student by roster slot</span>";
  html += "</p>\n<dl class=\"tiles counts\">\n";
  html += report_count_tile("matched", results.class_figures.matched,
                            "students compared: on both tests, finished on both");
  html += report_count_tile("unmatched", static_cast<int>(results.unmatched.size()),
                            "used slots left out (see the end of the page)");
  // used_slots counts tests from 0: index 0 is test #1. The texts and figure names count from 1.
  html += report_count_tile("used_slots_1", results.used_slots[0], "used slots on test #1");
  html += report_count_tile("used_slots_2", results.used_slots[1], "used slots on test #2");
  html += "</dl>\n</header>\n";
  return html;
}

// What the gains mean and how the students are matched, in a sentence each.
constexpr std::string_view explanation =
    "<p class=\"explain\">The <strong>gain</strong> is the percent correct on test #2 less "
    "that on test #1, in points. The <strong>normalized gain</strong> is the gain over what "
    "there was left to gain, 100 less the percent on test #1: 0.5 means that half of the "
    "missing points were made up, 1 all of them, below 0 a decline; it is undefined (\u2014) "
    "for 100 % on test #1. The class's normalized gain is taken from the two means; the mean "
    "of the students' own weighs a student who had little left to gain as much as one who had "
    "much, so the two differ.</p>\n"
    "<p class=\"explain\">Students are matched by name in capitals, a run of blanks taken as "
    "one, with no blank beside a comma or a full stop and none at either end: "
    "\u201cBrown,  Amy\u201d on one test is \u201cBROWN, AMY\u201d on the other. Only a name "
    "that stands once on each test, finished on both, is compared; every other student is "
    "left out with the reason, never guessed.</p>\n";

// Called only when somebody is matched. A figure can still be undefined, as the normalized gain is
// for a mean of 100 % on test #1, so the figures go through report_figure as optionals.
std::string class_section(const progress_results& results) {
  const progress_class& figures = results.class_figures;
  std::string html =
      "<section id=\"class\" aria-labelledby=\"class-heading\">\n"
      "<h2 id=\"class-heading\">The class</h2>\n<p class=\"lead\">Percent correct of the " +
      report_number(question_count) + " questions, over the " +
      report_plural(figures.matched, "student who finished both tests",
                    "students who finished both tests") +
      ".</p>\n<dl class=\"tiles progress\">\n";
  html += report_tile("mean on test #1", percent_figure("mean_percent_1", figures.mean_percent_1));
  html += report_tile("mean on test #2", percent_figure("mean_percent_2", figures.mean_percent_2));
  html += report_tile("mean gain, in points",
                      report_figure("mean_gain", figures.mean_gain, progress_gain_text));
  html += report_tile(
      "the class's normalized gain, from the two means",
      report_figure("class_normalized_gain", figures.class_normalized_gain, format_hundredths));
  // Differs from the tile before it. Take two students, one going from 90 to 95 (0.5) and one
  // staying at 10 (0): their own gains average 0.25, while the means, 50 and 52.5, give 2.5 / 50 =
  // 0.05.
  html += report_tile(
      "the mean of the students' own normalized gains",
      report_figure("mean_normalized_gain", figures.mean_normalized_gain, format_hundredths));
  // The counts arrive ready made; the limit of 1 point in these three labels is only text and has
  // to follow the rule by which listdel/progress sets the trend.
  html += report_count_tile("improved", figures.improved, "improved by more than 1 point");
  html += report_count_tile("same", figures.same, "the same, within 1 point");
  html += report_count_tile("declined", figures.declined, "declined by more than 1 point");
  html += "</dl>\n" + std::string(explanation) + "</section>\n";
  return html;
}

// Why there is nobody to compare, in place of the class's figures and the charts.
std::string nobody_section(const progress_results& results) {
  std::string why;
  // Both tests empty has to be asked first, because the next condition is true for that case as
  // well and would blame test #1 alone.
  if (results.used_slots[0] == 0 && results.used_slots[1] == 0) {
    why = "Neither test has a student on this disk yet.";
  } else if (results.used_slots[0] == 0 || results.used_slots[1] == 0) {
    // Exactly one test is empty here: counts of 0 and 12 name test #1, counts of 12 and 0 test #2.
    why = "Test #" + report_number(results.used_slots[0] == 0 ? 1 : 2) +
          " has no student on this disk yet, so nobody can be compared.";
  } else {
    // Both tests have students but no pair came about. The text points to the list of those left
    // out, which progress_page therefore appends in this case too.
    why =
        "No student is on both tests with both finished: the list of the students left out "
        "says why each one is not compared.";
  }
  // The id is the one class_section uses. progress_page puts in one of the two sections, not both,
  // so it stays unique on the page.
  return "<section id=\"class\">\n<h2>Nobody to compare yet</h2>\n<p class=\"empty\">" + why +
         " The charts appear once a student has finished both tests.</p>\n" +
         std::string(explanation) + "</section>\n";
}

// A head cell over the two tests' columns of a figure, and those two columns.
std::string pair_head(std::string_view words) {
  // words goes into the markup as it is, so a caller escapes it first, as the ones with breakdown
  // names do. The cell spans two columns and needs one pair_columns in the head's second row.
  return "<th scope=\"colgroup\" colspan=\"2\" class=\"group\">" + std::string(words) + "</th>";
}
constexpr std::string_view pair_columns =
    "<th scope=\"col\" class=\"n\">#1</th><th scope=\"col\" class=\"n\">#2</th>";

// The body cells under one pair_head, test #1 first as in pair_columns.
std::string part_cells(const progress_part& part) {
  return progress_figure_cell("percent_1", part.percent_1, format_tenths) +
         progress_figure_cell("percent_2", part.percent_2, format_tenths);
}

// Of several classes, a column of each student's class: the same slot and
// the same name may stand in two classes. Nothing for one class.
std::string class_head(const progress_results& results, std::string_view rows) {
  // rows is attribute text with its leading blank, or empty for a head of a single row. The test
  // on the number of classes is the same as in class_cell; if the two differed, the body would
  // shift by a column against its head.
  if (results.classes.size() < 2) return {};
  return "<th scope=\"col\"" + std::string(rows) + ">Class</th>";
}
std::string class_cell(const progress_results& results, int16_t class_index) {
  if (results.classes.size() < 2) return {};
  // With two classes or more, class_index must be a valid index into results.classes; with fewer
  // it is not read.
  return "<td class=\"class\">" + html_isolated(results.classes[static_cast<size_t>(class_index)]) +
         "</td>";
}

// Leaves the row open: the caller appends its cells and closes it. The label comes first and the
// class, if shown, second, which is the order of the heads in both tables of students_section.
std::string student_row_start(const progress_results& results, const progress_student& student,
                              std::string_view css_class, bool anonymous) {
  // An empty css_class leaves the attribute out altogether.
  return "<tr" + (css_class.empty() ? std::string() : " class=\"" + std::string(css_class) + "\"") +
         " data-slot-1=\"" + report_number(student.slot_1) + "\" data-slot-2=\"" +
         report_number(student.slot_2) + "\"><th scope=\"row\" class=\"name\">" +
         html_isolated(progress_label(student, anonymous)) + "</th>" +
         class_cell(results, student.class_index);
}

std::string students_section(const progress_results& results, bool anonymous) {
  std::string html =
      "<section id=\"students\" aria-labelledby=\"students-heading\">\n"
      "<h2 id=\"students-heading\">The students</h2>\n";
  // The head has two rows: single columns span both, and each pair splits into #1 and #2 in the
  // second. With two topics that makes 11 columns, or 12 with the class. The body below has to
  // write its cells in the order of these heads.
  std::string table =
      "<table class=\"students\">\n<caption id=\"students-caption\">The students who "
      "finished both tests, by name</caption>\n<thead><tr><th scope=\"col\" "
      "rowspan=\"2\">Student</th>" +
      class_head(results, " rowspan=\"2\"") +
      "<th scope=\"col\" rowspan=\"2\" class=\"n\">Slot on test #1</th>"
      "<th scope=\"col\" rowspan=\"2\" class=\"n\">Slot on test #2</th>" +
      pair_head("Percent correct") +
      "<th scope=\"col\" rowspan=\"2\" class=\"n\">Gain, points</th>"
      "<th scope=\"col\" rowspan=\"2\" class=\"n\">Normalized gain</th>";
  for (int entry = 0; entry < report_topic_entries; ++entry)
    table += pair_head(report_text(breakdown_name(entry)));
  table += "</tr>\n<tr>";
  // One pair for the percent correct and one for each topic. The other heads reach down from the
  // first row and need nothing here.
  for (int pair = 0; pair < 1 + report_topic_entries; ++pair) table += pair_columns;
  table += "</tr></thead>\n<tbody>\n";
  for (const progress_student& student : results.students) {
    table += student_row_start(results, student, "student", anonymous) + "<td class=\"n\">" +
             report_number(student.slot_1) + "</td><td class=\"n\">" +
             report_number(student.slot_2) + "</td>" +
             progress_figure_cell("percent_1", student.percent_1, format_tenths) +
             progress_figure_cell("percent_2", student.percent_2, format_tenths) +
             progress_figure_cell("gain", student.gain, progress_gain_text) +
             progress_figure_cell("normalized_gain", student.normalized_gain, format_hundredths);
    // The same entries in the same order as the topic heads above, so each pair of cells lands
    // under its name.
    for (int entry = 0; entry < report_topic_entries; ++entry)
      table += part_cells(student.parts[static_cast<size_t>(entry)]);
    table += "</tr>\n";
  }
  table += "</tbody>\n</table>\n";
  html += report_table_box("students-caption", table);

  // Each student's categories, which the table above leaves out for its width.
  table =
      "<table class=\"student-categories\">\n<caption id=\"student-categories-caption\">"
      "Percent correct of each student by item category, on test #1 and test "
      "#2</caption>\n<thead><tr><th scope=\"col\" rowspan=\"2\">Student</th>" +
      class_head(results, " rowspan=\"2\"");
  // The categories are the entries from report_topic_entries on. This range recurs for the second
  // head row and for the body; all three have to change together.
  for (int entry = report_topic_entries; entry < breakdown_count; ++entry)
    table += pair_head(report_text(breakdown_name(entry)));
  table += "</tr>\n<tr>";
  for (int entry = report_topic_entries; entry < breakdown_count; ++entry) table += pair_columns;
  table += "</tr></thead>\n<tbody>\n";
  for (const progress_student& student : results.students) {
    // No class on these rows, so the class "student" marks one row per student on the page, the
    // one in the table above.
    table += student_row_start(results, student, "", anonymous);
    for (int entry = report_topic_entries; entry < breakdown_count; ++entry)
      table += part_cells(student.parts[static_cast<size_t>(entry)]);
    table += "</tr>\n";
  }
  table += "</tbody>\n</table>\n";
  html +=
      "<details class=\"figures\">\n<summary>Each student's percent correct by item "
      "category</summary>\n" +
      report_table_box("student-categories-caption", table) + "</details>\n</section>\n";
  return html;
}

std::string unmatched_section(const progress_results& results, bool anonymous) {
  std::string html =
      "<section id=\"left-out\" aria-labelledby=\"left-out-heading\">\n"
      "<h2 id=\"left-out-heading\">Left out</h2>\n";
  // With nobody left out there is no table, and the section ends here with a sentence in its
  // place.
  if (results.unmatched.empty())
    return html + "<p>Every used slot of the two tests is compared.</p>\n</section>\n";
  html += "<p class=\"lead\">The used slots of the two tests that are not compared, and why.</p>\n";
  std::string table =
      "<table class=\"unmatched\">\n<caption id=\"unmatched-caption\">The students left "
      "out</caption>\n<thead><tr>"
      "<th scope=\"col\">Student</th>" +
      class_head(results, "") +
      "<th scope=\"col\" class=\"n\">Test</th>"
      "<th scope=\"col\" class=\"n\">Slot</th><th scope=\"col\">Why</th></tr></thead>\n"
      "<tbody>\n";
  for (const unmatched_student& student : results.unmatched) {
    const std::string slot = report_number(student.slot);
    // student.test counts from 0, the page from 1.
    const std::string test = report_number(student.test + 1);
    table += "<tr class=\"unmatched\" data-test=\"" + test + "\" data-slot=\"" + slot +
             "\"><th scope=\"row\" class=\"name\">" +
             html_isolated(anonymous ? "Slot " + slot : student.name) + "</th>" +
             class_cell(results, student.class_index) + "<td class=\"n\">#" + test +
             "</td><td class=\"n\">" + slot + "</td><td class=\"reason\">" +
             report_text(student.reason) + "</td></tr>\n";
  }
  table += "</tbody>\n</table>\n";
  return html + report_table_box("unmatched-caption", table) + "</section>\n";
}

}  // namespace

// The heading, then the class and the two charts when anybody is compared,
// then the students and those left out.
std::string progress_page(const progress_results& results, std::string_view class_name,
                          const report_settings& settings) {
  // The text in front of the first dot is the same as the page's main heading, so that title and
  // heading agree.
  std::string html =
      report_document_start("listdel --progress",
                            std::string(page_heading) + " \u00b7 " + report_text(class_name) +
                                " \u00b7 " + report_text(results.date),
                            progress_style_sheet);
  html += heading(results, class_name, settings);
  html += "<main>\n";
  // The charts and the class's figures count on somebody being matched; this test is what
  // guarantees it to them.
  if (results.class_figures.matched > 0) {
    html += class_section(results);
    html += progress_students_chart(results, settings.anonymous);
    html += progress_parts_chart(results);
    html += students_section(results, settings.anonymous);
  } else {
    html += nobody_section(results);
  }
  // Outside the branch on purpose: the list matters most when nobody could be compared.
  html += unmatched_section(results, settings.anonymous);
  // Closes the main element opened above, then the body and the document that
  // report_document_start began.
  html +=
      "</main>\n<footer>Made by listdel --progress from the rosters, the answer keys and the "
      "score files of the management disk: the figures of listdel --progress --json.</footer>\n"
      "</body>\n</html>\n";
  return html;
}
