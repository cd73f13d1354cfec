// The report page's texts that its sections share: text from the disk or the
// drive escaped, whole numbers, percents as the printed reports round them.
#pragma once
#include <cstdint>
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

// The print run's title of test (0 or 1) without its blanks and line end:
// "ACT ENGLISH TEST #1 SCORES".
std::string report_test_title(int16_t test);
// The last name of the path a class was read from: the management disk's folder.
std::string report_folder_name(std::string_view path);
