#!/usr/bin/env python3
"""Checks listdel --report: the page, the browser's DOM of it, its picture and its print.

  report_page.py page HTML DOM JSON RUN [--anonymous]
      HTML is the output of --report, DOM chromium's --dump-dom of it, JSON
      the output of --json and RUN a print run of the same test on the same
      disk. The HTML must parse in html5lib's strict parser and load
      nothing; the DOM must hold a bar per histogram bin and per question
      and a row per used slot; every figure shown must equal --json's and
      the print run's, each student's wrong and unanswered questions those
      of --json's answers. With --anonymous no name may be on the page.
  report_page.py empty HTML DOM JSON
      A page of a test that nobody finished: it says so and has no chart.
  report_page.py png PNG
      A screenshot that is not blank: many colours, ink on a good part of
      it, and the two topics' blue and orange.
  report_page.py pdf TEXT JSON HTML
      pdftotext's text of the printed page: every student's name and the
      printed class average's figures, each chart on one page, the table
      of all questions open and a student's topics left out (folded away),
      and no page that ends on a heading, a caption or a table's head.
  report_page.py headings TEXT HTML
      pdftotext's text of any of listdel's printed pages (HTML its page): no
      page that ends on a heading, a caption or a table's head.
  report_page.py width-prepare HTML COPY
      The copy to load at 800 px: HTML without its Content-Security-Policy,
      with a script that opens every folded table and measures them.
  report_page.py width DOM
      chromium's DOM of that copy: the page is no wider than the window,
      and every table fits it or scrolls in a box of its own.

Prints one "ok:" line per check and exits 1 at the first mismatch.
"""
import html
import json
import math
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import html5lib  # noqa: E402
from report_csv import expect, fail, parse_run  # noqa: E402
from report_json import hundredths as csv_hundredths  # noqa: E402

BINS = 10
LOADING_TAGS = {"link", "script", "img", "iframe", "frame", "object", "embed", "audio", "video",
                "source", "track", "base", "image", "use", "feimage", "input", "form", "portal"}
URL_ATTRIBUTES = {"src", "href", "srcset", "action", "formaction", "poster", "data", "background",
                  "ping", "manifest", "codebase", "cite", "longdesc"}


def local(tag):
    """An element's name without its namespace, in lower case."""
    return tag.rsplit("}", 1)[-1].lower() if isinstance(tag, str) else ""


def parse_dom(path):
    text = open(path, "rb").read().decode("utf-8")
    return html5lib.parse(text, treebuilder="etree", namespaceHTMLElements=False)


def elements(root, name=None, css=None):
    """The elements named name (any when None) that carry the class css."""
    found = []
    for element in root.iter():
        if name is not None and local(element.tag) != name:
            continue
        if css is not None and css not in (element.get("class") or "").split():
            continue
        found.append(element)
    return found


def text_of(element):
    return "".join(element.itertext()).strip()


def check_strict(path):
    """html5lib's strict parser raises at the first parse error."""
    data = open(path, "rb").read()
    data.decode("utf-8")  # valid UTF-8, or this raises
    try:
        html5lib.HTMLParser(strict=True).parse(data, transport_encoding="utf-8")
    except Exception as error:  # html5lib raises ParseError with the position
        fail("%s does not parse strictly as HTML5: %s" % (path, error))
    print("ok: the page parses in html5lib's strict parser")
    return data.decode("utf-8")


def check_loads_nothing(html, root):
    """No element that fetches, no address but a fragment, no url( or @import."""
    for pattern in ("url(", "@import", "<script", "<link", "javascript:"):
        if pattern in html.lower():
            fail("the page holds %r" % pattern)
    for element in root.iter():
        name = local(element.tag)
        if name in LOADING_TAGS:
            fail("the DOM holds a <%s>" % name)
        for attribute, value in element.attrib.items():
            if local(attribute) in URL_ATTRIBUTES and not value.startswith("#"):
                fail("<%s %s=%r> points outside the page" % (name, attribute, value))
            if local(attribute).startswith("on"):
                fail("<%s> has an event handler %s" % (name, attribute))
        if name == "style" and ("url(" in (element.text or "") or "@import" in (element.text or "")):
            fail("a style sheet that fetches")
    print("ok: nothing on the page loads anything")


