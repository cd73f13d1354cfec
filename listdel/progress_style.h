// The progress page's own style rules, which follow the report pages' style
// sheet (listdel/report_style) on the page.
#pragma once
#include <string_view>

extern const std::string_view progress_style_sheet;
