// The pieces of the report page: the one escape, the exports' date, the
// histogram's bins at their edges, and the hatching that must stay inside
// its bar. The page as a whole is checked in a browser (e2e).
#include "listdel/export_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <string_view>

#include "listdel/html_text.h"
#include "listdel/statistics.h"
#include "listdel/svg_chart.h"
#include "listdel/tally.h"

namespace {

TEST(HtmlEscaped, MarkupBrokenBytesAndRefusedCharacters) {
  const struct {
    std::string_view text, escaped;
  } cases[] = {
      {"LEE <&> \"AL\" O'NEIL", "LEE &lt;&amp;&gt; &quot;AL&quot; O&#39;NEIL"},
      {"\u00e9LISE \u2640 \u2302 \U0001F600", "\u00e9LISE \u2640 \u2302 \U0001F600"},  // kept
      {"a\tb\nc\x7f"
       "d",
       "a\uFFFDb\uFFFDc\uFFFDd"},                                      // controls
      {"\xC2\x85|\xEF\xB7\x90|\xEF\xBF\xBF", "\uFFFD|\uFFFD|\uFFFD"},  // C1, noncharacters
      {"x\xFFy\xC3", "x\uFFFDy\uFFFD"},                            // a stray byte, a cut sequence
      {"\xC0\xAF\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, byte by byte
      {"\xED\xA0\x80"
       "A",
       "\uFFFD\uFFFD\uFFFD"
       "A"},                                             // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      // The direction controls go; a right-to-left letter stays.
      {"Room \u202E7 \u202A\u2066\u2067\u2068\u2069\u202C\u05D0", "Room 7 \u05D0"},
      {"", ""},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(html_escaped(entry.text), entry.escaped) << entry.text;
  }
  EXPECT_EQ(html_isolated("\u05D0<\u202E"), "<bdi>\u05D0&lt;</bdi>");
}

TEST(ExportDate, SourceDateEpochAsItsUtcDay) {
  const struct {
    const char* epoch;
    std::string_view date;  // empty: refused
  } cases[] = {
      {"0", "1970-01-01"},
      {"86399", "1970-01-01"},
      {"86400", "1970-01-02"},
      {"951782400", "2000-02-29"},
      {"1767225599", "2025-12-31"},
      {"0001767225600", "2026-01-01"},
      {"253402300799", "9999-12-31"},
      {"253402300800", ""},
      {"99999999999999999999", ""},
      {"-1", ""},
      {"+1", ""},
      {" 1", ""},
      {"1 ", ""},
      {"1.5", ""},
      {"abc", ""},
  };
  for (const auto& entry : cases) {
    const std::optional<std::string> date = export_date(entry.epoch, 0);
    EXPECT_EQ(date.value_or(""), entry.date) << entry.epoch;
  }
}

TEST(ExportDate, UnsetOrEmptyIsTheLocalDayOfNow) {
  const std::time_t now = 1767225600 + 12 * 3600;
  const std::tm local = *std::localtime(&now);
  char expected[16];
  std::strftime(expected, sizeof expected, "%Y-%m-%d", &local);
  EXPECT_EQ(export_date(nullptr, now), expected);
  EXPECT_EQ(export_date("", now), expected);
}

// Bins by the printed percent: 7 of 75 is 9.3 (bin 0), 8 of 75 10.7 (bin
// 1), 74 of 75 98.7 and 75 of 75 100 (both the last bin); 30 is 40.0, on
// the lower edge of its bin. Students in progress and missing score files
// count nowhere.
TEST(PercentHistogram, BinsOfTenPointsTheLastHolding100) {
  class_results results;
  for (int16_t correct : {0, 7, 8, 30, 30, 74, 75}) {
    student_row row;
    row.correct = correct;
    row.percent = percent_of(correct, 75);
    results.students.push_back(row);
  }
  student_row waiting;
  waiting.state = student_state::in_progress;
  results.students.push_back(waiting);
  student_row missing;
  missing.state = student_state::score_file_missing;
  results.students.push_back(missing);
  EXPECT_EQ(percent_histogram(results), (percent_bins{2, 1, 0, 0, 2, 0, 0, 0, 0, 2}));
  EXPECT_EQ(percent_histogram(class_results{}), percent_bins{});
}

// Every hatch line starts and ends on the box's edge or inside it, at 45
// degrees, for boxes wide and narrow.
TEST(SvgHatch, LinesStayInsideTheirBar) {
  for (const svg_box box :
       {svg_box{204, 30, 300, 16}, svg_box{97.3, 40, 6.4, 150}, svg_box{0, 0, 0.5, 0.5}}) {
    std::string svg;
    svg_hatch(svg, box, 5, "hatch");
    const size_t d = svg.find(" d=\"");
    if (box.width < 1) {
      EXPECT_TRUE(svg.empty() || d != std::string::npos);
      continue;
    }
    ASSERT_NE(d, std::string::npos) << svg;
    std::string path = svg.substr(d + 4, svg.find('"', d + 4) - d - 4);
    for (char& ch : path) {
      if (ch == 'M' || ch == 'L') ch = ' ';
    }
    std::istringstream numbers(path);
    double x1, y1, x2, y2;
    int lines = 0;
    while (numbers >> x1 >> y1 >> x2 >> y2) {
      ++lines;
      for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        EXPECT_GE(x, box.x - 0.01);
        EXPECT_LE(x, box.x + box.width + 0.01);
        EXPECT_GE(y, box.y - 0.01);
        EXPECT_LE(y, box.y + box.height + 0.01);
      }
      EXPECT_NEAR(x2 - x1, y1 - y2, 0.02);  // up and to the right at 45 degrees
    }
    EXPECT_GT(lines, 1) << path;
  }
}

TEST(SvgNumber, TwoDecimalsAtMost) {
  EXPECT_EQ(svg_number(12), "12");
  EXPECT_EQ(svg_number(12.5), "12.5");
  EXPECT_EQ(svg_number(1.0 / 3), "0.33");
  EXPECT_EQ(svg_number(-0.001), "0");
  EXPECT_EQ(svg_number(-2.25), "-2.25");
}

TEST(SvgOpen, ALabelledImageWithItsTextsEscaped) {
  std::string svg;
  svg_open(svg, "spread", 720, 300, "A <b>", "\"D\" & more");
  svg_close(svg);
  EXPECT_EQ(svg,
            "<svg id=\"spread\" class=\"chart\" viewBox=\"0 0 720 300\" role=\"img\" "
            "aria-labelledby=\"spread-title spread-desc\">\n"
            "<title id=\"spread-title\">A &lt;b&gt;</title>\n"
            "<desc id=\"spread-desc\">&quot;D&quot; &amp; more</desc>\n"
            "</svg>\n");
}

}  // namespace
