# listdel --sheets and --matrix on a class whose answers hold right and
# wrong ones, 0, blanks, 5 to 9 and bytes that are no digit: the page parses
# in a strict HTML5 parser and loads nothing; in chromium's DOM each sheet's
# counts are the print run's and --json's and its grid states every answer
# and key as the files hold them (sheets_page.py); printed on A4 and on
# Letter each sheet is a page of its own with one student's name, none
# ending on a heading; at 800 px every table fits or scrolls in its own box;
# axe-core finds no accessibility violation. Then --matrix read by a CSV parser
# against the files and --json, the anonymous sheets, one slot's sheet, a
# test nobody finished, and the errors.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"
. "$E2E_DIR/browser_lib.sh"

axe_or_skip "the sheets in a browser"
# html5lib is a Debian package: the system's python3 has it where the
# harness's Python (another python3 first on the PATH) may not.
"$PYTHON" -c 'import html5lib' 2>/dev/null || PYTHON=/usr/bin/python3
"$PYTHON" -c 'import html5lib' 2>/dev/null ||
  skip_rest "the sheets' checks" "no html5lib for python3 (python3-html5lib)"
command -v pdftotext >/dev/null || skip_rest "the sheets' print" "no pdftotext (poppler-utils)"

export SOURCE_DATE_EPOCH=1767225600  # 2026-01-01 00:00 UTC

# Test #1: five finished students, in slots 1, 4, 5, 6 and 9; slot 2 in
# progress, slot 7's score file missing, slot 3 and the rest empty. Their
# answers begin with what the key does not hold: a wrong choice, 0, a
# blank, 7, 9, X, a byte B0h and a line feed; slot 6 (the longest name)
# has not one right, the worst case for a page.
make_management
python3 - "$MGMT" "$KEY" <<'EOF'
import sys
disk, key = sys.argv[1], sys.argv[2]
odd = ["w", "0", " ", "7", "9", "X", "\xb0", "\n"]
students = {1: ("ZOE, ANN", 4, 60), 2: ("BEN", 1, 30), 4: ("adams, kim", 8, 40),
            5: ('LEE <&> "AL"', 4, 20), 6: ("WWWWWWWWWWWWWWWWWWWWWW", 8, 0),
            7: ("CARL", 4, 50), 9: ("Mary O'Neil", 4, 70)}
roster = ["*"] * 32
for slot, (name, status, right) in students.items():
    roster[slot - 1] = "%-23s %s %2d" % (name, "comp." if status in (4, 8) else "*****", right)
    answers = ""
    for i in range(75):
        wrong = str(int(key[i]) % 4 + 1)
        pick = odd[(i + slot) % len(odd)]
        if slot == 6:
            answers += wrong if i % 3 else pick.replace("w", " ")
        elif i < len(odd):
            answers += wrong if pick == "w" else pick
        else:
            answers += key[i] if (i * 7 + slot) % 75 < right else wrong
    if slot != 7:
        open("%s/se_act.x%02d" % (disk, slot), "wb").write(
            ("%s\r\n0012\r\n0345\r\n%d\r\n%02d\r\n%s" % (name, status, slot, answers))
            .encode("latin-1"))
open(disk + "/eng1.dat", "wb").write("".join(l + "\r\n" for l in roster).encode("latin-1"))
EOF
print_run a "$T/run1"
export_ok "--json 1" --json 1
mv "$T/out" "$T/doc.json"
order=4,5,9,6,1  # adams, LEE, Mary, WWW..., ZOE: A to Z, either case alike

# sheets_of WHAT ARG...: --sheets with ARG..., the page in $T/sheets.html
# and chromium's DOM of it in $T/dom.html.
sheets_of() {
  local what=$1
  shift
  export_ok "$what" "$@"
  mv "$T/out" "$T/sheets.html"
  browser --dump-dom "file://$T/sheets.html" >"$T/dom.html"
}

sheets_of "--sheets 1" --sheets 1
"$PYTHON" "$E2E_DIR/sheets_page.py" page "$T/sheets.html" "$T/dom.html" "$T/doc.json" \
  "$T/run1" "$MGMT" 1 || fail "the sheets of test #1"
axe_audit "the sheets of test #1" "$T/sheets.html"

# Printed on A4 and on Letter (the paper named in a copy's @page rule, as a
# print dialog would choose it): a page per sheet.
for paper in A4 letter; do
  sed "s/^@page {/@page { size: $paper;/" "$T/sheets.html" >"$T/print.html"
  grep -q "@page { size: $paper;" "$T/print.html" || fail "no @page rule to name the paper in"
  browser --print-to-pdf="$T/sheets.pdf" --no-pdf-header-footer "file://$T/print.html"
  pdftotext -layout "$T/sheets.pdf" "$T/sheets.txt"
  "$PYTHON" "$E2E_DIR/sheets_page.py" pdf "$T/sheets.txt" "$T/doc.json" "$order" ||
    fail "the sheets printed on $paper"
  "$PYTHON" "$E2E_DIR/report_page.py" headings "$T/sheets.txt" "$T/sheets.html" ||
    fail "the sheets printed on $paper"
