// The page of student sheets, formatted from the figures of
// listdel/statistics: each sheet shows a finished student's row as it is,
// beside the class average's figures, and escapes every text from the disk.
#include "listdel/sheet_page.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "listdel/html_text.h"
#include "listdel/report_document.h"
#include "listdel/report_text.h"
#include "listdel/sheet_style.h"
#include "listdel/statistics.h"
#include "listdel/tally.h"

namespace {

// Two letters for each item category 1 to 6, for the grid's small cells.
constexpr std::array<std::string_view, category_count> category_codes = {"",   "PU", "GU", "SS",
                                                                         "ST", "OR", "SY"};
// By answer_mark: the class that colours and frames a cell, and its symbol.
constexpr std::array<std::string_view, 3> mark_classes = {"right", "wrong", "blank"};
// The same order as mark_classes: 0 right, 1 wrong, 2 blank. The legend reads these by plain
// index, so a change of order must be made in both arrays, in the legend and in answer_mark
// together.
constexpr std::array<std::string_view, 3> mark_symbols = {"\u2713", "\u2717", "\u25CB"};
// Shown in a grid cell when the student gave no answer; the cell's data-answer stays empty
// instead.
constexpr std::string_view no_answer = "\u2013";

// The two letters of a category 1 to 6, in an abbreviation that names it;
// a dash for any other category.
std::string category_code(int16_t category) {
  // Testing the name first also guards the index below: a category without a name leaves with a
  // dash before it is used to reach into category_codes.
  const std::string_view name = category_name(category);
  if (name.empty()) return std::string(report_none);
  return "<abbr title=\"" + report_text(name) + "\">" +
         std::string(category_codes[static_cast<size_t>(category)]) + "</abbr>";
}

// Letters of either case alike, other bytes by their value.
bool name_before(std::string_view a, std::string_view b) {
  const auto folded = [](char ch) {
    // The cast to unsigned char matters where char is signed: bytes above 127, as in UTF-8 names,
    // would otherwise be negative and sort before every letter. Only a to z are folded, so "adams"
    // (65 after folding) comes before "Baker" (66), though a plain 'a' is 97.
    return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 'a' + 'A')
                                  : static_cast<unsigned char>(ch);
  };
  // A name that is the beginning of another comes first, "Lee" before "Leeds". Names that differ
  // only in case are before each other in neither direction, which leaves the choice to the
  // caller's next rule.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return folded(x) < folded(y); });
}

// How a sheet names its student, as HTML: the name, isolated from the text
// around it; the slot when the names are hidden or the name is empty.
std::string student_label(const student_row& student, bool anonymous) {
  const std::string name = html_escaped(student.name);
  // The hidden name and the empty one share this way out, so a sheet's heading is never blank.
  if (anonymous || name.empty()) return "Slot " + report_number(student.slot);
  // The bdi element keeps a right-to-left name from reordering the punctuation and words around
  // it. Its content is already escaped, so the result must not be escaped again.
  return "<bdi>" + name + "</bdi>";
}

// Screen-reader words beside what the eye takes from the layout.
std::string unseen(std::string_view words) {
  return "<span class=\"unseen\">" + std::string(words) + "</span>";
}

// The student's own class, whose figures the sheet sets theirs beside.
const class_part& class_of(const class_results& results, const student_row& student) {
  // class_index counts from 0 and is not checked here, so it must point into results.classes.
  return results.classes[static_cast<size_t>(student.class_index)];
}

// A sheet's id: by slot, and of several classes by class and slot, as slots repeat then.
std::string sheet_id(const class_results& results, const student_row& student) {
  // Slot 7 gives "sheet-7" with one class, and "sheet-2-7" for class_index 1 of several. The
  // headings and captions of a sheet add their own endings to this id, so it has to be unique on
  // the page or their labels would point into another sheet.
  if (results.classes.size() < 2) return "sheet-" + report_number(student.slot);
  return "sheet-" + report_number(student.class_index + 1) + "-" + report_number(student.slot);
}

// --- The heading and the score ---

