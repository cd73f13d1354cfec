// listdel --progress: the progress of a class from test #1 to test #2 as one
// self-contained HTML5 page (UTF-8, no script, nothing fetched) in the style
// of the report page: the class's figures, a chart of each student from #1 to
// #2, the topics and categories on both tests, the students in name order,
// and the students left out. Every figure comes from listdel/progress, as
// --progress --json's do.
#pragma once
#include <string>
#include <string_view>

#include "listdel/progress.h"
#include "listdel/report_page.h"

// The page itself, of the progress figures. class_name is the class the
// heading names: the management disk's folder.
std::string progress_page(const progress_results& results, std::string_view class_name,
                          const report_settings& settings);
