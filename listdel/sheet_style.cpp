// The student sheets' style rules.
#include "listdel/sheet_style.h"

// A sheet is a card on the screen and a page of its own on paper, where it
// must fit one A4 or Letter page whatever the student answered: the grid
// keeps its 15 columns and the lists run in small type. Right, wrong and
// not answered differ in colour (Okabe-Ito green and vermilion, grey), in
// symbol and in frame (thin, thick, dashed), so they read in black and
// white and without colour vision too.
extern const std::string_view sheet_style_rules = R"(
.unseen {
  position: absolute; width: 1px; height: 1px; margin: -1px; padding: 0; overflow: hidden;
  clip-path: inset(50%); white-space: nowrap; border: 0;
}
article.sheet {
  background: var(--card); border: 1px solid var(--rule); border-radius: .6rem;
  padding: 1.25rem 1.5rem 1.4rem; margin: 1rem 0;
}
.sheet-head h2 { margin: .1rem 0 .25rem; font-size: 1.6rem; line-height: 1.2; }
.sheet-head .meta { margin-bottom: .8rem; }
.sheet-summary {
  display: grid; grid-template-columns: minmax(0, auto) minmax(0, 1fr); gap: 1.2rem;
  align-items: start;
}
dl.tiles.score { grid-template-columns: repeat(2, minmax(0, 1fr)); margin-top: 1.9rem; }
dl.tiles.score > div:last-child { grid-column: 1 / -1; }
table.sheet-parts th, table.sheet-parts td { white-space: nowrap; }
table.sheet-parts tr.topic th, table.sheet-parts tr.topic td { font-weight: 700; }
table.sheet-parts tr.category th { padding-left: 1.4rem; }
table.sheet-parts td.advice strong, dl.missed dt strong { color: #a63c00; }
table.sheet-parts tr.practise td.own { font-weight: 700; text-decoration: underline; }
.sheet-answers h3, .sheet-missed h3 { margin-top: 1.1rem; }
ol.answer-grid {
  list-style: none; margin: .3rem 0 0; padding: 0; display: grid;
  grid-template-columns: repeat(15, minmax(0, 1fr)); gap: .22rem;
  font-variant-numeric: tabular-nums;
}
ol.answer-grid li {
  display: grid; grid-template-columns: 1fr auto; grid-template-areas:
    "q mark" "given given" "key key" "code code";
  align-content: start; min-height: 3.6rem; padding: .1rem .25rem .15rem;
  border: 1px solid #8fc9b5; border-radius: .3rem; background: #eaf6f1; line-height: 1.15;
  print-color-adjust: exact; -webkit-print-color-adjust: exact;
}
ol.answer-grid li.wrong { border: 2px solid var(--mark); background: #fcebe1; }
ol.answer-grid li.blank { border: 2px dashed #6b7280; background: #f1f2f4; }
ol.answer-grid .q { grid-area: q; font-size: .72rem; color: var(--muted); }
ol.answer-grid .mark { grid-area: mark; font-size: .8rem; font-weight: 700; }
ol.answer-grid li.right .mark { color: #00694d; }
ol.answer-grid li.wrong .mark { color: #a63c00; }
ol.answer-grid .given { grid-area: given; text-align: center; font-size: 1.15rem; font-weight: 700; }
ol.answer-grid .key { grid-area: key; text-align: center; font-size: .68rem; white-space: nowrap; }
ol.answer-grid .code {
  grid-area: code; text-align: center; font-size: .64rem; color: var(--muted); line-height: 1.05;
}
abbr[title] { text-decoration: none; }
.legend.marks { gap: .3rem 1.1rem; font-size: .8rem; }
.legend .swatch {
  display: inline-block; min-width: 1.3rem; text-align: center; font-weight: 700;
  border: 1px solid #8fc9b5; border-radius: .25rem; background: #eaf6f1; color: #00694d;
  print-color-adjust: exact; -webkit-print-color-adjust: exact;
}
.legend .swatch.wrong { border: 2px solid var(--mark); background: #fcebe1; color: #a63c00; }
.legend .swatch.blank { border: 2px dashed #6b7280; background: #f1f2f4; color: var(--ink); }
dl.missed { margin: .3rem 0 0; font-size: .86rem; }
dl.missed > div {
  display: grid; grid-template-columns: 13.5rem 1fr; gap: .6rem; padding: .2rem 0;
  border-bottom: 1px solid var(--rule);
}
dl.missed dt { font-weight: 700; }
dl.missed dt small { font-weight: 400; color: var(--muted); white-space: nowrap; }
dl.missed dd { margin: 0; }
dl.missed ul {
  display: flex; flex-wrap: wrap; gap: .1rem .8rem; margin: 0; padding: 0; list-style: none;
}
dl.missed li { white-space: nowrap; min-width: 4.2rem; }
dl.missed .mark { display: inline-block; width: 1rem; font-weight: 700; }
dl.missed li.wrong .mark { color: #a63c00; }
@media screen and (max-width: 40rem) {
  ol.answer-grid { grid-template-columns: repeat(5, minmax(0, 1fr)); }
  .sheet-summary { grid-template-columns: 1fr; }
  dl.tiles.score { margin-top: 0; }
  dl.missed > div { grid-template-columns: 1fr; }
}
@media print {
  .sheets-intro, body > footer { display: none; }
  article.sheet {
    border: 0; border-radius: 0; padding: 0; margin: 0; break-after: page; break-inside: avoid;
  }
  article.sheet:last-of-type { break-after: auto; }
  .sheet-head h2 { font-size: 1.45rem; }
  dl.tiles.score > div { padding: .3rem .6rem; }
  dl.tiles.score dd { font-size: 1.15rem; }
  dl.tiles.score dt { font-size: .75rem; }
  table.sheet-parts { font-size: .82rem; }
  dl.tiles.score { margin-top: 1.6rem; gap: .4rem; }
  table.sheet-parts th, table.sheet-parts td { padding: .12rem .45rem; }
  .explain { margin-top: .3rem; }
  ol.answer-grid li { min-height: 3.3rem; }
  .sheet-answers h3, .sheet-missed h3 { margin: .7rem 0 .2rem; }
  dl.missed { font-size: .78rem; }
  dl.missed > div { grid-template-columns: 11rem 1fr; padding: .1rem 0; }
}
)";
