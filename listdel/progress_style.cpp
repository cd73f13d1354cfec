// The progress page's style rules.
#include "listdel/progress_style.h"

// Test #1 drawn hollow or light and hatched, test #2 filled or dark, and a
// decline dashed as well as orange, so that black and white tells them apart.
extern const std::string_view progress_style_sheet = R"(:root { --first: #56b4e9; }
.chart .run { stroke-width: 2.4; stroke-linecap: round; }
.chart .run.improved, .legend .run.improved { stroke: var(--usage); }
.chart .run.same, .legend .run.same { stroke: var(--other); }
.chart .run.declined, .legend .run.declined { stroke: var(--mark); stroke-dasharray: 5 3; }
.chart .first, .legend .first { fill: #fff; stroke: var(--ink); stroke-width: 1.6; }
.chart .second, .legend .second { fill: var(--ink); }
.chart .gain.declined { fill: var(--mark); }
.chart .bar-1, .legend .bar-1 { fill: var(--first); }
.chart .bar-2, .legend .bar-2 { fill: var(--usage); }
.legend .run { stroke-width: 2.4; }
@media (min-width: 40rem) {
  dl.tiles.progress { grid-template-columns: repeat(4, minmax(0, 1fr)); }
}
@media print {
  dl.tiles.progress { grid-template-columns: repeat(4, minmax(0, 1fr)); }
}
th.name, td.reason { white-space: nowrap; }
)";