std::string sheet_heading(const class_results& results, const student_row& student,
                          const sheet_settings& settings, const std::string& id) {
  const std::string name = student_label(student, settings.anonymous);
  // The id ending in "-name" is what the article and the scrolling box of the parts table refer to
  // as their label, so it must change in all three places at once.
  std::string html =
      "<header class=\"sheet-head\">\n<p class=\"eyebrow\">Student sheet \u00b7 test #" +
      report_number(results.test + 1) + "</p>\n<h2 id=\"" + id + "-name\" class=\"student\">" +
      name + "</h2>\n<p class=\"meta\"><span>" + report_text(report_test_title(results.test)) +
      "</span><span>Class <strong class=\"folder\">" +
      html_isolated(class_of(results, student).name) + "</strong></span>";
  // An anonymous sheet already has the slot as its heading, so the line below leaves it out there.
  if (!settings.anonymous) html += "<span>Slot " + report_number(student.slot) + "</span>";
  html += "<span>Made <time datetime=\"" + report_text(results.date) + "\">" +
          report_text(results.date) + "</time></span></p>\n</header>\n";
  return html;
}

std::string score_tile(std::string_view name, const std::string& value, std::string_view unit,
                       std::string_view words) {
  // The name goes into data-figure for readers of the page, the words are what people see. An
  // empty unit drops the small element altogether, blank included.
  return "<div><dt>" + std::string(words) + "</dt><dd data-figure=\"" + std::string(name) + "\">" +
         value + (unit.empty() ? "" : " <small>" + std::string(unit) + "</small>") +
         "</dd></div>\n";
}

std::string score_tiles(const student_row& student) {
  std::string html = "<dl class=\"tiles score\">\n";
  html += score_tile("correct", report_number(student.correct),
                     "of " + report_number(question_count), "correct");
  // The order of the tiles carries meaning: "of them" in the next two refers to the incorrect
  // answers counted here, which they split into wrong and not answered.
  html += score_tile("incorrect", report_number(student.incorrect), {}, "incorrect");
  html += score_tile("wrong", report_number(student.wrong), {}, "of them answered wrong");
  html +=
      score_tile("not_answered", report_number(student.not_answered), {}, "of them not answered");
  html += score_tile("percent", report_printed(student.percent), "%", "percent correct");
  html += "</dl>\n";
  return html;
}

// --- Topics and categories ---

// In a box of its own, which scrolls where the window is narrow; id names
// the sheet, for the caption's id.
std::string parts_table(const class_results& results, const student_row& student,
                        const std::string& id) {
  // The class average is used without a test, so it has to be there for every student who gets a
  // sheet; sheet_students lets only finished students through.
  const breakdown& whole_class = class_of(results, student).class_average->parts;
  std::string html =
      "<table class=\"sheet-parts\">\n<caption id=\"" + id +
      "-parts-caption\">Topics and categories: percent correct beside the class's</caption>\n"
      "<thead><tr><th scope=\"col\">Topic or category</th>"
      "<th scope=\"col\" class=\"n\">Questions</th><th scope=\"col\" class=\"n\">Correct</th>"
      "<th scope=\"col\" class=\"n\">Percent</th><th scope=\"col\" class=\"n\">Class</th>"
      "<th scope=\"col\">To practise</th></tr></thead>\n<tbody>\n";
  // One index serves the student's figures, the class's and the name, so both breakdowns must keep
  // the same order: the two topics first, then the categories.
  for (int entry = 0; entry < breakdown_count; ++entry) {
    const breakdown_figure& own = student.parts[static_cast<size_t>(entry)];
    const breakdown_figure& theirs = whole_class[static_cast<size_t>(entry)];
    const bool topic = entry < report_topic_entries;
    // Topics are never marked, however low; the advice is for item categories only. The result
    // drives both the row's class and the words in the last column.
    const bool practise = !topic && to_practise(own, theirs);
    html += "<tr data-entry=\"" + report_number(entry) + "\" class=\"" +
            (topic ? "topic" : "category") + (practise ? " practise" : "") +
            "\"><th scope=\"row\">" + report_text(breakdown_name(entry)) + "</th><td class=\"n\">" +
            report_number(own.questions) + "</td><td class=\"n\">" + report_number(own.correct) +
            "</td><td class=\"n own\">" + report_printed(own.percent) +
            "</td><td class=\"n class\">" + report_printed(theirs.percent) +
            "</td><td class=\"advice\">" + (practise ? "<strong>to practise</strong>" : "") +
            "</td></tr>\n";
  }
  html += "</tbody>\n</table>\n";
  // Labelled by the student's name too: each sheet's box is a region of its own.
  return report_table_box(id + "-name " + id + "-parts-caption", html);
}

