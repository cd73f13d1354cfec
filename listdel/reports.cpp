// The printed reports of a print run: one finished student's score report and
// the class average that closes the run, from the counts of listdel/tally.
#include "listdel/reports.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "platform/text.h"
#include "printer/prn.h"
#include "records/file_tables.h"

namespace {

inline constexpr std::string_view report_rule =
    "  ========================================================================";

// One row of a topic or category table in the student report.
void print_report_row(std::string_view name, int16_t questions, int16_t correct) {
  prn_write(" ");
  prn_write(name);
  prn_write(format("     %2d        %2d       ", questions, correct));
  prn_write(format_percent(percent_of(correct, questions), 5));
  prn_write(" \n");
}

// One row of a topic or category table in the class average.
void print_average_row(std::string_view name, int16_t questions, int16_t correct) {
  prn_write(" ");
  prn_write(name);
  prn_write("       ");
  prn_write(format_percent(percent_of(correct, questions), 4));
  prn_write(" \n");
}

}  // namespace

// The student's name as typed, then the name line's own line feed when the
// name ended within 23 characters: the line feed moves the paper as the
// printout's layout does, the name never acts on the printer.
void print_student_line() {
  const std::string_view line = up_to_zero(score.name_line);
  const size_t end = std::min(line.find('\n'), line.size());
  prn_write("   STUDENT: ");
  prn_write_typed(line.substr(0, end));
  prn_write(line.substr(end));
  prn_write(" \n");
}

// The rule that closes a report and an in-progress entry, and a blank line.
void print_closing_rule() {
  prn_write(report_rule);
  prn_write(" \n");
  prn_write(" \n");
}

// Prints one finished student's report and adds the student's counts to
// class_totals; the command counts the student.
void print_student_report() {
  count_answers();

  print_student_line();
  prn_write("   Total Questions         =  75\n");
  prn_write(format("   Questions Correct       =  %2d \n", student_tally.correct));
  prn_write(format("   Questions Incorrect     =  %2d \n", question_count - student_tally.correct));
  prn_write("   Percent Correct         =  ");
  prn_write(format_percent(percent_of(student_tally.correct, question_count), 4));
  prn_write(" \n \n");

  prn_write("   TOPIC                                     QUESTIONS   CORRECT   PERCENT  \n");
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    print_report_row(topic_names[topic], student_tally.topic_questions[topic],
                     student_tally.topic_correct[topic]);
  }
  prn_write(" \n");

  prn_write("   ITEM                                      QUESTIONS   CORRECT   PERCENT  \n");
  for (int category = 1; category < category_count; ++category) {
    print_report_row(category_names[category], student_tally.category_questions[category],
                     student_tally.category_correct[category]);
  }
  print_closing_rule();
}

// Prints the class average from class_totals; students is at least 1.
void print_class_average() {
  const class_figures figures = class_average_figures();

  prn_write(" \n \n \n");
  prn_write("   CLASS AVERAGE  \n");
  prn_write("   ============= \n");
  prn_write(format("   Number of Students in Class =  %2d \n", class_totals.students));
  prn_write("   Questions on Test           =  75 \n");
  prn_write("   Average Correct             =  ");
  prn_write(format_percent(figures.average_correct, 4));
  prn_write(" \n");
  prn_write("   Average Incorrect           =  ");
  prn_write(format_percent(figures.average_incorrect, 4));
  prn_write(" \n");
  prn_write("   Average Percent Correct     =  ");
  prn_write(format_percent(figures.average_percent, 4));
  prn_write(" \n \n");

  // "AVERERGE" is spelled so on purpose: the printed page is kept letter for letter.
  prn_write("   TOPIC                                  AVERERGE PERCENT CORRECT \n");
  for (int16_t topic : {topic_usage, topic_rhetoric}) {
    print_average_row(topic_names[topic], class_totals.topic_questions[topic],
                      class_totals.topic_correct[topic]);
  }
  prn_write(" \n");
  prn_write("   ITEM                                   AVERERGE PERCENT CORRECT \n");
  for (int category = 1; category < category_count; ++category) {
    print_average_row(category_names[category], class_totals.category_questions[category],
                      class_totals.category_correct[category]);
  }
  prn_write("================================================================= \n");
  prn_write(" \n");
}
