// The printed reports: one finished student's score report and the class average.
#pragma once
#include "listdel/tally.h"

// The first line of a report and of an in-progress entry: "   STUDENT: ",
// the score record's name line (the name written as typed text), " \n".
void print_student_line();
// The rule that closes a report and an in-progress entry, and a blank line.
void print_closing_rule();
void print_student_report();
void print_class_average();
