# listdel --report in a real browser: Debian's chromium, headless with the
# network off, on the demo disks and on a class of 32. The page parses in a
# strict HTML5 parser and loads nothing; chromium's DOM of it has a bar per
# histogram bin and per question and a row per used slot, the students
# lowest percent first and before the questions, and its figures are those
# of --json and of the print run (report_page.py); its screenshot is no
# blank picture; its PDF on A4 and on Letter takes at most 5 pages, none
# ending on a heading, and holds every name and the class average; at 800
# px every table fits or scrolls in its own box; axe-core finds no
# accessibility violation on either page. Then names as typed, the
# anonymous page, a test nobody finished, the date, and the errors.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"
. "$E2E_DIR/browser_lib.sh"

page_checks_or_skip "the report"

export SOURCE_DATE_EPOCH=1767225600  # 2026-01-01 00:00 UTC

# report_of WHAT TEST [--anonymous]: --report, --json and the DOM of the
# page in $T/page.html, $T/doc.json and $T/dom.html.
report_of() {
  local what=$1 test=$2
  shift 2
  export_ok "$what --json $test" --json "$test"
  mv "$T/out" "$T/doc.json"
  export_ok "$what --report $test $*" --report "$test" "$@"
  mv "$T/out" "$T/page.html"
  browser --dump-dom "file://$T/page.html" >"$T/dom.html"
}

# check_report WHAT TEST RUN [--anonymous]: the page against --json and the print run RUN.
check_report() {
  local what=$1 test=$2 run=$3
  shift 3
  report_of "$what" "$test" "$@"
  "$PYTHON" "$E2E_DIR/report_page.py" page "$T/page.html" "$T/dom.html" "$T/doc.json" "$run" "$@" ||
    fail "$what: the page of test #$test"
}

# check_pictures WHAT: the screenshot of $T/page.html, its print on A4 and
# on Letter (the paper named in a copy's @page rule, as a print dialog
# would choose it), and its tables in a window 800 px wide; the Letter
# print's text stays in $T/page.txt.
check_pictures() {
  browser --screenshot="$T/page.png" --window-size=1280,3600 --hide-scrollbars "file://$T/page.html"
  "$PYTHON" "$E2E_DIR/report_page.py" png "$T/page.png" || fail "$1: the screenshot"
  local paper pages
  for paper in A4 letter; do
    sed "s/^@page {/@page { size: $paper;/" "$T/page.html" >"$T/print.html"
    grep -q "@page { size: $paper;" "$T/print.html" || fail "no @page rule to name the paper in"
    browser --print-to-pdf="$T/page.pdf" --no-pdf-header-footer "file://$T/print.html"
    pages=$(pdfinfo "$T/page.pdf" | sed -n 's/^Pages: *//p')
    ((pages >= 1 && pages <= 5)) || fail "$1: $pages pages on $paper, not 1 to 5"
    echo "ok: $1: $pages pages on $paper"
    pdftotext -layout "$T/page.pdf" "$T/page.txt"
    "$PYTHON" "$E2E_DIR/report_page.py" pdf "$T/page.txt" "$T/doc.json" "$T/page.html" ||
      fail "$1: the PDF on $paper"
  done
  width_check "$1" "$T/page.html"
}

demo_runs
check_report "demo" 1 "$T/run1"
check_pictures "demo test #1"
axe_audit "the demo page of test #1" "$T/page.html"
# The class is the folder the drive's link leads to, never the link's name.
expect_eq "demo: the heading's title, class and date" \
  "ACT ENGLISH TEST #1 SCORES|management|2026-01-01" \
  "$(grep -o '<h1>[^<]*</h1>\|class="folder"><bdi>[^<]*<\|<time datetime="[^"]*"' "$T/page.html" |
    sed 's/<h1>\(.*\)<\/h1>/\1/; s/class="folder"><bdi>\(.*\)</\1/; s/<time datetime="\(.*\)"/\1/' |
    paste -sd'|')"
check_report "demo" 2 "$T/run2"
grep -qF '<h1>ACT ENGLISH TEST # 2 SCORES</h1>' "$T/page.html" || fail "test #2: its printed title"

# A class of 32 in test #1: slot 7 in progress, slot 20's score file
# missing, the others finished with abilities from 20 % to 95 %; the names
# hold what HTML escapes and a code page 437 letter.
make_management
python3 - "$MGMT" "$KEY" <<'EOF'
import sys
disk, key = sys.argv[1], sys.argv[2]
names = ['LEE <&> "AL"', "O'NEIL & SONS", "\u00e9LISE <b>BOLD</b>"] + \
    ["STUDENT, NUMBER %02d" % slot for slot in range(4, 33)]
seed, roster = 12345, []
for slot, name in enumerate(names, 1):
    answers = ""
    for i in range(75):
        seed = (seed * 1103515245 + 12345) % 2**32
        draw = (seed >> 16) % 100
        right = draw < 20 + 75 * slot // 32
        answers += key[i] if right else str((int(key[i]) + draw % 3) % 4 + 1)
    status = 1 if slot == 7 else 4
    roster.append("%-23s %s %2d" % (name[:23], "comp." if status == 4 else "*****", 50))
    if slot != 20:
        open("%s/se_act.x%02d" % (disk, slot), "wb").write(
            ("%s\r\n0012\r\n0345\r\n%d\r\n%02d\r\n%s" % (name, status, slot, answers)).encode("cp437"))
