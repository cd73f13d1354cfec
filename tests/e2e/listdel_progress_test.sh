# listdel --progress: both tests on one management disk, with names that
# match only once their case and blanks are made even, a student on one test
# only, one not finished on test #2, two of one name on test #1, one at 100 %
# on test #1 and one who declined (progress_check.py). --progress --json
# holds the figures worked out in the test; --csv the JSON's rows; the page
# the JSON's figures in a strict parse of it and in chromium's DOM; its
# screenshot is no blank picture, its PDF holds every matched name and no
# page of it ends on a heading, at 800 px every table fits or scrolls in its
# own box, and axe-core finds no accessibility violation. Then the anonymous page, nobody
# to compare, and the command line's errors.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"
. "$E2E_DIR/browser_lib.sh"

page_checks_or_skip "the progress page"

export SOURCE_DATE_EPOCH=1767225600  # 2026-01-01 00:00 UTC
check() { "$PYTHON" "$E2E_DIR/progress_check.py" "$@"; }

# progress_of WHAT [--anonymous]: --progress --json, --csv and the page in
# $T/doc.json, $T/progress.csv and $T/page.html, chromium's DOM of the page
# in $T/dom.html.
progress_of() {
  local what=$1
  shift
  export_ok "$what: --progress --json" --progress --json
  mv "$T/out" "$T/doc.json"
  export_ok "$what: --progress --csv" --progress --csv
  mv "$T/out" "$T/progress.csv"
  export_ok "$what: --progress $*" --progress "$@"
  mv "$T/out" "$T/page.html"
  browser --dump-dom "file://$T/page.html" >"$T/dom.html"
}

make_management
check fixture "$MGMT"
progress_of "the class"
check json "$T/doc.json" || fail "--progress --json: not the figures worked out"
check csv "$T/progress.csv" "$T/doc.json" || fail "--progress --csv differs from --progress --json"
check page "$T/page.html" "$T/dom.html" "$T/doc.json" || fail "the page differs from the JSON"
expect_eq "the heading's class (the folder behind the link) and date" "management|2026-01-01" \
  "$(grep -o 'class="folder"><bdi>[^<]*<\|<time datetime="[^"]*"' "$T/page.html" |
    sed 's/class="folder"><bdi>\(.*\)</\1/; s/<time datetime="\(.*\)"/\1/' | paste -sd'|')"
grep -qF '<bdi>O&#39;NEIL &lt;&amp;&gt; PAT</bdi>' "$T/page.html" || fail "a name is not escaped"

browser --screenshot="$T/page.png" --window-size=1280,2400 --hide-scrollbars "file://$T/page.html"
check png "$T/page.png" || fail "the screenshot"
browser --print-to-pdf="$T/page.pdf" --no-pdf-header-footer "file://$T/page.html"
pdftotext -layout "$T/page.pdf" "$T/page.txt"
check pdf "$T/page.txt" "$T/doc.json" || fail "the PDF"
"$PYTHON" "$E2E_DIR/report_page.py" headings "$T/page.txt" "$T/page.html" || fail "the PDF"
width_check "the progress page" "$T/page.html"
grep -qF "Each student's figures, in the chart's order" "$T/page.txt" ||
  fail "the folded table of the chart does not print open"
axe_audit "the progress page" "$T/page.html"

# Slot numbers in place of the names, before or after --progress alike.
export_ok "--progress --anonymous" --progress --anonymous
mv "$T/out" "$T/page.html"
browser --dump-dom "file://$T/page.html" >"$T/dom.html"
check page "$T/page.html" "$T/dom.html" "$T/doc.json" --anonymous || fail "the anonymous page"
export_ok "--anonymous --progress" --anonymous --progress
expect_file_eq "--anonymous before --progress: the same page" "$T/out" "$T/page.html"

# Nobody to compare: nobody of one name on both tests, then test #2 empty.
# Each exits 0.
nobody() {
  local why=$1
  progress_of "$why"
  check empty "$T/page.html" "$T/dom.html" "$T/progress.csv" "$why" || fail "$why: the page or the CSV"
  expect_eq "$why: nobody in the JSON" "0 []" "$("$PYTHON" -c 'import json, sys
d = json.load(open(sys.argv[1])); print(d["class"]["matched"], d["students"])' "$T/doc.json")"
}
roster_file "$MGMT/eng2.dat" 1 "$(summary "SOMEONE, ELSE" comp. 30)"
score_file "$MGMT/se_ac2.x01" "SOMEONE, ELSE" 4 1 30
nobody "No student is on both tests with both finished"
roster_file "$MGMT/eng2.dat"
nobody "Test #2 has no student on this disk yet"

# The command line, and the errors of a run.
see="; see 'listdel --help'"
export_fails "--progress with a value" 2 "listdel: --progress takes no value$see" --progress=1
export_fails "--csv with a value after --progress" 2 "listdel: --csv takes no value$see" \
  --progress --csv=1
export_fails "--progress with --report" 2 "listdel: --progress and --report do not go together$see" \
  --progress --report 1
export_fails "--csv before --progress" 2 "listdel: --csv and --progress do not go together$see" \
  --csv 1 --progress
export_fails "two forms at once" 2 "listdel: --csv and --json do not go together$see" \
  --progress --csv --json
export_fails "--anonymous with --csv" 2 "listdel: --csv and --anonymous do not go together$see" \
  --progress --csv --anonymous
export_fails "--anonymous alone" 2 "listdel: --anonymous goes with --report, --sheets or --progress$see" \
  --anonymous
(cd "$T/drive" && "$BUILD_DIR/listdel" --progress --csv >/dev/full 2>"$T/err") &&
  fail "--progress --csv: a full standard output counts as done"
expect_eq "full standard output" "listdel: cannot write to standard output" "$(cat "$T/err")"
rm "$MGMT/eng2.dat"
export_fails "no roster of test #2" 1 \
  "listdel: no roster eng2.dat in $T/drive (start listdel in the folder of the MANAGEMENT disk)" \
  --progress --json