// --- The grid of the 75 questions ---

std::string grid_cell(const class_results& results, const question_answer& answer, int question) {
  const auto mark = static_cast<size_t>(answer.mark);
  // Questions count from 1 on the page but from 0 in the key, so question 1 reads the category at
  // 0.
  const int16_t category = results.key.category(question - 1);
  // An empty text stands for no answer from here on: data-answer keeps it empty, and the visible
  // cell shows the dash in its place.
  const std::string given = answer.given ? report_number(*answer.given) : std::string();
  const std::string css(mark_classes[mark]);
  // The data attributes repeat the cell in plain values, so a program can read the grid without
  // taking the visible words apart.
  std::string html = "<li class=\"" + css + "\" data-question=\"" + report_number(question) +
                     "\" data-answer=\"" + given + "\" data-key=\"" + report_number(answer.key) +
                     "\" data-mark=\"" + css + "\">";
  // The hidden words turn the bare cell into a sentence for a screen reader: question 12 answered
  // 3 reads as "Question 12, answer 3", then the symbol and the mark's own words.
  html += unseen("Question ") + "<span class=\"q\">" + report_number(question) + "</span>" +
          unseen(", answer ") + "<span class=\"given\">" +
          (given.empty() ? std::string(no_answer) : given) + "</span><span class=\"mark\">" +
          std::string(mark_symbols[mark]) + "</span>" +
          unseen(" " + std::string(mark_text(answer.mark)));
  // A right answer needs no more than its mark. Wrong and blank cells both go on with the key and
  // the category's two letters.
  if (answer.mark != answer_mark::right) {
    html += unseen(", the ") + "<span class=\"key\">key " + report_number(answer.key) + "</span>" +
            unseen(", ") + "<span class=\"code\">" + category_code(category) + "</span>";
  }
  return html + "</li>\n";
}

std::string answer_grid(const class_results& results, const student_row& student,
                        const std::string& id) {
  std::string html = "<div class=\"sheet-answers\">\n<h3 id=\"" + id + "-answers\">The " +
                     report_number(question_count) +
                     " questions</h3>\n<ol class=\"answer-grid\" aria-labelledby=\"" + id +
                     "-answers\">\n";
  // The loop counts as the page does, and the one taken off finds the answer in an array that
  // starts at 0.
  for (int question = 1; question <= question_count; ++question)
    html += grid_cell(results, student.questions[static_cast<size_t>(question - 1)], question);
  // The legend takes its symbols from the same array as the cells, so the two cannot drift apart;
  // only the words beside them are written here.
  html += "</ol>\n<ul class=\"legend marks\">\n<li><span class=\"swatch right\">" +
          std::string(mark_symbols[0]) + "</span>right</li>\n<li><span class=\"swatch wrong\">" +
          std::string(mark_symbols[1]) +
          "</span>wrong, the key and the category below</li>\n"
          "<li><span class=\"swatch blank\">" +
          std::string(mark_symbols[2]) + "</span>not answered</li>\n";
  // Starts at 1 because category 0 has no letters of its own. A question without a category shows
  // a dash in the grid, which this legend does not list.
  for (int16_t category = 1; category < category_count; ++category)
    html +=
        "<li>" + category_code(category) + " " + report_text(category_name(category)) + "</li>\n";
  html += "</ul>\n</div>\n";
  return html;
}

// --- The missed questions by category ---