open(disk + "/eng1.dat", "wb").write("".join(line + "\r\n" for line in roster).encode("cp437"))
EOF
print_run a "$T/run32"
check_report "32 students" 1 "$T/run32"
check_pictures "32 students"
axe_audit "the page of 32 students" "$T/page.html"
expect_eq "32 students: a row per used slot" 32 "$(grep -c '<tr class="student"' "$T/page.html")"

# Names as typed: escaped in the page's bytes, as typed in the DOM and the PDF.
grep -qF '<td class="name"><bdi>LEE &lt;&amp;&gt; &quot;AL&quot;</bdi></td>' "$T/page.html" ||
  fail "the name with <, & and \" is not escaped"
grep -qF "<td class=\"name\"><bdi>O&#39;NEIL &amp; SONS</bdi></td>" "$T/page.html" || fail "the apostrophe"
if grep -q '<b>' "$T/page.html"; then fail "a name's markup reached the page"; fi
expect_eq "names in the DOM" $'LEE <&> "AL"|O\'NEIL & SONS|\u00e9LISE <b>BOLD</b>' \
  "$("$PYTHON" -c 'import sys, html5lib
root = html5lib.parse(open(sys.argv[1], encoding="utf-8").read(), "etree", namespaceHTMLElements=False)
names = {tr.get("data-slot"): "".join(td.itertext()) for tr in root.iter("tr")
         for td in tr if td.get("class") == "name"}
print("|".join(names[slot] for slot in "123"))' \
    "$T/dom.html")"
grep -qF 'LEE <&> "AL"' "$T/page.txt" || fail "the PDF does not show the name as typed"

# The anonymous page: slot numbers, no names, the same figures.
check_report "32 students, anonymous" 1 "$T/run32" --anonymous
if grep -qF 'NUMBER' "$T/page.html"; then fail "a name on the anonymous page"; fi
expect_eq "anonymous: a row per used slot" 32 "$(grep -c '<tr class="student"' "$T/page.html")"
export_ok "--anonymous before --report" --anonymous --report 1
expect_file_eq "--anonymous before --report: the same page" "$T/out" "$T/page.html"

# A test nobody finished: test #2 with a test in progress and a missing score file.
score_file "$MGMT/se_ac2.x02" BEN 1 2 30
roster_file "$MGMT/eng2.dat" 2 "$(summary BEN '*****' 0)" 5 "$(summary CARL comp. 60)"
report_of "nobody finished" 2
"$PYTHON" "$E2E_DIR/report_page.py" empty "$T/page.html" "$T/dom.html" "$T/doc.json" ||
  fail "the page of a test nobody finished"

# The folder's name, escaped; run in a plain folder of that name.
mkdir "$T/Room <7> & \"B\""
cp "$MGMT"/* "$T/Room <7> & \"B\"/"
(cd "$T/Room <7> & \"B\"" && "$BUILD_DIR/listdel" --report 1 >"$T/out" 2>"$T/err") ||
  fail "--report in a folder with markup in its name"
grep -qF '<strong class="folder"><bdi>Room &lt;7&gt; &amp; &quot;B&quot;</bdi></strong>' "$T/out" ||
  fail "the folder's name is not escaped"
"$PYTHON" -c 'import html5lib, sys; html5lib.HTMLParser(strict=True).parse(open(sys.argv[1], "rb").read())' \
  "$T/out" || fail "the page of that folder does not parse strictly"
echo "ok: the folder's name escaped"

# The date: SOURCE_DATE_EPOCH's UTC day, today without it; a bad value is an error.
drive_to management
for epoch in 0:1970-01-01 951782400:2000-02-29 253402300799:9999-12-31; do
  SOURCE_DATE_EPOCH=${epoch%%:*} export_ok "SOURCE_DATE_EPOCH=${epoch%%:*}" --report 1
  grep -qF "<time datetime=\"${epoch#*:}\">" "$T/out" || fail "SOURCE_DATE_EPOCH=${epoch%%:*}: not ${epoch#*:}"
done
for unset in "" -; do
  today=$(date +%F)
  if [[ $unset == - ]]; then
    (cd "$T/drive" && env -u SOURCE_DATE_EPOCH "$BUILD_DIR/listdel" --report 1 >"$T/out") ||
      fail "--report without SOURCE_DATE_EPOCH"
  else
    SOURCE_DATE_EPOCH= export_ok "SOURCE_DATE_EPOCH empty" --report 1
  fi
  grep -qF "<time datetime=\"$today\">" "$T/out" || [[ $(date +%F) != "$today" ]] ||
    fail "SOURCE_DATE_EPOCH '$unset': not today's date"
done
echo "ok: the date"
for bad in abc 12x -1 +5 " 5" 253402300800 99999999999999999999999; do
  SOURCE_DATE_EPOCH=$bad export_fails "SOURCE_DATE_EPOCH='$bad'" 1 \
    "listdel: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970-01-01 00:00 UTC" \
    --report 1
done

# Errors, as the CSV exports give them.
see="; see 'listdel --help'"
export_fails "--anonymous alone" 2 "listdel: --anonymous goes with --report, --sheets or --progress$see" --anonymous
export_fails "--anonymous with --csv" 2 "listdel: --anonymous goes with --report, --sheets or --progress$see" \
  --csv 1 --anonymous
export_fails "--anonymous with a value" 2 "listdel: --anonymous takes no value$see" \
  --report 1 --anonymous=1
export_fails "--report 3" 2 "listdel: --report takes test number 1 or 2, not '3'$see" --report 3
export_fails "--report with --json" 2 "listdel: one option with a test number at a time$see" \
  --report 1 --json 1
export_output_errors --report
