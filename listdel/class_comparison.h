// The report page's comparison of several classes: a row per class with its
// figures, a chart of each class's scores on one axis, the topics and
// categories class by class, and each question's percent correct in each
// class with the questions hard everywhere or hard in one class. It draws
// the figures of listdel/statistics as they are.
#pragma once
#include <string>

#include "listdel/statistics.h"

// The section of results whose classes are two or more; "" for one class.
std::string report_classes_section(const class_results& results, bool anonymous);
