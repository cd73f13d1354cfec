// The report page's style sheet, kept apart from the code that writes the
// page so that it reads and changes as the style sheet it is.
#pragma once
#include <string_view>

extern const std::string_view report_style_sheet;