def tenths(value):
    """A --json percent as the page prints it."""
    return "%.1f" % value


def bin_of(percent):
    return min(BINS - 1, int(round(percent * 10)) // 100)


def check_charts_accessible(root):
    for svg in elements(root, "svg", "chart"):
        expect("a chart's role", "img", svg.get("role"))
        ids = (svg.get("aria-labelledby") or "").split()
        titles = [el.get("id") for el in svg if local(el.tag) == "title"]
        descs = [el.get("id") for el in svg if local(el.tag) == "desc"]
        expect("a chart is labelled by its title and description", titles + descs, ids)
    for table in elements(root, "table"):
        if not elements(table, "caption"):
            fail("a table without a caption")
        heads = elements(table, "th")
        if not heads or any(th.get("scope") not in ("col", "row", "colgroup") for th in heads):
            fail("a table header without its scope")
    print("ok: %d charts with a title and a description, every table with a caption and "
          "scoped headers" % len(elements(root, "svg", "chart")))


def figure_value(element):
    """A statistic as the page holds it: a <data value>, or undefined."""
    return float(element.get("value")) if local(element.tag) == "data" else None


def close(what, expected, actual):
    if (expected is None) != (actual is None) or (
            expected is not None and not math.isclose(expected, actual, rel_tol=0, abs_tol=0)):
        fail("%s: expected %r, got %r" % (what, expected, actual))


def check_heading(root, document):
    stats = document["statistics"]
    for name in ("finished", "in_progress", "score_file_missing", "empty_slots"):
        found = [el for el in elements(root, "data") if el.get("data-count") == name]
        expect("heading count " + name, 1, len(found))
        expect("heading count " + name, str(stats[name]), found[0].get("value"))
        expect("heading count " + name + " shown", str(stats[name]), text_of(found[0]))
    print("ok: the heading's counts equal --json's")


def check_numbers(root, document, run):
    stats = document["statistics"]
    shown = {el.get("data-figure"): el for el in root.iter() if el.get("data-figure")}
    for name in ("mean_percent", "median_percent", "sd_percent", "lowest_percent",
                 "highest_percent", "kr20", "sem"):
        if name not in shown:
            fail("no figure %s on the page" % name)
        close("statistics " + name, stats[name], figure_value(shown[name]))
    average = document["class_average"]
    _, printed = run
    for name, label, value in (("average_correct", "Average Correct", average["correct"]),
                               ("average_incorrect", "Average Incorrect", average["incorrect"]),
                               ("average_percent", "Average Percent Correct",
                                average["percent"])):
        expect("class average " + name + " against --json", tenths(value), text_of(shown[name]))
        expect("class average " + name + " against the print run", printed[label],
               text_of(shown[name]))
    expect("students in class", printed["Number of Students in Class"],
           text_of(shown["students"]))
    expect("questions on test", printed["Questions on Test"], text_of(shown["questions"]))
    note = [el for el in elements(root, "p", "note")]
    expect("the note for fewer than 10 students", stats["finished"] < 10, bool(note))
    print("ok: the numbers equal --json's statistics and the printed class average")


def finished_students(document):
    return [s for s in document["students"] if s["state"] == "finished"]


def check_histogram(root, document):
    bars = elements(root, "rect", "bin")
    expect("histogram bars", BINS, len(bars))
    expected = [0] * BINS
    for student in finished_students(document):
        expected[bin_of(student["percent"])] += 1
    expect("histogram bins in order", [str(b) for b in range(BINS)],
           [bar.get("data-bin") for bar in bars])
    expect("histogram counts", expected, [int(bar.get("data-count")) for bar in bars])
    cells = [el for el in elements(root, "td") if el.get("data-bin") is not None]
    expect("histogram table", expected, [int(text_of(cell)) for cell in cells])
    heights = [float(bar.get("height")) for bar in bars]
    for count, height in zip(expected, heights):
        if (count == 0) != (height == 0):
            fail("a bar's height %r for %d students" % (height, count))
    for (a, ha), (b, hb) in zip(zip(expected, heights), zip(expected[1:], heights[1:])):
        if (a < b) != (ha < hb - 1e-9):
            fail("the bars' heights do not follow their counts")
    print("ok: a histogram bar per bin, its counts those of --json's percents: %s" % expected)


def check_parts(root, document, run, names):
    average = document["class_average"]
    parts = average["topics"] + average["categories"]
    bars = elements(root, "rect", "class-part")
    expect("topic and category bars", len(parts), len(bars))
    _, printed = run
    for entry, (part, bar) in enumerate(zip(parts, bars)):
        expect("bar %d: entry" % entry, str(entry), bar.get("data-entry"))
        expect(part["name"] + ": class percent", tenths(part["percent"]), bar.get("data-percent"))
        expect(part["name"] + ": printed class percent", printed["rows"][part["name"]][0],
               bar.get("data-percent"))
    rows = [el for el in elements(root, "table", "parts")[0].iter() if el.get("data-entry")]
    for part, row in zip(parts, rows):
        cells = [text_of(cell) for cell in row]
        expect(part["name"] + ": table row",
               [part["name"], str(part["questions"]), str(part["correct"]),
                tenths(part["percent"])], cells)
    dots = [dot for dot in elements(root, "circle", "dot") if dot.get("data-slot")]
    finished = finished_students(document)
    expect("a dot per finished student and entry", len(parts) * len(finished), len(dots))
    circles = [tuple(float(dot.get(a)) for a in ("cx", "cy", "r")) + (dot,) for dot in dots]
    for k, (x1, y1, r1, dot) in enumerate(circles):
        for x2, y2, r2, other in circles[k + 1:]:
            if math.hypot(x2 - x1, y2 - y1) < r1 + r2:
                fail("the dots of slot %s and slot %s overlap, one hiding the other" %
                     (dot.get("data-slot"), other.get("data-slot")))
    shown = {(dot.get("data-entry"), dot.get("data-slot")): dot for dot in dots}
    for student in finished:
        for entry, part in enumerate(student["topics"] + student["categories"]):
            dot = shown[(str(entry), str(student["slot"]))]
            expect("slot %d, %s: dot" % (student["slot"], part["name"]),
                   tenths(part["percent"]), dot.get("data-percent"))
            tip = [text_of(t) for t in dot if local(t.tag) == "title"]
            expect("slot %d: the dot's title" % student["slot"],
                   ["%s: %s %%" % (names[student["slot"]], tenths(part["percent"]))], tip)
    table = elements(root, "table", "student-parts")[0]
    body = [row for row in elements(table, "tr") if row.get("data-slot")]
    expect("a row of the topic table per finished student", len(finished), len(body))
    for student, row in zip(finished, body):
        expect("slot %d: topic table" % student["slot"],
               [names[student["slot"]]] +
               [tenths(p["percent"]) for p in student["topics"] + student["categories"]],
               [text_of(cell) for cell in row])
    print("ok: %d topic and category bars equal the printed class average, %d students' dots "
          "and rows equal --json" % (len(bars), len(finished)))


def item_cells(item):
    """A question's row of the page's tables from its --json row."""
    def hundredths(value):
        return "\u2014" if value is None else csv_hundredths(value)
    return ([str(item["question"]), item["category"] or "\u2014", str(item["key"]),
             tenths(item["percent"])] +
            [str(item["answered"][c]) for c in "1234"] + [str(item["not_answered"])] +
            [hundredths(item["discrimination"]), hundredths(item["point_biserial"]),
             " ".join(item["flags"])])


def check_questions(root, document):
    items = document["items"]
    bars = elements(root, "rect", "question")
    expect("question bars", 75, len(bars))
    topic_class = {"Usage / Mechanics": "usage", "Rhetorical Skills": "rhetoric", None: "other"}
    for item, bar in zip(items, bars):
        who = "question %d" % item["question"]
        expect(who + ": bar", [str(item["question"]), tenths(item["percent"]),
                               " ".join(item["flags"])],
               [bar.get("data-question"), bar.get("data-percent"), bar.get("data-flags")])
        if topic_class[item["topic"]] not in bar.get("class").split():
            fail(who + ": the bar is not of its topic's class")
    flagged = [item for item in items if item["flags"]]
    chart = [svg for svg in elements(root, "svg") if svg.get("id") == "questions-chart"][0]
    expect("a marker per flagged question", len(flagged), len(elements(chart, "polygon", "flag")))
    tables = elements(root, "table", "flagged")
    rows = [row for row in tables[0].iter() if row.get("data-question")] if tables else []
    expect("a row per flagged question", [i["question"] for i in flagged],
           [int(row.get("data-question")) for row in rows])
    for item, row in zip(flagged, rows):
        expect("flagged question %d" % item["question"], item_cells(item),
               [text_of(cell) for cell in row])
    every = [row for row in elements(root, "table", "all-questions")[0].iter()
             if row.get("data-question")]
    expect("a row per question", 75, len(every))
    for item, row in zip(items, every):
        expect("question %d" % item["question"], item_cells(item), [text_of(c) for c in row])
    print("ok: 75 question bars and the question tables equal --json (%d flagged)" % len(flagged))


def check_students(root, document, run, names, anonymous):
    rows = elements(root, "tr", "student")
    students = document["students"]
    expect("a student row per used slot", len(students), len(rows))
    # Who needs help first: the finished by percent correct, lowest first
    # (on a tie the lower slot), then the tests in progress, then the
    # missing score files, each in slot order.
    rank = {"finished": 0, "in progress": 1, "score file missing": 2}
    order = sorted(students, key=lambda s: (rank[s["state"]], s["correct"] or 0, s["slot"]))
    expect("the students lowest percent first", [s["slot"] for s in order],
           [int(row.get("data-slot")) for row in rows])
    entries, _ = run
    printed = iter(entries)
    by_slot = {int(row.get("data-slot")): row for row in rows}
    for student in students:
        row = by_slot[student["slot"]]
        who = "slot %d" % student["slot"]
        cells = {cls: text_of(cell) for cell in row for cls in (cell.get("class") or "").split()}
        expect(who + ": slot", str(student["slot"]), cells["slot"])
        if anonymous:
            if "name" in cells:
                fail(who + ": a name column on the anonymous page")
        else:
            expect(who + ": name as typed", student["name"], cells["name"])
        expect(who + ": state", student["state"], cells["state"])
        topics = [text_of(cell) for cell in row if "topic" in (cell.get("class") or "").split()]
        if student["state"] != "finished":
            expect(who + ": no figures", ["\u2014"] * 5,
                   [cells["correct"], cells["missed"], cells["percent"]] + topics)
        else:
            missed = [a for a in student["answers"] if not a["correct"]]
            wrong = sum(1 for a in missed if a["answer"] is not None)
            expect(who + ": figures", [str(student["correct"]),
                                       "%d / %d" % (wrong, len(missed) - wrong),
                                       tenths(student["percent"])] +
                   [tenths(t["percent"]) for t in student["topics"]],
                   [cells["correct"], cells["missed"], cells["percent"]] + topics)
        if student["state"] == "score file missing":
            continue  # the print run leaves a missing score file out
        entry = next(printed)
        if not anonymous:
            expect(who + ": the printed name", entry["name"], cells["name"])
        expect(who + ": the printed state", entry["state"], cells["state"])
        if entry["state"] == "finished":
            expect(who + ": the printed figures",
                   [entry["Questions Correct"], entry["Percent Correct"]] +
                   [entry["rows"][t["name"]][2] for t in student["topics"]],
                   [cells["correct"], cells["percent"]] + topics)
    print("ok: %d student rows, lowest percent first, equal --json and the print run" % len(rows))


def check_order(root):
    """The sections in the order a teacher reads them."""
    ids = [el.get("id") for el in elements(root, "section")]
    expect("the sections in order", ["students", "spread", "topics", "questions", "statistics"],
           ids)
    print("ok: the students first, the test's statistics last")


def check_page(html_path, dom_path, json_path, run_path, anonymous):
    html = check_strict(html_path)
    root = parse_dom(dom_path)
    document = json.load(open(json_path, encoding="utf-8"))
    run = parse_run(run_path)
    check_loads_nothing(html, root)
    check_charts_accessible(root)
    names = {s["slot"]: ("Slot %d" % s["slot"] if anonymous else s["name"])
             for s in document["students"]}
    check_heading(root, document)
    check_numbers(root, document, run)
    check_histogram(root, document)
    check_parts(root, document, run, names)
    check_questions(root, document)
    check_students(root, document, run, names, anonymous)
    check_order(root)
    if anonymous:
        page = text_of(root) + " ".join(v for el in root.iter() for v in el.attrib.values())
        for student in document["students"]:
            if student["name"] and student["name"] in page:
                fail("the anonymous page shows the name %r" % student["name"])
        print("ok: no student's name on the anonymous page")


def check_empty(html_path, dom_path, json_path):
    check_strict(html_path)
    html = open(html_path, encoding="utf-8").read()
    root = parse_dom(dom_path)
    document = json.load(open(json_path, encoding="utf-8"))
    check_loads_nothing(html, root)
    expect("finished", 0, document["statistics"]["finished"])
    expect("charts", 0, len(elements(root, "svg", "chart")))
    if "Nobody has finished" not in text_of(root):
        fail("the page does not say that nobody finished")
    expect("a student row per used slot", len(document["students"]),
           len(elements(root, "tr", "student")))
    check_heading(root, document)
    print("ok: nobody finished: the page says so and shows no chart")


def png_colours(path):
    """The size of a PNG and how many of its pixels there are of each RGB
    colour, as bytes (Pillow counts every pixel, in C)."""
    from PIL import Image
    with Image.open(path) as image:
        rgb = image.convert("RGB")
    colours = rgb.getcolors(rgb.width * rgb.height)
    return rgb.width, rgb.height, {bytes(colour): count for count, colour in colours}


def check_png(path):
    width, height, counts = png_colours(path)
    ground = max(counts.values())
    ink = 1 - ground / (width * height)
    if len(counts) < 50 or ink < 0.05:
        fail("%s looks blank: %d colours, %.1f %% off its ground colour" % (path, len(counts),
                                                                            100 * ink))
    for name, rgb in (("blue", b"\x00\x72\xb2"), ("orange", b"\xe6\x9f\x00")):
        if counts.get(rgb, 0) < 200:
            fail("%s: hardly any of the %s of the topics" % (path, name))
    print("ok: %s is %d x %d, %d colours, %.0f %% ink, the topics' blue and orange" %
          (path, width, height, len(counts), 100 * ink))


# Each chart's heading and the last line of its legend as pdftotext lays
# them out, which the print styles keep on one page.
CHART_ENDS = [(r"How the scores spread", r"students in the band, their number above the bar"),
              (r"Topics and categories", r"\(hatched\) +one student"),
              (r"The questions", r"flagged: see below")]
MOST_PAGES = 5


def words(text):
    return text.split()


def heading_words(html_path):
    """Every word of the page's headings: its titles, captions, table heads
    and the summaries of folded tables."""
    root = parse_dom(html_path)
    found = set()
    for name in ("h1", "h2", "h3", "caption", "summary"):
        for element in elements(root, name):
            found.update(words(text_of(element)))
    for head in elements(root, "thead"):
        for cell in elements(head, "th"):
            found.update(words(text_of(cell)))
    return found


def printed_pages(text):
    """pdftotext's text of a print, a text per page."""
    pages = text.split("\f")
    return pages[:-1] if pages and not pages[-1].strip() else pages


def check_page_ends(pages, html_path):
    """No page ends on a heading, a caption or a table's head: each last
    line holds a word of something else."""
    headings = heading_words(html_path)
    for number, page in enumerate(pages[:-1], 1):
        lines = [line for line in page.split("\n") if line.strip()]
        if lines and all(word in headings for word in words(lines[-1])):
            fail("page %d ends on a heading: %r" % (number, lines[-1].strip()))


def check_headings(text_path, html_path):
    pages = printed_pages(open(text_path, encoding="utf-8").read())
    check_page_ends(pages, html_path)
    print("ok: none of the %d printed pages ends on a heading" % len(pages))


def check_pdf(text_path, json_path, html_path):
    text = open(text_path, encoding="utf-8").read()
    pages = printed_pages(text)
    if len(pages) > MOST_PAGES:
        fail("the print takes %d pages, more than %d" % (len(pages), MOST_PAGES))
    for heading, legend in CHART_ENDS:
        found = [[n for n, page in enumerate(pages, 1) if re.search(words_, page)]
                 for words_ in (heading, legend)]
        if len(found[0]) != 1 or found[0] != found[1]:
            fail("the chart %r is split across pages: heading on %s, legend on %s" %
                 (heading, found[0], found[1]))
    check_page_ends(pages, html_path)
    # The questions print open; a student's topics only when opened.
    if "Every question (the key's count underlined)" not in text:
        fail("the print has no table of every question: it stayed folded")
    if "Percent correct of each finished student" in text:
        fail("the print holds the table of each student's topics, which is folded away")
    document = json.load(open(json_path, encoding="utf-8"))
    for student in document["students"]:
        if student["name"] not in text:
            fail("the PDF's text has no %r" % student["name"])
    average = document["class_average"]
    shown = set(re.split(r"\s+", text))
    for part in [average["correct"], average["incorrect"], average["percent"]] + \
            [p["percent"] for p in average["topics"] + average["categories"]]:
        if tenths(part) not in shown:
            fail("the PDF's text has no class figure %s" % tenths(part))
    print("ok: the PDF's %d pages hold %d names and the class average's figures, each chart "
          "on one page, no page ending on a heading" % (len(pages), len(document["students"])))


WIDTH_ID = "width-check-result"
# Opens the folded tables, then measures the page and each table at the
# window's width; the result goes into an element of its own for --dump-dom.
WIDTH_RUN = """<script>
(function () {
  document.querySelectorAll("details").forEach(function (d) { d.open = true; });
  var width = document.documentElement.clientWidth, problems = [], boxed = 0;
  if (document.documentElement.scrollWidth > width)
    problems.push("the page is " + document.documentElement.scrollWidth + " px wide");
  document.querySelectorAll("table").forEach(function (table) {
    var right = table.getBoundingClientRect().right;
    var box = table.closest(".table-box");
    if (right <= width + 0.5) return;
    if (!box) { problems.push("table." + table.className + " runs off the window"); return; }
    var style = getComputedStyle(box).overflowX;
    if ((style != "auto" && style != "scroll") || box.getBoundingClientRect().right > width + 0.5)
      problems.push("table." + table.className + " runs off in its box");
    else boxed++;
  });
  var pre = document.createElement("pre");
  pre.id = "%s";
  pre.textContent = JSON.stringify({width: width, problems: problems, boxed: boxed});
  document.body.appendChild(pre);
})();
</script>
"""


def width_prepare(page, copy):
    text = open(page, encoding="utf-8").read()
    text = re.sub(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", text)
    open(copy, "w", encoding="utf-8").write(text.replace("</body>", WIDTH_RUN % WIDTH_ID + "</body>"))


def check_width(dom):
    text = open(dom, encoding="utf-8").read()
    found = re.search(r'<pre id="%s">(.*?)</pre>' % WIDTH_ID, text, re.S)
    if not found:
        fail("no measure of the page (did its script run?)")
    result = json.loads(html.unescape(found.group(1)))
    if result["problems"]:
        fail("at %d px: %s" % (result["width"], "; ".join(result["problems"])))
    print("ok: at %d px the page and every table fit (%d scroll in their own box)" %
          (result["width"], result["boxed"]))


def main():
    args = sys.argv[1:]
    if len(args) in (5, 6) and args[0] == "page":
        check_page(args[1], args[2], args[3], args[4], args[5:] == ["--anonymous"])
    elif len(args) == 4 and args[0] == "empty":
        check_empty(args[1], args[2], args[3])
    elif len(args) == 2 and args[0] == "png":
        check_png(args[1])
    elif len(args) == 4 and args[0] == "pdf":
        check_pdf(args[1], args[2], args[3])
    elif len(args) == 3 and args[0] == "headings":
        check_headings(args[1], args[2])
    elif len(args) == 3 and args[0] == "width-prepare":
        width_prepare(args[1], args[2])
    elif len(args) == 2 and args[0] == "width":
        check_width(args[1])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
