// Inline SVG charts for the report page: the chart's frame with its title
// and description for screen readers, bars, hatching, dots, lines, labels
// and value axes. The page's style sheet colours them by their classes;
// every text and attribute value goes through html_escaped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// A linear map from figures (a percent, a count) to chart coordinates.
struct svg_scale {
  double from_low = 0;
  double from_high = 1;
  double to_low = 0;
  double to_high = 1;
  double at(double value) const;
};

struct svg_box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// An attribute of an element beyond its geometry: data-* figures for
// readers of the page, aria-hidden.
struct svg_attribute {
  std::string_view name;
  std::string value;
};
using svg_attributes = std::vector<svg_attribute>;

enum class svg_anchor { start, middle, end };

// A coordinate as SVG takes it: at most two decimals, no trailing zeros.
std::string svg_number(double value);

// Opens a chart of width x height user units that scales to its box: an
// image for assistive technology, labelled by its title and description
// (the chart's id, its title's id-title and its description's id-desc).
// svg_close ends it.
void svg_open(std::string& svg, std::string_view id, double width, double height,
              std::string_view title, std::string_view description);
void svg_close(std::string& svg);

// A group of elements with a class ("<g class=...>"), ended by svg_group_end.
void svg_group(std::string& svg, std::string_view css_class);
void svg_group_end(std::string& svg);

// A bar, its figures as attributes and tooltip as its own title (empty:
// none).
void svg_bar(std::string& svg, const svg_box& box, std::string_view css_class,
             const svg_attributes& attributes, std::string_view tooltip);
// Diagonal lines across the box, spacing apart, drawn within it: a pattern
// that tells a bar apart without its colour, in black and white too.
void svg_hatch(std::string& svg, const svg_box& box, double spacing, std::string_view css_class);
// A dot of radius r centred on (x, y).
void svg_dot(std::string& svg, double x, double y, double r, std::string_view css_class,
             const svg_attributes& attributes, std::string_view tooltip);
void svg_line(std::string& svg, double x1, double y1, double x2, double y2,
              std::string_view css_class);
// A closed shape through the points (x0 y0 x1 y1 ...), a marker.
void svg_shape(std::string& svg, const std::vector<double>& points, std::string_view css_class,
               std::string_view tooltip);
// Text whose baseline starts, centres or ends at (x, y).
void svg_label(std::string& svg, double x, double y, std::string_view text, svg_anchor anchor,
               std::string_view css_class);

// A tick of a value axis: where it stands and what it reads.
struct svg_tick {
  double value = 0;
  std::string label;
};
// A value axis with its ticks and a grid line at each across the plot.
// Left: values up the axis at x = scale's position, grid lines from
// cross_low to cross_high in x, labels left of the axis. Bottom: values
// along the axis at y = position, grid lines from cross_low to cross_high
// in y, labels below it.
enum class svg_side { left, bottom };
void svg_value_axis(std::string& svg, const svg_scale& scale, svg_side side, double position,
                    double cross_low, double cross_high, const std::vector<svg_tick>& ticks);
