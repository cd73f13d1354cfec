#!/usr/bin/env python3
"""Checks listdel --json against the CSV exports and against the disk.

  report_json.py JSON RESULTS_CSV SUMMARY_CSV ITEMS_CSV DISK TEST

JSON is the output of --json TEST, RESULTS_CSV, SUMMARY_CSV and ITEMS_CSV
those of --csv, --csv --summary and --items on the same disk, DISK the
management disk's folder, TEST 1 or 2. The JSON is parsed strictly (UTF-8,
no NaN, no key twice); its students, class average and items must hold the
very values of the CSV rows; its answer counts must add up to the finished
students; its statistics must equal those worked out here afresh from the
score files and the answer key, and its flags those of their rules, none
below 10 finished students. Prints one "ok:" line per check and exits 1 at
the first mismatch.
"""
import csv
import io
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from report_csv import expect, fail  # noqa: E402

FILES = {1: ("eng1.dat", "se_act.x", "ae_act.dat"), 2: ("eng2.dat", "se_ac2.x", "ae_ac2.dat")}
TOP_KEYS = ["test", "class", "students", "class_average", "flags_withheld", "flags_withheld_reason",
            "items", "statistics"]
FLAGS = ["hard", "easy", "check-key", "weak"]


def close(what, expected, actual):
    if (expected is None) != (actual is None) or (
            expected is not None and not math.isclose(expected, actual, abs_tol=1e-9)):
        fail("%s: expected %r, got %r" % (what, expected, actual))


def no_duplicates(pairs):
    keys = [key for key, _ in pairs]
    if len(keys) != len(set(keys)):
        fail("a key twice in one object: %r" % keys)
    return dict(pairs)


def refuse_constant(name):
    fail("not JSON: %s" % name)


def read_json(path):
    text = open(path, "rb").read().decode("utf-8")
    return json.loads(text, object_pairs_hook=no_duplicates, parse_constant=refuse_constant)


def read_csv(path):
    return list(csv.reader(io.StringIO(open(path, "rb").read().decode("utf-8"), newline="")))


def tenths(value):
    """A JSON percent as the CSV writes it; it must already be rounded to a tenth."""
    if value is None:
        return ""
    if abs(value * 10 - round(value * 10)) > 1e-9:
        fail("percent %r is not rounded to a tenth" % value)
    return "%.1f" % value


