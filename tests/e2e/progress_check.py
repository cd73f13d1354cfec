#!/usr/bin/env python3
"""The fixture of listdel --progress and the checks of its three outputs.

  progress_check.py fixture DISK
      Writes both tests' rosters, answer keys and score files into the
      management disk's folder DISK (see CLASS below).
  progress_check.py json JSON
      --progress --json on that disk: every figure of each student and of
      the class equal to the ones worked out here from the fixture, the
      students left out with their reasons, in order.
  progress_check.py csv CSV JSON
      --progress --csv: RFC 4180, and each row the JSON's, rounded.
  progress_check.py page HTML DOM JSON [--anonymous]
      --progress: strict HTML5, nothing loaded, every chart and table
      accessible, and every figure of its <data> elements, its charts and
      its tables the JSON's; no name on the anonymous page.
  progress_check.py pdf TEXT JSON
      pdftotext's text of the printed page holds every matched name (its
      runs of blanks as one, as the page lays them out).
  progress_check.py png PNG
      A screenshot that is not blank, with the blue of test #2.
  progress_check.py empty HTML DOM CSV WHY
      Nobody to compare: the page says WHY and has no chart; the CSV has a
      row with its reason for each used slot and no figure.

Prints one "ok:" line per check and exits 1 at the first mismatch.
"""
import json
import math
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from report_csv import CATEGORIES, TOPICS, expect, fail, read_csv  # noqa: E402
from report_json import hundredths, read_json  # noqa: E402
from report_page import (check_charts_accessible, check_loads_nothing, check_strict,  # noqa: E402
                         elements, parse_dom, png_colours, text_of)

QUESTIONS = 75
KEYS = {1: ("1234" * 19)[:QUESTIONS], 2: ("3142" * 19)[:QUESTIONS]}
# Test #1's categories in runs, test #2's in turn, so a mix-up of the two shows.
CATEGORY_CODES = {1: "1" * 16 + "2" * 12 + "3" * 12 + "4" * 12 + "5" * 12 + "6" * 11,
                  2: ("123456" * 13)[:QUESTIONS]}
FILES = {1: ("eng1.dat", "se_act.x", "ae_act.dat"), 2: ("eng2.dat", "se_ac2.x", "ae_ac2.dat")}
FINISHED, IN_PROGRESS = 4, 1
CLASS_NAME = "management"  # the folder of the disk, which has no class.txt

# Each test's used slots: (slot, name as typed, status, number correct).
CLASS = {
    1: [(1, "Smith,  John", FINISHED, 45),
        (2, "ADAMS, JANE", FINISHED, 50),
        (3, "Adams , Jane", FINISHED, 40),       # the same name as slot 2
        (4, "ONLY, ONCE", FINISHED, 30),
        (5, "LEE, AL", FINISHED, 75),            # 100 %: no normalized gain
        (6, "PARK, MIN", FINISHED, 60),          # declines
        (7, "WAIT, WES", FINISHED, 50),          # not finished on test #2
        (8, "O'NEIL <&> PAT", FINISHED, 20),
        (10, "M\u00dcLLER, \u00c9VA", 8, 33),    # PC letters in capitals
        (11, "GRAY, GUS", FINISHED, 52)],        # the same on both
    2: [(1, "SMITH, JOHN", FINISHED, 60),
        (2, "ADAMS, JANE", FINISHED, 55),
        (3, "lee,  al", FINISHED, 70),
        (4, "PARK, MIN", FINISHED, 45),
        (5, "WAIT, WES", IN_PROGRESS, 0),
        (6, "NEW, NORA", FINISHED, 40),
        (9, "o'neil <&> pat ", FINISHED, 50),
        (12, "m\u00fcller,\u00e9va", FINISHED, 48),
        (13, "Gray,  Gus", 8, 52)],
}
# The matched students in name order: name on test #1, slot on #1, slot on #2.
MATCHED = [("GRAY, GUS", 11, 13), ("LEE, AL", 5, 3), ("M\u00dcLLER, \u00c9VA", 10, 12),
           ("O'NEIL <&> PAT", 8, 9), ("PARK, MIN", 6, 4), ("Smith,  John", 1, 1)]
