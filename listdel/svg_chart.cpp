// The pieces of the report page's charts, written as SVG elements.
#include "listdel/svg_chart.h"

#include <algorithm>
#include <cmath>

#include "listdel/html_text.h"

namespace {

// In the chart's user units, as is label_gap. Ticks point outward from the axis, away from the
// plot.
constexpr double tick_length = 5;
constexpr double label_gap = 8;  // between a tick's end and its label

// name="value", the value escaped.
std::string attribute(std::string_view name, std::string_view value) {
  // The leading space lets attributes be joined one after another straight behind the element's
  // name. Only the value is escaped, so name must already be a valid attribute name.
  return " " + std::string(name) + "=\"" + html_escaped(value) + "\"";
}

std::string class_attribute(std::string_view css_class) {
  return css_class.empty() ? std::string() : attribute("class", css_class);
}

// Keeps the caller's order and drops no duplicates: a name that the drawing function already wrote
// itself, such as x, would stand twice in the element.
std::string attributes_text(const svg_attributes& attributes) {
  std::string text;
  for (const svg_attribute& entry : attributes) text += attribute(entry.name, entry.value);
  return text;
}

// An element with its tooltip as a child title, or empty when it has none.
void element(std::string& svg, std::string_view name, const std::string& attributes,
             std::string_view tooltip) {
  // The attributes go in as they come, so they must already be escaped and begin with a space, as
  // attribute() builds them.
  svg += "<" + std::string(name) + attributes;
  if (tooltip.empty()) {
    svg += "/>";
  } else {
    svg += "><title>" + html_escaped(tooltip) + "</title></" + std::string(name) + ">";
  }
  svg += "\n";
}

std::string_view anchor_name(svg_anchor anchor) {
  switch (anchor) {
    case svg_anchor::start:
      return "start";
    case svg_anchor::middle:
      return "middle";
    case svg_anchor::end:
      return "end";
  }
  // Reached only by a value outside the enumeration.
  return "start";
}

}  // namespace

double svg_scale::at(double value) const {
  // A scale without extent would divide by zero below; every value lands on to_low instead.
  if (from_high == from_low) return to_low;
  // to_low may exceed to_high, which a vertical axis needs because y grows downward in SVG: with 0
  // to 100 mapped to 300 to 20, the value 25 gives 300 + 0.25 * -280 = 230. Values beyond the
  // range are extrapolated, not clamped.
  return to_low + (value - from_low) / (from_high - from_low) * (to_high - to_low);
}

// In whole hundredths, without printf: the charts write thousands of
// coordinates, and printf's decimal conversion was most of a page's time.
std::string svg_number(double value) {
  // Half away from zero, as llround, which would have listdel load the
  // maths library at every start for this one call.
  const auto magnitude = static_cast<unsigned long long>(std::fabs(value) * 100.0 + 0.5);
  // The sign depends on the rounded magnitude, so -0.004 gives "0" and not "-0".
  std::string number = value < 0 && magnitude != 0 ? "-" : "";
  number += std::to_string(magnitude / 100);
  const auto fraction = static_cast<int>(magnitude % 100);
  if (fraction != 0) {
    // The tens digit is written even when it is 0, the last digit only when it isn't: 12.05 gives
    // "12.05", 12.5 gives "12.5".
    number += '.';
    number += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) number += static_cast<char>('0' + fraction % 10);
  }
  return number;
}

void svg_open(std::string& svg, std::string_view id, double width, double height,
              std::string_view title, std::string_view description) {
  // Escaped once and used for the id and both references, so that aria-labelledby matches the
  // title and desc below. The id must be unique in the page and hold no blanks, which would split
  // the reference list.
  const std::string name = html_escaped(id);
  svg += "<svg id=\"" + name + "\" class=\"chart\" viewBox=\"0 0 " + svg_number(width) + " " +
         svg_number(height) + "\" role=\"img\" aria-labelledby=\"" + name + "-title " + name +
         "-desc\">\n";
  svg += "<title id=\"" + name + "-title\">" + html_escaped(title) + "</title>\n";
  svg += "<desc id=\"" + name + "-desc\">" + html_escaped(description) + "</desc>\n";
}

void svg_close(std::string& svg) {
  svg += "</svg>\n";
}

void svg_group(std::string& svg, std::string_view css_class) {
  svg += "<g" + class_attribute(css_class) + ">\n";
}

void svg_group_end(std::string& svg) {
  svg += "</g>\n";
}

// box.x and box.y are the top left corner, so a bar rising from a baseline passes its upper edge
// as y.
void svg_bar(std::string& svg, const svg_box& box, std::string_view css_class,
             const svg_attributes& attributes, std::string_view tooltip) {
  element(svg, "rect",
          class_attribute(css_class) + attribute("x", svg_number(box.x)) +
              attribute("y", svg_number(box.y)) + attribute("width", svg_number(box.width)) +
              attribute("height", svg_number(box.height)) + attributes_text(attributes),
          tooltip);
}

