#!/usr/bin/env python3
"""Several classes in one export: the disks, and the checks of what listdel makes of them.

  classes_check.py build DISKS
      makes DISKS/period1, period3 and period5 (8, 10 and 14 students who
      finished test #1, each disk with its class.txt) and DISKS/all, one
      disk holding the 32 of them: period1's in slots 1 to 8, period3's in
      9 to 18, period5's in 19 to 32, so that a tie on the total falls the
      same way (the class named first, then the slot).
  classes_check.py json POOLED ALL
      --json 1 of the three classes named in order against --json 1 of
      all: the same items, statistics and class average, the same
      students, each with their class; each class's row and each
      question's percent in each class against figures worked out here.
  classes_check.py csv RESULTS SUMMARY ITEMS MATRIX POOLED
      the CSV exports of the three classes: a row per student with its
      class, a summary row per class, the items of all three.
  classes_check.py page PAGE POOLED
      the report page of the three classes: strict HTML5, a row per class
      with the JSON's figures, each student with their class, and the
      questions marked hard everywhere and hard in one class.
"""
import json
import math
import os
import re
import statistics
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from report_csv import expect, fail, read_csv  # noqa: E402

QUESTIONS = 75
KEY = ("1234" * 19)[:QUESTIONS]
CATEGORIES = "1" * 16 + "2" * 12 + "3" * 12 + "4" * 12 + "5" * 12 + "6" * 11
CLASSES = [("period1", "Period 1", 8), ("period3", "Period 3", 10), ("period5", "Period 5", 14)]
# The questions built for the marks (index from 0): how many of each class
# answer them right.
BUILT = {
    0: (2, 2, 4),    # 25 %, 20 %, 28.6 %: hard everywhere
    1: (0, 10, 7),   # 0 %, 100 %, 50 %: hard in one class
    2: (4, 5, 7),    # 50 % each: neither
    3: (2, 3, 4),    # 30 % in period3 is not under 30 %: neither
    4: (0, 6, 0),    # 60 % in period3 is not over 60 %: neither
}
MARKS = {1: "hard everywhere", 2: "hard in one class"}


def right(class_index, j, student, question):
    """Whether student j of the class (student overall) answers the question right."""
    if question in BUILT:
        return j < BUILT[question][class_index]
    # Abilities from 40 to 87 %, mixed over the classes.
    return (question * 31 + student * 17) % 100 < 40 + (student * 13) % 32 * 1.5


def answers_of(class_index, j, student):
    out = ""
    for q in range(QUESTIONS):
        key = int(KEY[q])
        if right(class_index, j, student, q):
            out += KEY[q]
        elif (q + student) % 13 == 0:
            out += "0"  # not answered
        else:
            out += str(key % 4 + 1)
    return out


def students():
    """(class index, j, student overall, name, answers) of every student."""
    rows = []
    student = 0
    for c, (_, _, size) in enumerate(CLASSES):
        for j in range(size):
            rows.append((c, j, student, "STUDENT, C%d N%02d" % (c + 1, j + 1),
                         answers_of(c, j, student)))
            student += 1
    return rows


def write(path, text):
    with open(path, "wb") as out:
        out.write(text.encode("ascii"))


def roster(path, lines):
    write(path, "".join("%s\r\n" % lines.get(slot, "*") for slot in range(1, 33)))


def make_disk(path, rows, class_name):
    os.makedirs(path, exist_ok=True)
    write(os.path.join(path, "emang.txt"), "")
    for name in ("ae_act.dat", "ae_ac2.dat"):
        write(os.path.join(path, name), "ACT ENGLISH KEY\r\n" + KEY + CATEGORIES)
    lines = {}
    for slot, (name, given) in enumerate(rows, 1):
        correct = sum(1 for q in range(QUESTIONS) if given[q] == KEY[q])
        lines[slot] = "%-23s comp. %2d" % (name, correct)
        write(os.path.join(path, "se_act.x%02d" % slot),
              "%s\r\n0012\r\n0345\r\n4\r\n%02d\r\n%s" % (name, slot, given))
    roster(os.path.join(path, "eng1.dat"), lines)
    roster(os.path.join(path, "eng2.dat"), {})
    if class_name:
        write(os.path.join(path, "class.txt"), class_name + "\r\n")


