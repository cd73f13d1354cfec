// The report page's style sheet.
#include "listdel/report_style.h"

// The style sheet: Okabe-Ito blue and orange for the two topics, the orange
// bars hatched so that black and white tells them apart too; tables that
// scroll in a box of their own where a window is narrow; and print rules
// that keep every chart and table row on one page, A4 or Letter, and no
// heading or table head alone at a page's foot.
extern const std::string_view report_style_sheet = R"(:root {
  --ink: #1d2433; --muted: #596170; --rule: #d9dde4; --ground: #f2f4f7; --card: #fff;
  --usage: #0072b2; --rhetoric: #e69f00; --mark: #d55e00; --other: #9a9a9a;
}
* { box-sizing: border-box; }
html {
  color-scheme: light; background: var(--ground); color: var(--ink);
  font: 16px/1.45 "DejaVu Sans", "Liberation Sans", "Helvetica Neue", Arial, sans-serif;
}
body { margin: 0 auto; max-width: 64rem; padding: 1.75rem 1.5rem 2.5rem; }
.eyebrow {
  margin: 0; color: var(--muted); font-size: .78rem; letter-spacing: .08em;
  text-transform: uppercase;
}
h1 { margin: .15rem 0 .35rem; font-size: 1.8rem; line-height: 1.2; }
h2 { margin: 0 0 .2rem; font-size: 1.3rem; }
h3 { margin: 1.2rem 0 .4rem; font-size: 1.02rem; }
.meta { margin: 0 0 1rem; color: var(--muted); }
header { margin-bottom: 1.2rem; }
.meta > span + span::before { content: "\00b7"; margin: 0 .6rem; }
.meta strong { color: var(--ink); }
.lead { margin: 0 0 .9rem; color: var(--muted); max-width: 46rem; }
section {
  background: var(--card); border: 1px solid var(--rule); border-radius: .6rem;
  padding: 1.25rem 1.5rem 1.4rem; margin: 1rem 0;
}
dl.tiles {
  display: grid; grid-template-columns: repeat(auto-fit, minmax(6.8rem, 1fr)); gap: .6rem;
  margin: 0;
}
dl.tiles > div {
  display: flex; flex-direction: column-reverse; justify-content: flex-end;
  border: 1px solid var(--rule); border-radius: .5rem; padding: .55rem .8rem; background: var(--card);
}
@media (min-width: 48rem) {
  dl.tiles.numbers { grid-template-columns: repeat(5, minmax(0, 1fr)); }
}
table.class-average { margin-top: 1.1rem; }
dl.tiles dt { color: var(--muted); font-size: .84rem; line-height: 1.3; }
dl.tiles dd {
  margin: 0; font-size: 1.55rem; font-weight: 700; line-height: 1.25;
  font-variant-numeric: tabular-nums;
}
dl.tiles dd small { font-size: .9rem; font-weight: 400; color: var(--muted); }
.note {
  margin: .9rem 0 0; padding: .55rem .8rem; border-left: .3rem solid var(--mark);
  background: #fdf3ec; max-width: 46rem;
}
.explain { margin: .7rem 0 0; color: var(--muted); font-size: .88rem; max-width: 46rem; }
figure { margin: .4rem 0 0; }
svg.chart { display: block; width: 100%; height: auto; }
.chart text { font-size: 12px; fill: var(--ink); }
.chart .tick-label, .chart .axis-title { fill: var(--muted); }
.chart .group-title { font-size: 11px; font-weight: 700; letter-spacing: .06em; fill: var(--muted); }
.chart .grid { stroke: #e4e7ec; stroke-width: 1; }
.chart .axis-line, .chart .tick { stroke: #5d6472; stroke-width: 1; }
.chart .bin, .chart .usage { fill: var(--usage); }
.chart .rhetoric { fill: var(--rhetoric); }
.chart .other { fill: var(--other); }
.chart .hatch { stroke: var(--ink); stroke-width: 1.1; stroke-opacity: .7; fill: none; }
.chart .dot { fill: #fff; fill-opacity: .8; stroke: var(--ink); stroke-width: 1.3; }
.chart .average-line { stroke: var(--mark); stroke-width: 2; stroke-dasharray: 6 4; }
.chart .average-label { fill: var(--mark); font-weight: 700; }
.chart .count, .chart .average-label {
  paint-order: stroke; stroke: #fff; stroke-width: 4px; stroke-linejoin: round;
}
.chart .count { font-weight: 700; }
.chart .value { font-weight: 700; font-variant-numeric: tabular-nums; }
.chart .flag { fill: var(--ink); }
.legend {
  display: flex; flex-wrap: wrap; gap: .35rem 1.4rem; margin: .5rem 0 0; padding: 0;
  list-style: none; color: var(--muted); font-size: .88rem;
}
.legend li { display: flex; align-items: center; gap: .4rem; }
.legend svg { width: 1.6rem; height: .95rem; flex: none; }
.legend .usage { fill: var(--usage); }
.legend .rhetoric { fill: var(--rhetoric); }
.legend .other { fill: var(--other); }
.legend .hatch { stroke: var(--ink); stroke-width: 1.1; stroke-opacity: .7; }
.legend .dot { fill: #fff; stroke: var(--ink); stroke-width: 1.3; }
.legend .average-line { stroke: var(--mark); stroke-width: 2; stroke-dasharray: 4 3; }
.legend .flag { fill: var(--ink); }
.figures { margin-top: 1rem; }
table {
  border-collapse: collapse; width: 100%; font-size: .88rem;
  font-variant-numeric: tabular-nums;
}
caption { caption-side: top; text-align: left; font-weight: 700; padding: 0 0 .45rem; }
th, td { padding: .28rem .5rem; border-bottom: 1px solid var(--rule); text-align: left; }
thead th {
  border-bottom: 2px solid #9aa1ad; color: var(--muted); font-size: .8rem; font-weight: 700;
  vertical-align: bottom;
}
tbody th { font-weight: 400; }
.n { text-align: right; }
tbody tr:nth-child(even) { background: #f7f8fa; }
tfoot th, tfoot td { border-top: 2px solid #9aa1ad; border-bottom: 0; font-weight: 700; }
td.name, td.state, td.category, td.flags, .student-parts tbody th { white-space: nowrap; }
thead th.group { text-align: center; border-bottom: 1px solid #9aa1ad; }
table.students { width: auto; min-width: 70%; }
.table-box { max-width: 100%; overflow-x: auto; }
.table-box:focus-visible { outline: 2px solid var(--usage); outline-offset: 2px; }
dl.trust { margin: 0; display: grid; gap: .8rem; }
dl.trust > div {
  border: 1px solid var(--rule); border-radius: .5rem; padding: .55rem .8rem; max-width: 46rem;
}
dl.trust dt { font-weight: 700; }
dl.trust dd { margin: 0; font-variant-numeric: tabular-nums; }
dl.trust dd:first-of-type { font-size: 1.3rem; font-weight: 700; }
dl.trust dd small { font-size: .9rem; font-weight: 400; color: var(--muted); }
dl.trust dd.plain { color: var(--muted); font-size: .9rem; }
p.withheld { margin: 0; }
td.percent { white-space: nowrap; }
td.percent .value { display: inline-block; min-width: 2.6rem; text-align: right; }
svg.minibar { width: 6rem; height: .7rem; margin-left: .5rem; vertical-align: -.05rem; }
.minibar .track { fill: #e8ebf0; stroke: #b9bfc9; stroke-width: 1; }
.minibar .fill { fill: var(--usage); }
strong.key { text-decoration: underline; }
details { margin-top: 1rem; }
summary { cursor: pointer; font-weight: 700; color: var(--usage); }
dl.words { margin: .7rem 0 0; font-size: .86rem; color: var(--muted); }
dl.words dt { display: inline; font-weight: 700; color: var(--ink); }
dl.words dd { display: inline; margin: 0 1rem 0 .3rem; }
footer { margin-top: 1.5rem; color: var(--muted); font-size: .82rem; }
@page { margin: 1.5cm 1.4cm; }
@media print {
  html { background: #fff; font-size: 10pt; }
  body { max-width: none; padding: 0; }
  dl.tiles.numbers { grid-template-columns: repeat(5, minmax(0, 1fr)); }
  section { border: 0; border-radius: 0; padding: 0; margin: 0 0 .7cm; }
  h1, h2, h3, caption, .lead, summary { break-after: avoid; }
  figure, dl.tiles, dl.trust > div, .note, .keep, tr { break-inside: avoid; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  table { font-size: .8rem; line-height: 1.2; }
  th, td { padding: .06rem .35rem; }
  caption { padding-bottom: .2rem; }
  svg.chart { max-height: 7.5cm; }
  .lead { margin-bottom: .4rem; }
  dl.tiles > div { padding: .3rem .6rem; }
  dl.tiles dd { font-size: 1.15rem; }
  dl.trust { grid-template-columns: 1fr 1fr; }
  svg.minibar { height: .55rem; }
  tbody tr:nth-child(even) { background: none; }
  .table-box { overflow: visible; }
  /* Folded tables print open, but for one that would take a page of its
     own (each student's topics on the report page): that one only when opened. */
  details:not(.opened-only)::details-content { display: block; content-visibility: visible; }
  details.opened-only:not([open]) { display: none; }
  summary { list-style: none; color: var(--ink); }
  summary::-webkit-details-marker { display: none; }
}
)";
