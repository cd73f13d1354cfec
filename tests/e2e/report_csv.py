#!/usr/bin/env python3
"""Checks listdel's CSV exports against a print run of the same disk.

  report_csv.py results RUN CSV        --csv against the printed reports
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


def check_results(run_path, csv_path):
    entries, average = parse_run(run_path)
    rows = read_csv(csv_path)
    header, body = rows[0], rows[1:]
    column = {name: k for k, name in enumerate(header)}
    expect("first columns", ["Slot", "Name", "State", "Correct", "Incorrect",
                             "Percent correct"], header[:6])
    for name in TOPICS + CATEGORIES:
        for part in ("questions", "correct", "percent"):
            if "%s %s" % (name, part) not in column:
                fail("no column %s %s" % (name, part))
    numbers = header[3:]

    students, class_row = body[:-1], body[-1]
    printed = [row for row in students if row[column["State"]] != "score file missing"]
    expect("rows of printed entries", len(entries), len(printed))
    for row in students:
        if row[column["State"]] in ("score file missing", "in progress"):
            expect("slot %s: numbers empty" % row[0], [""] * len(numbers), row[3:])
    slots = [int(row[0]) for row in students]
    expect("slot order", sorted(slots), slots)

    sums = {name: [0, 0] for name in TOPICS + CATEGORIES}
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
            sums[name][0] += int(questions)
            sums[name][1] += int(correct)
    print("ok: %d student rows equal the printed entries" % len(students))

    finished = sum(1 for entry in entries if entry["state"] == "finished")
    expect("class row name", "CLASS AVERAGE", class_row[column["Name"]])
    expect("class row students", "%d finished" % finished, class_row[column["State"]])
    if average is None:
        expect("no class average printed: none finished", 0, finished)
        expect("class row numbers empty", [""] * len(numbers), class_row[3:])
    else:
        expect("printed number of students", str(finished),
               average["Number of Students in Class"])
        for label, name in (("Average Correct", "Correct"),
                            ("Average Incorrect", "Incorrect"),
                            ("Average Percent Correct", "Percent correct")):
            expect("class " + label, average[label], class_row[column[name]])
        for name, (share,) in average["rows"].items():
            expect("class %s percent" % name, share, class_row[column[name + " percent"]])
            expect("class %s questions" % name, str(sums[name][0]),
                   class_row[column[name + " questions"]])
            expect("class %s correct" % name, str(sums[name][1]),
                   class_row[column[name + " correct"]])
    print("ok: the class row equals the printed class average (%d finished)" % finished)


ITEMS_HEADER = ["Question", "Category", "Topic", "Key", "Correct", "Percent correct",
                "Most frequent wrong answer", "Students who gave it", "Answered 1",
                "Answered 2", "Answered 3", "Answered 4", "Not answered", "Discrimination",
                "Point-biserial", "Flags"]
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
    share = correct / students
    expect(who + ": hard", share < 0.3, "hard" in words)
    expect(who + ": easy", share > 0.9, "easy" in words)
    if (discrimination.startswith("-") or point_biserial.startswith("-")) and "check-key" not in words:
        fail("%s: a negative figure without check-key" % who)


def check_items(run_path, csv_path, key_path):
    entries, _ = parse_run(run_path)
    rows = read_csv(csv_path)
    expect("items header", ITEMS_HEADER, rows[0])
    finished = [entry for entry in entries if entry["state"] == "finished"]
    students = len(finished)
    expect("final row", ["Finished students", str(students)], rows[-1][:2])
    questions = rows[1:-1]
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
    elif len(sys.argv) == 5 and sys.argv[1] == "items":
        check_items(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        fail(__doc__)