UNMATCHED = [("ADAMS, JANE", 1, 2, "two students of that name on test #1"),
             ("Adams , Jane", 1, 3, "two students of that name on test #1"),
             ("ADAMS, JANE", 2, 2, "two students of that name on test #1"),
             ("NEW, NORA", 2, 6, "on test #2 only"),
             ("ONLY, ONCE", 1, 4, "on test #1 only"),
             ("WAIT, WES", 1, 7, "not finished on test #2"),
             ("WAIT, WES", 2, 5, "not finished on test #2")]
PARTS = TOPICS + CATEGORIES


def right_questions(test, slot, correct):
    """Which questions a student got right: a fixed draw of correct of them."""
    return set(random.Random(100 * test + slot).sample(range(QUESTIONS), correct))


def answers_of(test, slot, correct):
    right = right_questions(test, slot, correct)
    key = KEYS[test]
    return "".join(key[i] if i in right else str(int(key[i]) % 4 + 1) for i in range(QUESTIONS))


def write_fixture(disk):
    for test, students in CLASS.items():
        roster_name, prefix, key_name = FILES[test]
        open("%s/%s" % (disk, key_name), "wb").write(
            ("KEY %d\r\n%s%s" % (test, KEYS[test], CATEGORY_CODES[test])).encode("cp437"))
        lines = ["*"] * 32
        for slot, name, status, correct in students:
            label = "comp." if status in (4, 8) else "*****"
            lines[slot - 1] = "%-23s %s %2d" % (name[:23], label, correct)
            text = "%s\r\n0012\r\n0345\r\n%d\r\n%02d\r\n%s" % (
                name, status, slot, answers_of(test, slot, correct))
            open("%s/%s%02d" % (disk, prefix, slot), "wb").write(text.encode("cp437"))
        open("%s/%s" % (disk, roster_name), "wb").write(
            "".join(line + "\r\n" for line in lines).encode("cp437"))


# --- The figures worked out from the fixture ---

def counts_of(test, slot):
    """A student's number correct, and (questions, correct) of each topic and category."""
    correct = {s: c for s, _, _, c in CLASS[test]}[slot]
    right = right_questions(test, slot, correct)
    codes = CATEGORY_CODES[test]
    parts = []
    for members in ("123", "456", "1", "2", "3", "4", "5", "6"):
        questions = [i for i in range(QUESTIONS) if codes[i] in members]
        parts.append((len(questions), len([i for i in questions if i in right])))
    return correct, parts


def percent(correct, questions):
    return correct / questions * 100


def expected_document():
    students, pairs = [], []
    for name, slot_1, slot_2 in MATCHED:
        (c1, parts_1), (c2, parts_2) = counts_of(1, slot_1), counts_of(2, slot_2)
        pairs.append((c1, c2, parts_1, parts_2))
        rows = [{"name": part, "percent_1": percent(b1, a1), "percent_2": percent(b2, a2)}
                for part, (a1, b1), (a2, b2) in zip(PARTS, parts_1, parts_2)]
        students.append({
            "class": CLASS_NAME, "name": name, "slot_1": slot_1, "slot_2": slot_2,
            "percent_1": percent(c1, QUESTIONS), "percent_2": percent(c2, QUESTIONS),
            "gain": percent(c2, QUESTIONS) - percent(c1, QUESTIONS),
            "normalized_gain": None if c1 == QUESTIONS else
            (percent(c2, QUESTIONS) - percent(c1, QUESTIONS)) / (100 - percent(c1, QUESTIONS)),
            "topics": rows[:2], "categories": rows[2:]})
    m = len(students)
    mean_1 = sum(s["percent_1"] for s in students) / m
    mean_2 = sum(s["percent_2"] for s in students) / m
    own = [s["normalized_gain"] for s in students if s["normalized_gain"] is not None]
    class_rows = []
    for k, part in enumerate(PARTS):
        sums = [[sum(p[2 + t][k][j] for p in pairs) for j in (0, 1)] for t in (0, 1)]
        class_rows.append({"name": part, "percent_1": percent(sums[0][1], sums[0][0]),
                           "percent_2": percent(sums[1][1], sums[1][0])})
    gains = [s["gain"] for s in students]
    figures = {
        "matched": m, "mean_percent_1": mean_1, "mean_percent_2": mean_2,
        "mean_gain": sum(gains) / m,
        "class_normalized_gain": (mean_2 - mean_1) / (100 - mean_1),
        "mean_normalized_gain": sum(own) / len(own),
        "improved": len([g for g in gains if g > 1]),
        "same": len([g for g in gains if -1 <= g <= 1]),
        "declined": len([g for g in gains if g < -1]),
        "topics": class_rows[:2], "categories": class_rows[2:]}
    unmatched = [{"class": CLASS_NAME, "name": name, "test": test, "slot": slot, "reason": reason}
                 for name, test, slot, reason in UNMATCHED]
    return {"students": students, "class": figures, "unmatched": unmatched}