def hundredths(value):
    """A JSON statistic as the CSV writes it: two decimals, an exact half away from zero."""
    if value is None:
        return ""
    magnitude = math.floor(abs(value) * 100 + 0.5)
    return "%s%d.%02d" % ("-" if value < 0 else "", magnitude // 100, magnitude % 100)


def number(value):
    return "" if value is None else str(value)


def figures_fields(row, average=False):
    """The numbers of a --csv row from a JSON student row or class average."""
    if row["correct"] is None:
        return [""] * 27
    first = [tenths(row["correct"]), tenths(row["incorrect"])] if average else \
        [number(row["correct"]), number(row["incorrect"])]
    fields = first + [tenths(row["percent"])]
    for part in row["topics"] + row["categories"]:
        fields += [number(part["questions"]), number(part["correct"]), tenths(part["percent"])]
    return fields


def guarded(text):
    """A name as the CSV writes it: one a spreadsheet would take for a formula behind a quote."""
    return ("'" if text[:1] in "=+-@" and text else "") + text


def check_against_csv(document, results, summary, items):
    header, rows, class_row = results[0], results[1:], summary[1]
    counted = [row for row in document["students"] + [document["class_average"]] if row["topics"]]
    if counted:
        expect("the topics' and categories' names are the CSV's",
               [header[6 + 3 * k][:-len(" questions")] for k in range(8)],
               [part["name"] for part in counted[0]["topics"] + counted[0]["categories"]])
    expect("a student row per CSV row", len(rows), len(document["students"]))
    for student, row in zip(document["students"], rows):
        who = "slot %s" % row[0]
        # The CSV alone guards a name a spreadsheet would take for a formula.
        expect(who + ": name", guarded(student["name"]), row[1])
        expect(who + ": class", guarded(student["class"]), row[-3])
        expect(who, row[:1] + row[2:30], [str(student["slot"]), student["state"]] +
               figures_fields(student))
    expect("class average", class_row[8:], figures_fields(document["class_average"], True))
    expect("summary: the class", guarded(document["class"]), class_row[0])
    stats = document["statistics"]
    expect("summary: the counts", class_row[3:7],
           [str(stats[k]) for k in ("finished", "in_progress", "score_file_missing", "empty_slots")])
    print("ok: %d student rows equal --csv, the class average --csv --summary" % len(rows))

    expect("items header width", 17, len(items[0]))
    expect("a question row per CSV row", len(items) - 1, len(document["items"]))
    finished = document["statistics"]["finished"]
    for item, row in zip(document["items"], items[1:]):
        who = "question %s" % row[0]
        answered = item["answered"]
        expect(who + ": answered keys", ["1", "2", "3", "4"], list(answered))
        counts = [answered[k] for k in "1234"] + [item["not_answered"]]
        expect(who + ": answer counts add up to the finished students", finished, sum(counts))
        if not set(item["flags"]) <= set(FLAGS):
            fail(who + ": unknown flags %r" % item["flags"])
        fields = [number(item["question"]), item["category"] or "", item["topic"] or "",
                  number(item["key"]), number(item["correct"]), tenths(item["percent"]),
                  number(item["most_frequent_wrong_answer"]), number(item["students_who_gave_it"])]
        fields += [str(count) for count in counts]
        fields += [hundredths(item["discrimination"]), hundredths(item["point_biserial"]),
                   " ".join(item["flags"]), guarded(document["class"])]
        expect(who, row, fields)
    print("ok: %d question rows equal --items; their answer counts add up to %d"
          % (len(document["items"]), finished))


def read_disk(disk, test):
    """The finished students' slots and answers, and the key, from the files."""
    roster_name, prefix, key_name = FILES[test]
    key_text = open(os.path.join(disk, key_name), "rb").read().decode("cp437")
    digits = key_text.replace("\r\n", "\n").split("\n", 1)[1]
    key = [int(ch) if ch.isdigit() else 0 for ch in digits[:75]]
    roster = open(os.path.join(disk, roster_name), "rb").read().split(b"\r\n")
    students = []
    for slot in range(1, 33):
        if slot > len(roster) or roster[slot - 1].startswith(b"*"):
            continue
        path = os.path.join(disk, "%s%02d" % (prefix, slot))
        if not os.path.exists(path):
            continue
        lines = open(path, "rb").read().split(b"\r\n", 5)
        if int(lines[3]) not in (4, 8):
            continue
        answers = [int(ch) if ch.isdigit() else 0 for ch in lines[5][:75].decode("latin-1")]
        students.append((slot, answers + [0] * (75 - len(answers))))
    return key, students


def pearson(x, y):
    n = len(x)
    mx, my = sum(x) / n, sum(y) / n
    sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
    sxx = sum((a - mx) ** 2 for a in x)
    syy = sum((b - my) ** 2 for b in y)
    return None if sxx == 0 or syy == 0 else sxy / math.sqrt(sxx * syy)


def check_against_disk(document, disk, test):
    key, students = read_disk(disk, test)
    n, k = len(students), 75
    scores = [[int(a == key[i]) for i, a in enumerate(answers)] for _, answers in students]
    totals = [sum(row) for row in scores]
    stats = document["statistics"]
    expect("finished", n, stats["finished"])
    expect("questions", k, stats["questions"])
    percents = sorted(100 * t / k for t in totals)
    if n:
        mean = sum(percents) / n
        middle = n // 2
        median = percents[middle] if n % 2 else (percents[middle - 1] + percents[middle]) / 2
        sd = math.sqrt(sum((p - mean) ** 2 for p in percents) / n)
        expected = {"mean_percent": mean, "median_percent": median, "sd_percent": sd,
                    "lowest_percent": percents[0], "highest_percent": percents[-1]}
    else:
        expected = dict.fromkeys(["mean_percent", "median_percent", "sd_percent",
                                  "lowest_percent", "highest_percent"])
    variance = sum((t - sum(totals) / n) ** 2 for t in totals) / n if n else 0
    kr20 = None
    if n >= 2 and variance > 0:
        pq = sum((c / n) * (1 - c / n) for c in (sum(col) for col in zip(*scores)))
        kr20 = k / (k - 1) * (1 - pq / variance)
    expected["kr20"] = kr20
    expected["sem"] = None if kr20 is None else math.sqrt(variance) * math.sqrt(1 - kr20)
    for name, value in expected.items():
        close("statistics " + name, value, stats[name])
    print("ok: the statistics of %d finished students equal those worked out from the files" % n)

    ranked = sorted(range(n), key=lambda s: (-totals[s], students[s][0]))
    g = max(1, math.floor(0.27 * n + 0.5))
    upper, lower = ranked[:g], ranked[-g:]
    for item in document["items"]:
        i = item["question"] - 1
        who = "question %d" % (i + 1)
        column = [row[i] for row in scores]
        answers = [a for _, a in students]
        expect(who + ": correct", sum(column), item["correct"])
        for choice in "1234":
            expect(who + ": answered " + choice,
                   sum(1 for a in answers if a[i] == int(choice)), item["answered"][choice])
        discrimination = (sum(column[s] for s in upper) - sum(column[s] for s in lower)) / g \
            if n >= 2 else None
        close(who + ": discrimination", discrimination, item["discrimination"])
        point_biserial = pearson(column, [t - x for t, x in zip(totals, column)]) if n else None
        close(who + ": point-biserial", point_biserial, item["point_biserial"])
        upper_key = sum(column[s] for s in upper)
        upper_wrong = max([sum(1 for s in upper if column[s] == 0 and answers[s][i] == c)
                           for c in (1, 2, 3, 4)]) if n >= 2 else 0
        flags = []
        if n >= 10:
            if sum(column) / n < 0.3:
                flags.append("hard")
            if sum(column) / n > 0.9:
                flags.append("easy")
            if (upper_wrong > upper_key and upper_wrong >= 3) or (
                    point_biserial is not None and point_biserial < 0 and
                    discrimination <= -0.2 + 1e-12):
                flags.append("check-key")
            if point_biserial is not None and 0 <= point_biserial < 0.2:
                flags.append("weak")
        expect(who + ": flags", flags, item["flags"])
    expect("flags withheld", n < 10, document["flags_withheld"])
    reason = None if n >= 10 else "%s%d %s finished: questions are flagged from 10 students on" % (
        "only " if n else "", n, "student" if n == 1 else "students")
    expect("why no flags", reason, document["flags_withheld_reason"])
    print("ok: %d questions' counts, discrimination, point-biserial and flags equal those "
          "worked out from the files" % len(document["items"]))


def main():
    if len(sys.argv) != 7:
        fail(__doc__)
    document = read_json(sys.argv[1])
    expect("top-level keys", TOP_KEYS, list(document))
    test = int(sys.argv[6])
    expect("test", test, document["test"])
    check_against_csv(document, read_csv(sys.argv[2]), read_csv(sys.argv[3]),
                      read_csv(sys.argv[4]))
    check_against_disk(document, sys.argv[5], test)


if __name__ == "__main__":
    main()
