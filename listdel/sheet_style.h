// The student sheets' own style rules, which follow the report page's style
// sheet (listdel/report_style) in the page of sheets.
#pragma once
#include <string_view>

extern const std::string_view sheet_style_rules;
