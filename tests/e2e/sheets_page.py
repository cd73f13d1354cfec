#!/usr/bin/env python3
"""Checks listdel --sheets and --matrix against the disk, --json and the print run.

  sheets_page.py page HTML DOM JSON RUN DISK TEST [--anonymous]
      HTML is the output of --sheets TEST, DOM chromium's --dump-dom of it,
      JSON the output of --json TEST, RUN a print run of the same test and
      DISK the management disk's folder. The HTML must parse in html5lib's
      strict parser and load nothing; there must be a sheet per finished
      student in the order of the names (by slot with --anonymous); each
      sheet's counts must be the print run's and --json's, its grid must
      state every answer and key exactly as the score file and the answer
      key hold them, and its lists the questions missed in each category.
      With --anonymous no name may be on the page.
  sheets_page.py pdf TEXT JSON ORDER
      pdftotext's text of the printed sheets: one page per finished student,
      in the slot order ORDER (slots joined by ","), each holding that
      student's name and no other.
  sheets_page.py matrix CSV JSON DISK TEST
      --matrix TEST read with Python's csv module: the header, a row per
      finished student in slot order and each cell 1, 0 or empty exactly as
      the files give it, and --json's answers the same.

Prints one "ok:" line per check and exits 1 at the first mismatch.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from report_csv import expect, fail, parse_run, read_csv  # noqa: E402
from report_json import FILES  # noqa: E402
from report_page import check_loads_nothing, check_strict, elements, local, parse_dom, \
    tenths, text_of  # noqa: E402

CATEGORIES = ["Punctuation", "Grammar and Usage", "Sentence Structure", "Strategy",
              "Organization", "Style"]
NO_ANSWER = "\u2013"


def read_disk(disk, test):
    """The key's digits and categories as characters, and each used slot's
    score file: its status and its 75 answer characters as they stand."""
    roster_name, prefix, key_name = FILES[test]
    key_text = open(os.path.join(disk, key_name), "rb").read().decode("latin-1")
    digits = key_text.replace("\r\n", "\n").split("\n", 1)[1]
    key, categories = digits[:75], digits[75:150]
    roster = open(os.path.join(disk, roster_name), "rb").read().split(b"\r\n")
    students = {}
    for slot in range(1, 33):
        path = os.path.join(disk, "%s%02d" % (prefix, slot))
        if slot > len(roster) or roster[slot - 1].startswith(b"*") or not os.path.exists(path):
            continue
        lines = open(path, "rb").read().split(b"\r\n", 5)
        students[slot] = (int(lines[3]), lines[5].decode("latin-1")[:75].ljust(75, "\0"))
    return key, categories, students


def value(ch):
    """A character as the readers take it: a digit's value, any other 0."""
    return int(ch) if ch in "0123456789" else 0


def expected_answers(answers, key):
    """Each question as the sheets must state it: the answer 1 to 4 or none,
    the key, and right (the print run's count), wrong or blank."""
    rows = []
    for ch, k in zip(answers, key):
        given = ch if ch in "1234" else None
        mark = "right" if value(ch) == value(k) else "wrong" if given else "blank"
        rows.append((given, str(value(k)), mark))
    return rows


def finished(document):
    return [s for s in document["students"] if s["state"] == "finished"]


def sheet_order(document, anonymous):
    students = finished(document)
    if anonymous:
        return [s["slot"] for s in students]
    fold = lambda name: "".join(c.upper() if "a" <= c <= "z" else c for c in name)  # noqa: E731
    return [s["slot"] for s in sorted(students, key=lambda s: (fold(s["name"]), s["slot"]))]


def check_sheet(sheet, student, expected, run_entry, average, categories):
    slot = student["slot"]
    who = "sheet of slot %d" % slot
    figures = {el.get("data-figure"): text_of(el) for el in sheet.iter() if el.get("data-figure")}
    wrong = sum(1 for _, _, mark in expected if mark == "wrong")
    blank = sum(1 for _, _, mark in expected if mark == "blank")
    expect(who + ": correct, incorrect, percent against --json",
           ["%d of 75" % student["correct"], str(student["incorrect"]),
            tenths(student["percent"]) + " %"],
           [figures["correct"], figures["incorrect"], figures["percent"]])
    expect(who + ": against the print run",
           [run_entry["Questions Correct"], run_entry["Questions Incorrect"],
            run_entry["Percent Correct"] + " %"],
           [figures["correct"].split()[0], figures["incorrect"], figures["percent"]])
    expect(who + ": wrong and not answered", [str(wrong), str(blank)],
           [figures["wrong"], figures["not_answered"]])
    expect(who + ": wrong and not answered make the incorrect", student["incorrect"], wrong + blank)

    rows = [row for row in elements(sheet, "tr") if row.get("data-entry")]
    parts = student["topics"] + student["categories"]
    whole = average["topics"] + average["categories"]
    expect(who + ": a row per topic and category", len(parts), len(rows))
    for part, theirs, row in zip(parts, whole, rows):
        cells = [text_of(cell) for cell in row]
        own_printed = run_entry["rows"][part["name"]][2]
        practise = part in student["categories"] and part["questions"] > 0 and (
            round(part["percent"] * 10) < 500 or
            round(theirs["percent"] * 10) - round(part["percent"] * 10) > 150)
        expect(who + ": " + part["name"],
               [part["name"], str(part["questions"]), str(part["correct"]), own_printed,
                tenths(theirs["percent"]), "to practise" if practise else ""], cells)

    cells = elements(sheet, "li", None)
    grid = [cell for cell in cells if cell.get("data-question") and cell.get("data-mark")
            and cell.get("data-answer") is not None]
    expect(who + ": 75 questions in the grid", 75, len(grid))
    for number, (cell, (given, key, mark)) in enumerate(zip(grid, expected), 1):
        q = "%s, question %d" % (who, number)
        parts_of = {cls: text_of(el) for el in cell for cls in (el.get("class") or "").split()}
        expect(q, [str(number), given or "", key, mark],
               [cell.get("data-question"), cell.get("data-answer"), cell.get("data-key"),
                cell.get("data-mark")])
        expect(q + ": shown", [str(number), given or NO_ANSWER],
               [parts_of["q"], parts_of["given"]])
        if mark == "right":
            expect(q + ": no key shown", False, "key" in parts_of)
        else:
            expect(q + ": the key shown", "key " + key, parts_of["key"])

    groups = {}
    for div in elements(sheet, "div"):
        if div.get("data-category") is not None:
            groups[int(div.get("data-category"))] = [
                int(li.get("data-question")) for li in elements(div, "li")]
    wanted = {}
    for number, ((_, _, mark), category) in enumerate(zip(expected, categories), 1):
        if mark != "right":
            c = value(category)
            wanted.setdefault(c if 1 <= c <= 6 else 0, []).append(number)
    expect(who + ": the missed questions by category", wanted, groups)