// A category's group (0: the questions of no category 1 to 6): its name, how
// many of its questions were missed, and each of them, wrong or not
// answered, with its key; nothing when none was missed.
std::string missed_group(const class_results& results, const student_row& student, int16_t category,
                         bool practise) {
  std::string items;
  int missed = 0;
  int questions = 0;
  for (int i = 0; i < question_count; ++i) {
    const int16_t own = results.key.category(i);
    // Group 0 gathers whatever category has no name, not just the value 0, so a question with an
    // unexpected category is still listed.
    const bool in_group = category == 0 ? category_name(own).empty() : own == category;
    if (!in_group) continue;
    // Counted before the mark is looked at, so right answers are included: 3 missed among 12 in
    // the group reads "3 of 12".
    ++questions;
    const question_answer& answer = student.questions[static_cast<size_t>(i)];
    if (answer.mark == answer_mark::right) continue;
    ++missed;
    const auto mark = static_cast<size_t>(answer.mark);
    // Wrong and blank questions share one list in question order, told apart by class, symbol and
    // hidden words.
    items += "<li class=\"" + std::string(mark_classes[mark]) + "\" data-question=\"" +
             report_number(i + 1) + "\"><span class=\"mark\">" + std::string(mark_symbols[mark]) +
             "</span>" + unseen("Question ") + "<b>" + report_number(i + 1) + "</b>" +
             unseen(", " + std::string(mark_text(answer.mark))) + " key " +
             report_number(answer.key) + "</li>\n";
  }
  // The empty text leaves no trace in the list, so a category without a miss has no heading
  // either.
  if (missed == 0) return {};
  const std::string name =
      category == 0 ? std::string("No category") : report_text(category_name(category));
  // The items were gathered first because the heading above them needs the final counts.
  return "<div data-category=\"" + report_number(category) + "\"><dt>" + name + " <small>" +
         report_number(missed) + " of " + report_number(questions) + "</small>" +
         (practise ? " <strong>to practise</strong>" : "") + "</dt><dd><ul>\n" + items +
         "</ul></dd></div>\n";
}

std::string missed_list(const class_results& results, const student_row& student,
                        const std::string& id) {
  std::string html = "<div class=\"sheet-missed\">\n<h3 id=\"" + id +
                     "-missed\">Wrong and not answered, by category</h3>\n";
  // A full score ends here with a sentence, since each group would come back empty and leave a
  // list with nothing in it.
  if (student.correct == question_count) return html + "<p>Every question right.</p>\n</div>\n";
  html += "<dl class=\"missed\" aria-labelledby=\"" + id + "-missed\">\n";
  for (int16_t category = 1; category < category_count; ++category) {
    // The category number is not its place in the breakdown, where the topics come first, so it is
    // converted before it is used as an index.
    const auto entry = static_cast<size_t>(category_entry(category));
    // The same test on the same two figures as in parts_table, so the table and this list mark the
    // same categories.
    html += missed_group(
        results, student, category,
        to_practise(student.parts[entry], class_of(results, student).class_average->parts[entry]));
  }
  // Questions of no category come last. They have no entry in the breakdown to judge by, hence the
  // fixed false.
  html += missed_group(results, student, 0, false);
  html += "</dl>\n</div>\n";
  return html;
}

std::string sheet(const class_results& results, const student_row& student,
                  const sheet_settings& settings) {
  // Worked out once and handed to each part, so that every id and label within the sheet starts
  // alike.
  const std::string id = sheet_id(results, student);
  // This piece opens with the quote that closes data-slot and leaves its own value open; the quote
  // before aria-labelledby closes whichever came last. Slot 7 of the second class gives
  // data-slot="7" data-class="2", and with one class the piece is empty and that same quote closes
  // data-slot.
  const std::string of_class =
      results.classes.size() < 2 ? "" : "\" data-class=\"" + report_number(student.class_index + 1);
  // The sentence under the summary states the limits in words while to_practise applies them, so a
  // change to those limits has to be made in this text too.
  return "<article class=\"sheet\" id=\"" + id + "\" data-slot=\"" + report_number(student.slot) +
         of_class + "\" aria-labelledby=\"" + id + "-name\">\n" +
         sheet_heading(results, student, settings, id) + "<div class=\"sheet-summary\">\n" +
         parts_table(results, student, id) + score_tiles(student) +
         "</div>\n<p class=\"explain\">To practise: a category under 50 % correct, or more "
         "than 15 points under the class.</p>\n" +
         answer_grid(results, student, id) + missed_list(results, student, id) + "</article>\n";
}

}  // namespace