def build(disks):
    everyone = students()
    for c, (folder, name, _) in enumerate(CLASSES):
        make_disk(os.path.join(disks, folder),
                  [(n, a) for k, _, _, n, a in everyone if k == c], name)
    make_disk(os.path.join(disks, "all"), [(n, a) for _, _, _, n, a in everyone], "")


def close(what, expected, actual):
    if (expected is None) != (actual is None) or (
            expected is not None and not math.isclose(expected, actual, abs_tol=1e-9)):
        fail("%s: expected %r, got %r" % (what, expected, actual))


def class_figures(c):
    """A class's row worked out from the answers: percents of 75, KR-20."""
    rows = [a for k, _, _, _, a in students() if k == c]
    scores = [[1 if a[q] == KEY[q] else 0 for q in range(QUESTIONS)] for a in rows]
    totals = [sum(s) for s in scores]
    n = len(totals)
    percent = [100.0 * t / QUESTIONS for t in totals]
    variance = statistics.pvariance(totals)
    pq = sum((sum(s[q] for s in scores) / n) * (1 - sum(s[q] for s in scores) / n)
             for q in range(QUESTIONS))
    return {"finished": n, "mean_percent": statistics.mean(percent),
            "median_percent": statistics.median(percent),
            "sd_percent": statistics.pstdev(percent), "lowest_percent": min(percent),
            "highest_percent": max(percent),
            "kr20": QUESTIONS / (QUESTIONS - 1) * (1 - pq / variance)}


def without(row, *keys):
    return {k: v for k, v in row.items() if k not in keys}


def check_json(pooled_path, all_path):
    pooled = json.load(open(pooled_path, encoding="utf-8"))
    one = json.load(open(all_path, encoding="utf-8"))
    names = [name for _, name, _ in CLASSES]
    expect("the class", ", ".join(names), pooled["class"])
    expect("the items of three classes are those of one disk of all",
           one["items"], [without(item, "classes", "contrast") for item in pooled["items"]])
    expect("the statistics", without(one["statistics"], "empty_slots"),
           without(pooled["statistics"], "empty_slots"))
    expect("the empty slots of three disks", 3 * 32 - 32, pooled["statistics"]["empty_slots"])
    expect("the class average", one["class_average"], pooled["class_average"])
    expect("the flags", (False, one["flags_withheld"]),
           (pooled["flags_withheld"], False))
    expect("the students", [without(s, "class", "slot") for s in one["students"]],
           [without(s, "class", "slot") for s in pooled["students"]])
    expect("each student's class",
           [names[c] for c, _, _, _, _ in students()], [s["class"] for s in pooled["students"]])
    expect("each student's slot on their own disk", [j + 1 for _, j, _, _, _ in students()],
           [s["slot"] for s in pooled["students"]])
    expect("a row per class, in the order named", names, [r["class"] for r in pooled["classes"]])
    for c, row in enumerate(pooled["classes"]):
        worked = class_figures(c)
        expect("%s: its members" % names[c], ["class"] + list(worked), list(row))
        for key, value in worked.items():
            close("%s: %s" % (names[c], key), value, row[key])
    sizes = [size for _, _, size in CLASSES]
    for item in pooled["items"]:
        q = item["question"] - 1
        counts = [sum(1 for k, j, s, _, _ in students() if k == c and right(c, j, s, q))
                  for c in range(len(CLASSES))]
        expect("question %d in each class" % (q + 1), counts,
               [row["correct"] for row in item["classes"]])
        shares = [count / size for count, size in zip(counts, sizes)]
        mark = "hard everywhere" if all(p < 0.3 for p in shares) else \
            "hard in one class" if min(shares) < 0.3 and max(shares) > 0.6 else None
        expect("question %d: the mark" % (q + 1), mark, item["contrast"])
    for q, mark in MARKS.items():
        expect("question %d, built for it" % (q + 1), mark, pooled["items"][q - 1]["contrast"])
    for q in (3, 4, 5):
        expect("question %d, at the edge, no mark" % q, None, pooled["items"][q - 1]["contrast"])
    print("ok: three classes pooled give the statistics of one disk of all 32; each class's "
          "row and each question's marks as worked out")