def check_page(html_path, dom_path, json_path, run_path, disk, test, anonymous):
    html = check_strict(html_path)
    root = parse_dom(dom_path)
    check_loads_nothing(html, root)
    document = json.load(open(json_path, encoding="utf-8"))
    entries, average_run = parse_run(run_path)
    key, categories, students = read_disk(disk, test)
    printed = {}
    reported = [s for s in document["students"] if s["state"] != "score file missing"]
    for student, entry in zip(reported, entries):
        printed[student["slot"]] = entry
    by_slot = {s["slot"]: s for s in document["students"]}

    sheets = elements(root, "article", "sheet")
    order = [int(sheet.get("data-slot")) for sheet in sheets]
    expect("a sheet per finished student in order", sheet_order(document, anonymous), order)
    for sheet in sheets:
        student = by_slot[int(sheet.get("data-slot"))]
        name = text_of([h for h in elements(sheet, "h2")][0])
        expect("slot %d: the name" % student["slot"],
               "Slot %d" % student["slot"] if anonymous else student["name"], name)
        if not anonymous:
            expect("slot %d: the printed name" % student["slot"], printed[student["slot"]]["name"],
                   name)
        status, answers = students[student["slot"]]
        expected = expected_answers(answers, key)
        check_sheet(sheet, student, expected, printed[student["slot"]],
                    document["class_average"], categories)
        json_rows = [(a["answer"] and str(a["answer"]), str(a["key"]),
                      "right" if a["correct"] else "wrong" if a["answer"] else "blank")
                     for a in student["answers"]]
        expect("slot %d: --json's answers" % student["slot"], expected, json_rows)
    if anonymous:
        page = text_of(root) + " ".join(v for el in root.iter() for v in el.attrib.values())
        for student in document["students"]:
            if student["name"] and student["name"] in page:
                fail("the anonymous sheets show the name %r" % student["name"])
    print("ok: %d sheets in order, their counts, topics, grids and lists as the disk, --json "
          "and the print run give them%s" % (len(sheets), " (anonymous)" if anonymous else ""))


def check_pdf(text_path, json_path, order):
    pages = open(text_path, encoding="utf-8").read().split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    document = json.load(open(json_path, encoding="utf-8"))
    names = {s["slot"]: s["name"] for s in document["students"]}
    slots = [int(slot) for slot in order.split(",")]
    expect("a page per finished student", len(slots), len(pages))
    for number, (page, slot) in enumerate(zip(pages, slots), 1):
        found = [s for s, name in names.items() if name and name in page]
        expect("page %d holds the name of slot %d alone" % (number, slot), [slot], found)
        if "The 75 questions" not in page or "Wrong and not answered" not in page:
            fail("page %d does not hold the whole sheet" % number)
    print("ok: %d pages, each the whole sheet of one student, with that name and no other" %
          len(pages))


def check_matrix(csv_path, json_path, disk, test):
    rows = read_csv(csv_path)
    expect("the header", ["Slot", "Name"] + ["Q%d" % q for q in range(1, 76)] + ["Class"],
           rows[0])
    document = json.load(open(json_path, encoding="utf-8"))
    key, _, students = read_disk(disk, test)
    done = finished(document)
    expect("a row per finished student, in slot order", [str(s["slot"]) for s in done],
           [row[0] for row in rows[1:]])
    cell = {"right": "1", "wrong": "0", "blank": ""}
    for student, row in zip(done, rows[1:]):
        expected = [cell[mark] for _, _, mark in expected_answers(students[student["slot"]][1],
                                                                   key)]
        expect("slot %d: the cells" % student["slot"], expected, row[2:-1])
        expect("slot %d: the class" % student["slot"], student["class"], row[-1])
        expect("slot %d: --json's answers agree" % student["slot"], expected,
               ["1" if a["correct"] else "0" if a["answer"] else "" for a in student["answers"]])
        name = student["name"]
        expect("slot %d: the name" % student["slot"],
               ("'" if name[:1] in "=+-@" and name else "") + name, row[1])
    print("ok: --matrix has 75 question columns, and its %d rows hold the disk's answers as "
          "--json's do" % len(done))


def main():
    args = sys.argv[1:]
    if len(args) in (7, 8) and args[0] == "page":
        check_page(*args[1:6], int(args[6]), args[7:] == ["--anonymous"])
    elif len(args) == 4 and args[0] == "pdf":
        check_pdf(*args[1:])
    elif len(args) == 5 and args[0] == "matrix":
        check_matrix(*args[1:4], int(args[4]))
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