def same(what, expected, actual):
    """Equal, the floating-point figures to within 1e-9."""
    if isinstance(expected, dict):
        expect(what + ": members", list(expected), list(actual))
        for key in expected:
            same("%s.%s" % (what, key), expected[key], actual[key])
    elif isinstance(expected, list):
        expect(what + ": length", len(expected), len(actual))
        for k, (e, a) in enumerate(zip(expected, actual)):
            same("%s[%d]" % (what, k), e, a)
    elif isinstance(expected, float) or isinstance(actual, float):
        if expected is None or actual is None or not math.isclose(expected, actual, abs_tol=1e-9):
            fail("%s: expected %r, got %r" % (what, expected, actual))
    else:
        expect(what, expected, actual)


def check_json(path):
    document = read_json(path)
    expect("the document's members", ["students", "class", "unmatched"], list(document))
    expected = expected_document()
    same("students", expected["students"], document["students"])
    same("class", expected["class"], document["class"])
    same("unmatched", expected["unmatched"], document["unmatched"])
    figures = document["class"]
    print("ok: %d students and the class (%d improved, %d the same, %d declined) as worked out, "
          "%d left out with their reasons" % (len(document["students"]), figures["improved"],
                                              figures["same"], figures["declined"],
                                              len(document["unmatched"])))


# --- The CSV against the JSON ---