done
width_check "the sheets of test #1" "$T/sheets.html"

# The item matrix, and the report page's column of each student's wrong
# and unanswered questions, from the same count.
export_ok "--matrix 1" --matrix 1
"$PYTHON" "$E2E_DIR/sheets_page.py" matrix "$T/out" "$T/doc.json" "$MGMT" 1 ||
  fail "the item matrix of test #1"
export_ok "--report 1" --report 1
mv "$T/out" "$T/page.html"
browser --dump-dom "file://$T/page.html" >"$T/dom.html"
"$PYTHON" "$E2E_DIR/report_page.py" page "$T/page.html" "$T/dom.html" "$T/doc.json" "$T/run1" ||
  fail "the report page of the class of the sheets"
grep -qF '<code>listdel --sheets 1 -o sheets1.html</code>' "$T/page.html" ||
  fail "the report page does not say how to print the sheets"
echo "ok: the report page says how to print the sheets"

# Names hidden: slot numbers, in slot order, the same figures.
sheets_of "--sheets 1 --anonymous" --sheets 1 --anonymous
"$PYTHON" "$E2E_DIR/sheets_page.py" page "$T/sheets.html" "$T/dom.html" "$T/doc.json" \
  "$T/run1" "$MGMT" 1 --anonymous || fail "the anonymous sheets"

# One student's sheet: the same sheet as in the page of all, alone.
sheets_of "--sheets 1 --slot 9" --sheets 1 --slot 9
expect_eq "--slot 9: one sheet, of slot 9" 'data-slot="9"' \
  "$(grep -o '<article class="sheet" id="sheet-[0-9]*" data-slot="[0-9]*"' "$T/sheets.html" |
    grep -o 'data-slot="[0-9]*"' | paste -sd' ')"
export_ok "--sheets 1" --sheets 1
expect_eq "--slot 9: its sheet as in the page of all" \
  "$(sed -n '/<article class="sheet" id="sheet-9"/,/<\/article>/p' "$T/out")" \
  "$(sed -n '/<article class="sheet" id="sheet-9"/,/<\/article>/p' "$T/sheets.html")"
export_ok "--slot=9 before --sheets" --slot=9 --sheets=1
expect_file_eq "--slot=9 before --sheets: the same page" "$T/out" "$T/sheets.html"

# A slot with no finished test, and the command line's errors.
export_fails "--slot 2, in progress" 1 \
  "listdel: slot 2 of test #1 has not finished the test yet (in progress): no sheet to make" \
  --sheets 1 --slot 2
export_fails "--slot 3, empty" 1 "listdel: slot 3 of test #1 is empty: no sheet to make" \
  --sheets 1 --slot 3
export_fails "--slot 7, no score file" 1 \
  "listdel: slot 7 of test #1 has no score file on this disk: no sheet to make" --sheets 1 --slot 7
see="; see 'listdel --help'"
for bad in 0 33 x 1x ""; do
  export_fails "--slot '$bad'" 2 "listdel: --slot takes a slot number from 1 to 32, not '$bad'$see" \
    --sheets 1 --slot "$bad"
done
export_fails "--slot without its number" 2 "listdel: --slot needs a slot number$see" --sheets 1 --slot
export_fails "--slot twice" 2 "listdel: --slot given twice$see" --sheets 1 --slot 1 --slot 4
export_fails "--slot alone" 2 "listdel: --slot goes with --sheets$see" --slot 1
export_fails "--slot with --report" 2 "listdel: --slot goes with --sheets$see" --report 1 --slot 1
export_fails "--anonymous with --matrix" 2 "listdel: --anonymous goes with --report, --sheets or --progress$see" \
  --matrix 1 --anonymous
export_fails "--sheets 3" 2 "listdel: --sheets takes test number 1 or 2, not '3'$see" --sheets 3
export_fails "--matrix with --sheets" 2 "listdel: one option with a test number at a time$see" \
  --matrix 1 --sheets 1
SOURCE_DATE_EPOCH=x export_fails "--sheets, SOURCE_DATE_EPOCH=x" 1 \
  "listdel: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970-01-01 00:00 UTC" \
  --sheets 1

# A test nobody finished: the page says so; the matrix is its header alone.
score_file "$MGMT/se_ac2.x02" BEN 1 2 30
roster_file "$MGMT/eng2.dat" 2 "$(summary BEN '*****' 0)"
sheets_of "--sheets 2, nobody finished" --sheets 2
"$PYTHON" -c 'import html5lib, sys; html5lib.HTMLParser(strict=True).parse(open(sys.argv[1], "rb").read())' \
  "$T/sheets.html" || fail "the page of no sheets does not parse strictly"
grep -qF 'Nobody has finished test #2 yet' "$T/dom.html" || fail "the page of no sheets says nothing"
if grep -q '<article' "$T/dom.html"; then fail "a sheet of nobody"; fi
export_ok "--matrix 2, nobody finished" --matrix 2
expect_eq "--matrix 2: the header alone" 1 "$(csv_rows "$T/out" | wc -l)"
echo "ok: a test nobody finished"

export_output_errors --sheets
drive_to management
export_output_errors --matrix