// Lines u + v = k of the box's points, k at whole multiples of spacing so
// that neighbouring bars' lines meet; each from where it enters the box to
// where it leaves.
void svg_hatch(std::string& svg, const svg_box& box, double spacing, std::string_view css_class) {
  const double x0 = box.x, x1 = box.x + box.width;
  const double y0 = box.y, y1 = box.y + box.height;
  // A negative spacing would move k away from the loop's end for ever, and zero would divide by
  // zero.
  if (box.width <= 0 || box.height <= 0 || spacing <= 0) return;
  std::string path;
  // For a box at (10, 20), 20 wide and 10 high, with spacing 8, k runs 32, 40, 48, 56; k = 32
  // gives the line from (10, 22) to (12, 20).
  for (double k = std::ceil((x0 + y0) / spacing) * spacing; k < x1 + y1; k += spacing) {
    const double u_start = std::max(x0, k - y1);
    const double u_end = std::min(x1, k - y0);
    // A line through a corner alone has no length.
    if (u_end <= u_start) continue;
    path += "M" + svg_number(u_start) + " " + svg_number(k - u_start) + "L" + svg_number(u_end) +
            " " + svg_number(k - u_end);
  }
  // A box smaller than the spacing can fall between two lines.
  if (path.empty()) return;
  element(svg, "path", class_attribute(css_class) + attribute("d", path), {});
}

void svg_dot(std::string& svg, double x, double y, double r, std::string_view css_class,
             const svg_attributes& attributes, std::string_view tooltip) {
  element(svg, "circle",
          class_attribute(css_class) + attribute("cx", svg_number(x)) +
              attribute("cy", svg_number(y)) + attribute("r", svg_number(r)) +
              attributes_text(attributes),
          tooltip);
}

void svg_line(std::string& svg, double x1, double y1, double x2, double y2,
              std::string_view css_class) {
  element(svg, "line",
          class_attribute(css_class) + attribute("x1", svg_number(x1)) +
              attribute("y1", svg_number(y1)) + attribute("x2", svg_number(x2)) +
              attribute("y2", svg_number(y2)),
          {});
}

void svg_shape(std::string& svg, const std::vector<double>& points, std::string_view css_class,
               std::string_view tooltip) {
  std::string list;
  for (size_t k = 0; k < points.size(); ++k) {
    // A comma inside a pair, a blank between pairs: "1,2 3,4". The points must therefore be even
    // in number.
    if (k > 0) list += k % 2 == 0 ? " " : ",";
    list += svg_number(points[k]);
  }
  element(svg, "polygon", class_attribute(css_class) + attribute("points", list), tooltip);
}

void svg_label(std::string& svg, double x, double y, std::string_view text, svg_anchor anchor,
               std::string_view css_class) {
  svg += "<text" + class_attribute(css_class) + attribute("x", svg_number(x)) +
         attribute("y", svg_number(y));
  // SVG's default is start, so it is left out.
  if (anchor != svg_anchor::start) svg += attribute("text-anchor", anchor_name(anchor));
  svg += ">" + html_escaped(text) + "</text>\n";
}

void svg_value_axis(std::string& svg, const svg_scale& scale, svg_side side, double position,
                    double cross_low, double cross_high, const std::vector<svg_tick>& ticks) {
  // SVG paints in document order: each grid line comes before its tick, and the axis line last, on
  // top of them.
  svg_group(svg, "axis");
  for (const svg_tick& tick : ticks) {
    const double at = scale.at(tick.value);
    if (side == svg_side::left) {
      svg_line(svg, cross_low, at, cross_high, at, "grid");
      svg_line(svg, position - tick_length, at, position, at, "tick");
      // The label's middle on the tick: a third of the type's height below it.
      svg_label(svg, position - tick_length - label_gap / 2, at + 4, tick.label, svg_anchor::end,
                "tick-label");
    } else {
      svg_line(svg, at, cross_low, at, cross_high, "grid");
      svg_line(svg, at, position, at, position + tick_length, "tick");
      // The label's y is its baseline, with the text standing above it, hence the 6 beyond the
      // gap.
      svg_label(svg, at, position + tick_length + label_gap + 6, tick.label, svg_anchor::middle,
                "tick-label");
    }
  }
  // The axis line spans the whole scale, even where the ticks stop short of its ends or there are
  // none.
  const double low = scale.to_low, high = scale.to_high;
  if (side == svg_side::left) {
    svg_line(svg, position, low, position, high, "axis-line");
  } else {
    svg_line(svg, low, position, high, position, "axis-line");
  }
  svg_group_end(svg);
}