def check_csv(results_path, summary_path, items_path, matrix_path, pooled_path):
    pooled = json.load(open(pooled_path, encoding="utf-8"))
    results = read_csv(results_path)
    column = results[0].index("Class")
    expect("--csv: a row per student of the three, each with its class",
           [s["class"] for s in pooled["students"]], [row[column] for row in results[1:]])
    summary = read_csv(summary_path)
    expect("--csv --summary: a row per class",
           [(r["class"], str(r["finished"])) for r in pooled["classes"]],
           [(row[0], row[3]) for row in summary[1:]])
    items = read_csv(items_path)
    expect("--items: a row per question, of the three classes",
           [pooled["class"]] * QUESTIONS, [row[-1] for row in items[1:]])
    matrix = read_csv(matrix_path)
    expect("--matrix: a row per student with its class, last",
           [s["class"] for s in pooled["students"]], [row[-1] for row in matrix[1:]])
    print("ok: the CSV exports carry each row's class, one kind of row each")


def check_page(page_path, pooled_path):
    # html5lib, which the page's checks need, is the system's python3's alone.
    from report_page import check_strict, elements, parse_dom, text_of
    check_strict(page_path)
    pooled = json.load(open(pooled_path, encoding="utf-8"))
    root = parse_dom(page_path)
    rows = elements(root, "tr", "class")
    expect("a row per class", [r["class"] for r in pooled["classes"]],
           [text_of(row.find("th")) for row in rows])
    for row, figures in zip(rows, pooled["classes"]):
        shown = {}
        for element in row.iter():
            if element.get("data-figure"):
                shown[element.get("data-figure")] = element.get("value", text_of(element))
        expect("%s: finished" % figures["class"], str(figures["finished"]), shown["finished"])
        for key in ("mean_percent", "median_percent", "sd_percent", "lowest_percent",
                    "highest_percent", "kr20"):
            close("%s: %s" % (figures["class"], key), figures[key], float(shown[key]))
    students = elements(root, "tr", "student")
    expect("the students, each with their class", sorted(s["class"] for s in pooled["students"]),
           sorted(text_of(row.find("td")) for row in students))
    dots = [d for d in root.iter() if d.get("data-class") and d.get("data-percent")]
    expect("a dot per finished student", len(pooled["students"]), len(dots))
    marks = {}
    for table in elements(root, "table", "class-questions"):
        for row in table.iter("tr"):
            if row.get("data-question"):
                marks[int(row.get("data-question"))] = row.get("data-contrast")
    expect("each question's mark as --json's",
           [item["contrast"] for item in pooled["items"]],
           [marks[q] for q in range(1, QUESTIONS + 1)])
    listed = {span.get("data-contrast"): text_of(span) for span in root.iter("span")
              if span.get("data-contrast")}
    for mark in MARKS.values():
        numbers = [str(item["question"]) for item in pooled["items"] if item["contrast"] == mark]
        words = re.findall(r"\d+", listed[mark])
        expect("the questions named %s" % mark, numbers, words)
    print("ok: the page compares the three classes with --json's figures and marks")


def main(args):
    if len(args) == 2 and args[0] == "build":
        build(args[1])
    elif len(args) == 3 and args[0] == "json":
        check_json(args[1], args[2])
    elif len(args) == 6 and args[0] == "csv":
        check_csv(*args[1:])
    elif len(args) == 3 and args[0] == "page":
        check_page(args[1], args[2])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
