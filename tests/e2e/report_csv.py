#!/usr/bin/env python3
"""Checks listdel's CSV exports against a print run of the same disk.

  report_csv.py results RUN CSV        --csv against the printed reports:
                                       a row per student and nothing else
  report_csv.py summary RUN CSV        --csv --summary against the printed
                                       class average and the reports
  report_csv.py items RUN CSV KEYFILE  --items against the printed reports
                                       and the answer key file; its answer
                                       counts, figures and flags in form

RUN is the printer output of List/Print (PRN pointing at a file). The CSV
is read with Python's csv module after a check of its RFC 4180 form (CR LF
after every row, the same number of fields in each, UTF-8). Prints one
"ok:" line per check and exits 1 at the first mismatch.
"""
import csv
import io
import math
import re
import struct
import sys

TOPICS = ["Usage / Mechanics", "Rhetorical Skills"]
CATEGORIES = ["Punctuation", "Grammar and Usage", "Sentence Structure",
              "Strategy", "Organization", "Style"]
TOPIC_OF = {c: TOPICS[0] if k < 3 else TOPICS[1] for k, c in enumerate(CATEGORIES)}


# The exports show a control byte in a name as the PC's glyph for it; on
# paper it prints as "?". A name is compared in its printed form.
CONTROL_GLYPHS = dict(zip(list(range(0x20)) + [0x7F], " \u263A\u263B\u2665\u2666\u2663\u2660"
                          "\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C\u25BA\u25C4"
                          "\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F"
                          "\u2194\u25B2\u25BC\u2302"))
AS_PRINTED = {ord(glyph): "?" for glyph in CONTROL_GLYPHS.values() if glyph != " "}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def expect(what, expected, actual):
    if expected != actual:
        fail("%s: expected [%s], got [%s]" % (what, expected, actual))


def parse_run(path):
    """The entries of a print run, in order, and its class average (or None)."""
    text = open(path, "rb").read().decode("cp437")
    entries, average, current = [], None, None
    for line in text.split("\n"):
        if line.startswith("   STUDENT: "):
            name = line[12:].strip(" ")
            current = {"name": name, "state": "finished", "rows": {}}
            entries.append(current)
        elif line.startswith("   CLASS AVERAGE"):
            current = average = {"rows": {}}
        elif current is None:
            continue
        elif line.strip() == "Test in Progress":
            current["state"] = "in progress"
        elif "=" in line and not line.strip().startswith("="):
            label, value = line.split("=", 1)
            current[label.strip()] = value.strip()
        elif line[1:44].strip() in TOPICS + CATEGORIES:
            current["rows"][line[1:44].strip()] = line[44:].split()
    return entries, average


