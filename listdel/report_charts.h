// The report page's three charts, each a section with its legend and the
// tables of its figures: how the scores spread, the topics and categories,
// and the questions. They draw the figures of listdel/statistics as they are.
#pragma once
#include <string>

#include "listdel/statistics.h"

// The histogram of the finished students' percent correct; anybody finished.
std::string report_spread_section(const class_results& results);
// The class and each finished student by topic and category, students named
// by their slot when anonymous; anybody finished.
std::string report_topics_section(const class_results& results, bool anonymous);
// The questions' percent correct, the flagged ones and all of them.
std::string report_questions_section(const class_results& results);