def tenths(value):
    """A figure as the CSV and the page write it: one decimal, an exact half away from zero."""
    if value is None:
        return ""
    magnitude = math.floor(abs(value) * 10 + 0.5)
    return "%s%d.%d" % ("-" if value < 0 else "", magnitude // 10, magnitude % 10)


def check_csv(csv_path, json_path):
    rows = read_csv(csv_path)
    document = read_json(json_path)
    header = ["Name", "Slot on test #1", "Slot on test #2", "Percent #1", "Percent #2", "Gain",
              "Normalized gain"] + [part + " #" + t for part in PARTS for t in "12"] + \
        ["Class", "Left out because"]
    expect("the CSV's header", header, rows[0])
    expect("a row per student and per slot left out",
           len(document["students"]) + len(document["unmatched"]), len(rows) - 1)
    for student, row in zip(document["students"], rows[1:]):
        fields = [student["name"], str(student["slot_1"]), str(student["slot_2"]),
                  tenths(student["percent_1"]), tenths(student["percent_2"]),
                  tenths(student["gain"]), hundredths(student["normalized_gain"])]
        for part in student["topics"] + student["categories"]:
            fields += [tenths(part["percent_1"]), tenths(part["percent_2"])]
        expect("CSV row of " + student["name"], fields + [student["class"], ""], row)
    for student, row in zip(document["unmatched"], rows[1 + len(document["students"]):]):
        slots = [str(student["slot"]) if student["test"] == t else "" for t in (1, 2)]
        expect("CSV row of %s on test #%d" % (student["name"], student["test"]),
               [student["name"]] + slots + [""] * (len(header) - 5) +
               [student["class"], student["reason"]], row)
    print("ok: the CSV's %d rows equal the JSON's students and those left out" % (len(rows) - 1))


# --- The page against the JSON ---

def data_value(cell, name):
    """The figure named name in a cell or tile: its <data> value, or None for a dash."""
    found = [el for el in cell.iter() if el.get("data-figure") == name]
    expect("one figure %s" % name, 1, len(found))
    if found[0].tag.rsplit("}", 1)[-1] != "data":
        expect(name + " undefined is a dash", "\u2014", text_of(found[0]))
        return None
    return float(found[0].get("value"))


def exactly(what, expected, actual):
    if expected != actual:
        fail("%s: expected %r, got %r" % (what, expected, actual))


def label_of(student, anonymous):
    if anonymous:
        return "Slots %d and %d" % (student["slot_1"], student["slot_2"])
    return student["name"]


def check_page(html_path, dom_path, json_path, anonymous):
    html = check_strict(html_path)
    root = parse_dom(dom_path)
    document = read_json(json_path)
    check_loads_nothing(html, root)
    check_charts_accessible(root)
    students, figures, unmatched = document["students"], document["class"], document["unmatched"]

    counts = {el.get("data-count"): int(el.get("value")) for el in elements(root, "data")
              if el.get("data-count")}
    expect("the page's counts", {
        "matched": figures["matched"], "unmatched": len(unmatched),
        "used_slots_1": len([u for u in unmatched if u["test"] == 1]) + len(students),
        "used_slots_2": len([u for u in unmatched if u["test"] == 2]) + len(students),
        "improved": figures["improved"], "same": figures["same"],
        "declined": figures["declined"]}, counts)
    tiles = elements(root, "dl", "progress")[0]
    for name in ("mean_percent_1", "mean_percent_2", "mean_gain", "class_normalized_gain",
                 "mean_normalized_gain"):
        exactly("the class's " + name, figures[name], data_value(tiles, name))
    print("ok: the heading's counts and the class's figures equal the JSON's")

    # The chart of each student: a row per student by gain, the highest first.
    by_gain = sorted(students, key=lambda s: -s["gain"])
    chart = [svg for svg in elements(root, "svg") if svg.get("id") == "students-chart"][0]
    expect("the chart's names, by gain", [label_of(s, anonymous) for s in by_gain],
           [text_of(label) for label in elements(chart, "text", "name")])
    for css, member in (("first", "percent_1"), ("second", "percent_2")):
        dots = elements(chart, "circle", css)
        expect("the chart's %s dots" % css,
               [(s["slot_1"], s["slot_2"], s[member]) for s in by_gain],
               [(int(d.get("data-slot-1")), int(d.get("data-slot-2")), float(d.get("data-percent")))
                for d in dots])
    rows = [row for row in elements(root, "table", "by-gain")[0].iter() if row.get("data-slot-1")]
    expect("the chart's table, by gain", [label_of(s, anonymous) for s in by_gain],
           [text_of(row[0]) for row in rows])
    for student, row in zip(by_gain, rows):
        for name in ("percent_1", "percent_2", "gain"):
            exactly("chart table: %s of %s" % (name, student["name"]), student[name],
                    data_value(row, name))

    # The topics and categories: a pair of bars each, and the table.
    parts = figures["topics"] + figures["categories"]
    chart = [svg for svg in elements(root, "svg") if svg.get("id") == "parts-chart"][0]
    for css, member, test in (("bar-1", "percent_1", "1"), ("bar-2", "percent_2", "2")):
        bars = elements(chart, "rect", css)
        expect("the %s bars" % css, [(str(k), test, p[member]) for k, p in enumerate(parts)],
               [(b.get("data-entry"), b.get("data-test"), float(b.get("data-percent")))
                for b in bars])
    rows = [row for row in elements(root, "table", "parts")[0].iter() if row.get("data-entry")]
    expect("the parts table's names", [p["name"] for p in parts], [text_of(r[0]) for r in rows])
    for part, row in zip(parts, rows):
        for name in ("percent_1", "percent_2"):
            exactly("parts table: %s of %s" % (name, part["name"]), part[name],
                    data_value(row, name))
    print("ok: the chart of each student and that of the topics and categories, with their "
          "tables, equal the JSON's")

    # The students by name, their topics, and in the folded table their categories.
    rows = elements(root, "tr", "student")
    expect("the students' table, by name", [label_of(s, anonymous) for s in students],
           [text_of(row[0]) for row in rows])
    for student, row in zip(students, rows):
        who = student["name"]
        expect(who + ": slots", [str(student["slot_1"]), str(student["slot_2"])],
               [text_of(row[1]), text_of(row[2])])
        cells = row[3:]
        for cell, name in zip(cells[:4], ("percent_1", "percent_2", "gain", "normalized_gain")):
            exactly(who + ": " + name, student[name], data_value(cell, name))
        shown = [text_of(cell) for cell in cells[:4]]
        expect(who + ": shown", [tenths(student["percent_1"]), tenths(student["percent_2"]),
                                 ("+" if student["gain"] > 0 else "") + tenths(student["gain"]),
                                 hundredths(student["normalized_gain"]) or "\u2014"], shown)
        for part, pair in zip(student["topics"], (cells[4:6], cells[6:8])):
            exactly(who + ": " + part["name"], [part["percent_1"], part["percent_2"]],
                    [data_value(pair[0], "percent_1"), data_value(pair[1], "percent_2")])
    rows = [row for row in elements(root, "table", "student-categories")[0].iter()
            if row.get("data-slot-1")]
    for student, row in zip(students, rows):
        expected = [v for p in student["categories"] for v in (p["percent_1"], p["percent_2"])]
        exactly(student["name"] + ": categories", expected,
                [data_value(cell, "percent_%d" % (1 + k % 2)) for k, cell in enumerate(row[1:])])
    expect("a row of categories per student", len(students), len(rows))
    print("ok: %d students by name, with their topics and categories, equal the JSON's"
          % len(students))

    check_unmatched(root, unmatched, anonymous)
    if anonymous:
        page = text_of(root) + " ".join(v for el in root.iter() for v in el.attrib.values())
        for student in students + unmatched:
            if student["name"] in page:
                fail("the anonymous page shows the name %r" % student["name"])
        print("ok: no student's name on the anonymous page")


def check_unmatched(root, unmatched, anonymous):
    rows = elements(root, "tr", "unmatched")
    expect("the students left out",
           [["Slot %d" % u["slot"] if anonymous else u["name"], "#%d" % u["test"],
             str(u["slot"]), u["reason"]] for u in unmatched],
           [[text_of(cell) for cell in row] for row in rows])
    print("ok: %d students left out, with their reasons" % len(rows))


def check_pdf(text_path, json_path):
    text = open(text_path, encoding="utf-8").read()
    for student in read_json(json_path)["students"]:
        shown = " ".join(student["name"].split())  # as HTML lays out a run of blanks
        if shown not in text:
            fail("the PDF's text has no %r" % shown)
    print("ok: the PDF holds every matched name")


def check_png(path):
    width, height, counts = png_colours(path)
    ink = 1 - max(counts.values()) / (width * height)
    if len(counts) < 50 or ink < 0.05:
        fail("%s looks blank: %d colours, %.1f %% ink" % (path, len(counts), 100 * ink))
    if counts.get(b"\x00\x72\xb2", 0) < 200:
        fail("%s: hardly any of the blue of test #2" % path)
    print("ok: %s is %d x %d, %d colours, %.0f %% ink" % (path, width, height, len(counts),
                                                         100 * ink))


def check_empty(html_path, dom_path, csv_path, why):
    html = check_strict(html_path)
    root = parse_dom(dom_path)
    check_loads_nothing(html, root)
    expect("charts", 0, len(elements(root, "svg", "chart")))
    if why not in text_of(root):
        fail("the page does not say %r" % why)
    rows = read_csv(csv_path)
    left_out = elements(root, "tr", "unmatched")
    expect("a CSV row per slot left out", len(left_out), len(rows) - 1)
    for row, page_row in zip(rows[1:], left_out):
        expect("a CSV row without figures", [""] * 20, row[3:-2])
        expect("its reason, as on the page", text_of(page_row[-1]), row[-1])
    print("ok: nobody to compare: the page says so and shows no chart; the CSV gives each of "
          "the %d slots its reason" % (len(rows) - 1))


def main():
    args = sys.argv[1:]
    if args[:1] == ["fixture"] and len(args) == 2:
        write_fixture(args[1])
    elif args[:1] == ["json"] and len(args) == 2:
        check_json(args[1])
    elif args[:1] == ["csv"] and len(args) == 3:
        check_csv(args[1], args[2])
    elif args[:1] == ["page"] and len(args) in (4, 5):
        check_page(args[1], args[2], args[3], args[4:] == ["--anonymous"])
    elif args[:1] == ["pdf"] and len(args) == 3:
        check_pdf(args[1], args[2])
    elif args[:1] == ["png"] and len(args) == 2:
        check_png(args[1])
    elif args[:1] == ["empty"] and len(args) == 5:
        check_empty(args[1], args[2], args[3], args[4])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
