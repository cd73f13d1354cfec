// The texts that the report pages share: text from the disk or the drive
// escaped, whole numbers, percents as the printed reports round them,
// figures as data for readers of the page, tiles, legend entries and the
// boxes that tables scroll in.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listdel/svg_chart.h"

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
// An unrounded figure as --json writes it: the shortest text that reads back
// as the same double.
std::string report_exact(double value);
// A figure as a data element named for its --json member, its exact value
// shown by shown, or a dash when it is undefined.
std::string report_figure(std::string_view name, const std::optional<double>& value,
                          std::string (*shown)(double));
// A tile of a figure list: the figure above its words; and one of a count,
// a data element named name.
std::string report_tile(std::string_view words, const std::string& value);
std::string report_count_tile(std::string_view name, int count, std::string_view words);

// The ticks of a percent axis: 0 to 100 % every 25 points.
std::vector<svg_tick> report_percent_ticks();
// A chart's percent axis along its foot at bottom, its grid lines up to
// grid_top, then the chart's marks, then the axis's title under it.
void report_percent_foot(std::string& svg, const svg_scale& x, double bottom, double grid_top,
                         std::string_view marks);

// A table with a row per topic and item category: its class, its caption
// (id and words), the column heads after "Topic or category", and the
// cells of each entry's row.
std::string report_breakdown_table(std::string_view css_class, std::string_view caption_id,
                                   std::string_view caption, std::string_view heads,
                                   const std::function<std::string(int entry)>& cells);

// A legend entry: a small inline picture (SVG elements) beside its words (markup).
std::string report_swatch(std::string_view picture, std::string_view words);

// A table in a box of its own, which scrolls sideways where the window is
// narrower than the table; the box is labelled by the table's caption,
// whose id is caption_id (or by the elements of several ids, separated by
// blanks), and takes the keyboard's focus to be scrolled.
std::string report_table_box(std::string_view caption_id, std::string_view table);