std::vector<const student_row*> sheet_students(const class_results& results,
                                               const sheet_settings& settings) {
  // The pointers lead into results.students, so the list is good only while results lives and its
  // students are not moved.
  std::vector<const student_row*> students;
  for (const student_row& student : results.students) {
    // This comes before the slot test, so asking for the slot of a student who has not finished
    // yields an empty list.
    if (student.state != student_state::finished) continue;
    // Slots repeat between classes, so one slot number can still pick a student from each class.
    if (settings.slot && student.slot != *settings.slot) continue;
    students.push_back(&student);
  }
  // Without names the order of results.students stays, because sorting by the hidden names would
  // give away their alphabetical order.
  if (!settings.anonymous) {
    std::stable_sort(students.begin(), students.end(),
                     [](const student_row* a, const student_row* b) {
                       if (a->class_index != b->class_index) return a->class_index < b->class_index;
                       // Asking both ways round finds the names that are equal but for case. Only
                       // those fall through to the slot, which gives namesakes a fixed order
                       // within their class.
                       if (name_before(a->name, b->name)) return true;
                       if (name_before(b->name, a->name)) return false;
                       return a->slot < b->slot;
                     });
  }
  return students;
}

// The page's heading and a note for the screen, which print leaves out, then
// a sheet per student.
std::string sheets_page(const class_results& results, const sheet_settings& settings) {
  const std::vector<const student_row*> students = sheet_students(results, settings);
  const std::string test = report_number(results.test + 1);
  std::string title = "Student sheets";
  // The title names a student only when a slot was asked for and one sheet came of it. A whole
  // class with a single finished student keeps the general title, as does a slot found in two
  // classes. The size test also keeps front() off an empty list.
  if (students.size() == 1 && settings.slot)
    title = (settings.anonymous ? "Slot " + report_number(students.front()->slot)
                                : report_text(students.front()->name)) +
            " \u00b7 sheet";
  // The name above went in without the bdi element of student_label, because a page's title holds
  // plain text and would show the tags.
  title += " \u00b7 " + report_text(report_test_title(results.test)) + " \u00b7 " +
           report_text(settings.class_name) + " \u00b7 " + report_text(results.date);
  std::string html = report_document_start("listdel --sheets", title, sheet_style_rules);
  // The class name here comes from the settings, for the page as a whole, while each sheet's
  // heading takes the name of the student's own class from results.
  html +=
      "<header class=\"sheets-intro\">\n<p class=\"eyebrow\">Student sheets \u00b7 test #" + test +
      "</p>\n<h1>" + report_text(report_test_title(results.test)) +
      "</h1>\n<p class=\"meta\"><span>Class <strong class=\"folder\">" +
      html_isolated(settings.class_name) + "</strong></span><span>Made <time datetime=\"" +
      report_text(results.date) + "\">" + report_text(results.date) + "</time></span><span>" +
      report_plural(static_cast<int>(students.size()), "sheet", "sheets") +
      "</span></p>\n<p class=\"lead\">" +
      (settings.slot ? "The sheet of the student in slot " + report_number(*settings.slot)
                     : std::string("A sheet for each student who finished the test, ") +
                           (settings.anonymous ? "by roster slot" : "in the order of the names")) +
      ": the questions missed with the key and the category of each. Printed, each sheet "
      "is a page of its own.</p>\n</header>\n<main>\n";
  // With no sheets the page is still complete, heading and footer included, and this note takes
  // their place in main.
  if (students.empty()) {
    html += "<p class=\"empty\">Nobody has finished test #" + test +
            " yet: there are no sheets. A sheet appears once a student's finished test is "
            "saved to this disk.</p>\n";
  }
  // The sheets follow the order that sheet_students settled; nothing is sorted or left out from
  // here on.
  for (const student_row* student : students) html += sheet(results, *student, settings);
  // The closing tags end the main element opened above and the document begun by
  // report_document_start, so nothing may be added after them.
  html += "</main>\n<footer>Made by listdel --sheets " + test +
          " from the roster, the answer key and the score files of the management disk: the "
          "figures of the printed reports and of listdel --json " +
          test + ".</footer>\n</body>\n</html>\n";
  return html;
}
