// The report page's texts that its sections share: text from the disk or the
// drive escaped, whole numbers, percents as the printed reports round them.
#pragma once
#include <string>
#include <string_view>

inline constexpr int report_topic_entries = 2;  // breakdown entries 0 and 1; the categories follow
// A figure that is undefined or not there.
inline constexpr std::string_view report_none = "\u2014";

std::string report_text(std::string_view value);
std::string report_number(int value);
// A percent as the printed reports round it: "81.3".
std::string report_printed(float value);
// A count and the noun for it: "1 student", "3 students".
std::string report_plural(int count, std::string_view one, std::string_view many);
// A table in a box of its own, which scrolls sideways where the window is
// narrower than the table; the box is labelled by the table's caption,
// whose id is caption_id, and takes the keyboard's focus to be scrolled.
std::string report_table_box(std::string_view caption_id, std::string_view table);