def read_csv(path):
    """The rows of a CSV file after checking its RFC 4180 form."""
    data = open(path, "rb").read()
    text = data.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    expect("%s: rows ended by CR LF" % path, len(rows), data.count(b"\r\n"))
    if text.replace("\r\n", "").count("\n"):
        fail("%s: a line feed without CR" % path)
    widths = {len(row) for row in rows}
    expect("%s: the same number of fields in every row" % path, 1, len(widths))
    return rows


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def percent(correct, questions):
    """The reports' percentage: single precision, one decimal, a half up."""
    if questions == 0:
        return "0.0"
    value = f32(f32(f32(correct) / f32(questions)) * f32(100.0))
    tenths = int(math.floor(value * 10.0 + 0.5))
    return "%d.%d" % (tenths // 10, tenths % 10)


STATES = ("finished", "in progress", "score file missing")
TAIL = ["Last name", "First name", "Class", "Test", "Date"]


def number_columns():
    """The heads of each topic's and category's figures, in order."""
    names = []
    for name in TOPICS + CATEGORIES:
        names += ["%s %s" % (name, part) for part in ("questions", "correct", "percent")]
    return names


def check_results(run_path, csv_path):
    entries, _ = parse_run(run_path)
    rows = read_csv(csv_path)
    header, students = rows[0], rows[1:]
    column = {name: k for k, name in enumerate(header)}
    expect("the columns", ["Slot", "Name", "State", "Correct", "Incorrect", "Percent correct"] +
           number_columns() + TAIL, header)
    numbers = header.index("Last name")
    for row in students:
        if row[column["State"]] not in STATES or not row[0].isdigit():
            fail("a row that is no student: %r" % row)
    printed = [row for row in students if row[column["State"]] != "score file missing"]
    expect("rows of printed entries", len(entries), len(printed))
    for row in students:
        if row[column["State"]] in ("score file missing", "in progress"):
            expect("slot %s: numbers empty" % row[0], [""] * (numbers - 3), row[3:numbers])
    slots = [int(row[0]) for row in students]
    expect("slot order", sorted(slots), slots)
    # The name in two parts, split at its first comma; the class, the test
    # and the day the same on every row.
    for row in students:
        name = row[column["Name"]].lstrip("'")
        last, _, first = name.partition(",")
        guarded = [("'" if part[:1] in ("=", "+", "-", "@") else "") + part
                   for part in (last.strip(), first.strip())]
        expect("slot %s: last and first name" % row[0], guarded,
               [row[column["Last name"]], row[column["First name"]]])
    expect("one class, test and day", 1 if students else 0,
           len({tuple(row[-3:]) for row in students}))

    for entry, row in zip(entries, printed):
        who = "slot %s" % row[0]
        # A name a spreadsheet would take for a formula is exported behind an apostrophe.
        formula = entry["name"][:1] in ("=", "+", "-", "@")
        expect(who + ": name", ("'" if formula else "") + entry["name"],
               row[column["Name"]].translate(AS_PRINTED))
        expect(who + ": state", entry["state"], row[column["State"]])
        if entry["state"] != "finished":
            continue
        expect(who + ": correct", entry["Questions Correct"], row[column["Correct"]])
        expect(who + ": incorrect", entry["Questions Incorrect"], row[column["Incorrect"]])
        expect(who + ": percent", entry["Percent Correct"], row[column["Percent correct"]])
        for name, (questions, correct, share) in entry["rows"].items():
            for part, value in (("questions", questions), ("correct", correct),
                                ("percent", share)):
                expect("%s: %s %s" % (who, name, part), value,
                       row[column["%s %s" % (name, part)]])
    print("ok: %d rows, each a student, equal the printed entries" % len(students))


def check_summary(run_path, csv_path):
    entries, average = parse_run(run_path)
    rows = read_csv(csv_path)
    expect("summary rows", 2, len(rows))
    header, row = rows
    expect("summary columns", ["Class", "Test", "Date", "Finished", "In progress",
                               "Score file missing", "Empty slots", "Questions",
                               "Average correct", "Average incorrect",
                               "Average percent correct"] + number_columns(), header)
    column = {name: k for k, name in enumerate(header)}
    finished = [entry for entry in entries if entry["state"] == "finished"]
    expect("finished", str(len(finished)), row[column["Finished"]])
    expect("in progress", str(len(entries) - len(finished)), row[column["In progress"]])
    if average is None:
        expect("no class average printed: none finished", 0, len(finished))
        expect("no averages", [""] * (len(header) - 8), row[8:])
        print("ok: the summary of a class where nobody finished")
        return
    expect("printed number of students", str(len(finished)), average["Number of Students in Class"])
    expect("questions", average["Questions on Test"], row[column["Questions"]])
    for label, name in (("Average Correct", "Average correct"),
                        ("Average Incorrect", "Average incorrect"),
                        ("Average Percent Correct", "Average percent correct")):
        expect("class " + label, average[label], row[column[name]])
    for name, (share,) in average["rows"].items():
        expect("class %s percent" % name, share, row[column[name + " percent"]])
        for part, k in (("questions", 0), ("correct", 1)):
            expect("class %s %s" % (name, part), str(sum(int(e["rows"][name][k]) for e in finished)),
                   row[column["%s %s" % (name, part)]])
    print("ok: the summary equals the printed class average (%d finished)" % len(finished))


ITEMS_HEADER = ["Question", "Category", "Topic", "Key", "Correct", "Percent correct",
                "Most frequent wrong answer", "Students who gave it", "Answered 1",
                "Answered 2", "Answered 3", "Answered 4", "Not answered", "Discrimination",
                "Point-biserial", "Flags", "Class"]
FLAGS = ["hard", "easy", "check-key", "weak"]
HUNDREDTHS = re.compile(r"-?[01]\.\d\d$")


def check_item_statistics(number, row, students):
    """The columns after the eighth: counts that add up, figures in range, flags."""
    who = "question %d" % number
    key, correct = int(row[3]), int(row[4])
    counts = [int(value) for value in row[8:13]]
    expect(who + ": answer counts add up to the finished students", students, sum(counts))
    if 1 <= key <= 4:
        expect(who + ": Answered <key> is the number correct", correct, counts[key - 1])
    discrimination, point_biserial, flags = row[13:16]
    expect(who + ": discrimination given iff 2 students or more", students >= 2,
           discrimination != "")
    for name, value in (("discrimination", discrimination), ("point-biserial", point_biserial)):
        if value and not HUNDREDTHS.match(value):
            fail("%s: %s %r is no figure from -1.00 to 1.00" % (who, name, value))
    words = flags.split(" ") if flags else []
    expect(who + ": flags known and in order", sorted(words, key=FLAGS.index), words)
    if not set(words) <= set(FLAGS):
        fail("%s: unknown flags %r" % (who, flags))
    if students < 10:
        expect(who + ": no flag below 10 students", [], words)
        return
    share = correct / students
    expect(who + ": hard", share < 0.3, "hard" in words)
    expect(who + ": easy", share > 0.9, "easy" in words)
    # -0.21 and below: a discrimination of -0.2 or less however it was rounded.
    if (discrimination and float(discrimination) <= -0.21 and point_biserial.startswith("-")
            and "check-key" not in words):
        fail("%s: a negative point-biserial and discrimination without check-key" % who)


def check_items(run_path, csv_path, key_path):
    entries, _ = parse_run(run_path)
    rows = read_csv(csv_path)
    expect("items header", ITEMS_HEADER, rows[0])
    finished = [entry for entry in entries if entry["state"] == "finished"]
    students = len(finished)
    questions = rows[1:]
    expect("question rows", 75 if students else 0, len(questions))

    key_text = open(key_path, "rb").read().decode("cp437")
    digits = key_text.replace("\r\n", "\n").split("\n", 1)[1]
    value = [int(ch) if ch.isdigit() else 0 for ch in digits]
    sums = {name: 0 for name in TOPICS + CATEGORIES}
    for number, row in enumerate(questions, 1):
        q, category, topic, key, correct, share, wrong, wrong_count = row[:8]
        check_item_statistics(number, row, students)
        expect("question number", str(number), q)
        expect("question %d key" % number, str(value[number - 1]), key)
        code = value[75 + number - 1]
        expect("question %d category" % number,
               CATEGORIES[code - 1] if 1 <= code <= 6 else "", category)
        expect("question %d topic" % number, TOPIC_OF.get(category, ""), topic)
        expect("question %d percent" % number, percent(int(correct), students), share)
        if int(correct) + int(wrong_count) > students:
            fail("question %d: more answers than students" % number)
        expect("question %d: wrong answer given iff counted" % number,
               wrong == "", wrong_count == "0")
        if category:
            sums[category] += int(correct)
            sums[topic] += int(correct)
    for name in TOPICS + CATEGORIES:
        printed = sum(int(entry["rows"][name][1]) for entry in finished)
        expect("%s: correct answers summed over its questions" % name, printed, sums[name])
    print("ok: %d questions over %d finished students; every category's and topic's "
          "correct answers equal the printed reports'" % (len(questions), students))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "results":
        check_results(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "summary":
        check_summary(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "items":
        check_items(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        fail(__doc__)
