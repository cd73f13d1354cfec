// The progress page's two charts, each a section with its legend and the
// table of its figures: each student from test #1 to test #2, and the class
// by topic and category on both tests. They draw the figures of
// listdel/progress as they are.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "listdel/progress.h"

// How the page names a matched student: the name, or on a projector the two slots.
std::string progress_label(const progress_student& student, bool anonymous);
// A gain in points as the page shows it, with its sign: "+6.7", "-2.7", "0.0".
std::string progress_gain_text(double gain);
// A table cell of a figure as a data element named for its --json member,
// shown by shown, or a dash where it is undefined.
std::string progress_figure_cell(std::string_view name, const std::optional<double>& value,
                                 std::string (*shown)(double));

// A line per matched student from their percent on test #1 to that on #2,
// sorted by gain; anybody matched.
std::string progress_students_chart(const progress_results& results, bool anonymous);
// The class's percent on each test by topic and category, the two side by
// side; anybody matched.
std::string progress_parts_chart(const progress_results& results);
