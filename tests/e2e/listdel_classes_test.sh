# Several classes in one export: three class disks of 8, 10 and 14 students
# who finished test #1, named after the options, against one disk holding
# all 32 (classes_check.py builds them): the pooled statistics of --json
# equal the one disk's, each class's row and each question's percent in each
# class as worked out in the check, the questions built to be hard
# everywhere and hard in one class so marked; the CSV exports with each
# row's class; the report page parsed strictly, compared with --json and
# audited for accessibility; the sheets and the progress of three classes;
# and the folders that are no class to put together.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"
. "$E2E_DIR/browser_lib.sh"

"$PYTHON" "$E2E_DIR/classes_check.py" build "$T/disks" || fail "the class disks"
drive_to all
export SOURCE_DATE_EPOCH=1767225600 # 2026-01-01

# The folders are named from the folder listdel is started in: the drive.
classes=(../period1 ../period3 ../period5)
export_ok "--json of one disk of all" --json 1
mv "$T/out" "$T/all.json"
export_ok "--json of three classes" --json 1 "${classes[@]}"
mv "$T/out" "$T/pooled.json"
"$PYTHON" "$E2E_DIR/classes_check.py" json "$T/pooled.json" "$T/all.json" ||
  fail "--json of three classes"

export_ok "--csv" --csv 1 "${classes[@]}"
mv "$T/out" "$T/results.csv"
export_ok "--csv --summary" --csv 1 --summary "${classes[@]}"
mv "$T/out" "$T/summary.csv"
export_ok "--items" --items 1 "${classes[@]}"
mv "$T/out" "$T/items.csv"
export_ok "--matrix" --matrix 1 "${classes[@]}"
mv "$T/out" "$T/matrix.csv"
"$PYTHON" "$E2E_DIR/classes_check.py" csv "$T/results.csv" "$T/summary.csv" "$T/items.csv" \
  "$T/matrix.csv" "$T/pooled.json" || fail "the CSV exports of three classes"

# An absolute folder, after -o, is one as well; the same disk twice is not.
export_ok "--json, folders absolute and after -o" --json 1 -o - "$T/disks/period1" \
  ../period3 "$T/disks/period5"
cmp -s "$T/out" "$T/pooled.json" || fail "absolute folders: not the same document"

# A relative -o file lands in the folder listdel was started in, never in
# the last class read.
for option in "--csv 1" "--progress --csv"; do
  read -ra words <<<"$option"
  export_ok "$option, -o relative" "${words[@]}" "${classes[@]}" -o out.csv
  [[ -s $T/disks/all/out.csv && ! -e $T/disks/period5/out.csv ]] ||
    fail "$option: -o out.csv not in the folder listdel was started in"
  rm -f "$T/disks/all/out.csv"
done

# Each sheet names its own class; a slot is one class's.
export_ok "--sheets" --sheets 1 "${classes[@]}" -o "$T/sheets.html"
expect_eq "a sheet per student" 32 "$(grep -c '<article class="sheet"' "$T/sheets.html")"
expect_eq "the sheets of each class, in the order named" "8 Period 1|10 Period 3|14 Period 5" \
  "$(grep -o 'Class <strong class="folder"><bdi>[^<]*' "$T/sheets.html" | sed 1d |
    sed 's/.*<bdi>//' | uniq -c | sed 's/^ *//' | paste -sd'|')"
export_fails "--sheets --slot of three classes" 2 \
  "listdel: --slot names the student of one class: name one folder with it; see 'listdel --help'" \
  --sheets 1 --slot 3 "${classes[@]}"

# Test #2 holds nobody: the progress of three classes compares nobody.
export_ok "--progress --json" --progress --json "${classes[@]}"
expect_eq "the progress: nobody to compare, each left out with their class" "0 32 Period 5" \
  "$(python3 -c 'import json, sys; d = json.load(open(sys.argv[1]))
print(d["class"]["matched"], len(d["unmatched"]), d["unmatched"][-1]["class"])' "$T/out")"
export_ok "--progress" --progress "${classes[@]}" -o "$T/progress.html"
expect_eq "the progress page: each student left out with their class" 32 \
  "$(grep -c '<tr class="unmatched".*<td class="class"><bdi>Period [135]</bdi>' "$T/progress.html")"

# What is no class to put together: one line naming it, status 1, nothing written.
mkdir -p "$T/disks/plain"
cp -a "$T/disks/period3" "$T/disks/rekeyed"
printf 'ACT ENGLISH KEY\r\n%s%s' "2${KEY:1}" "$CATEGORIES" >"$T/disks/rekeyed/ae_act.dat"
export_fails "a folder that is no management disk" 1 \
  "listdel: ../plain is no MANAGEMENT disk (it has no emang.txt)" --json 1 ../period1 ../plain
export_fails "no such folder" 1 "listdel: ../period9 is no folder" --report 1 ../period9 -o -
export_fails "a class named twice" 1 \
  "listdel: $T/disks/period1 is named twice: each class counts once" \
  --csv 1 ../period1 "$T/disks/period1"
export_fails "another answer key" 1 \
  "listdel: the answer key of test #1 in $T/drive/../rekeyed is not the one in $T/drive/../period1: classes go together only on the same key" \
  --items 1 ../period1 ../rekeyed
export_fails "a word after no export" 2 "listdel: unknown argument 'period1'; see 'listdel --help'" \
  --trash 1 period1

page_checks_or_skip "the report page of three classes"
export_ok "--report" --report 1 "${classes[@]}" -o "$T/page.html"
"$PYTHON" "$E2E_DIR/classes_check.py" page "$T/page.html" "$T/pooled.json" ||
  fail "the report page of three classes"
# A slot is one class's: the page's hint for the sheets names no --slot.
grep -qF -- '-o sheets1.html</code> followed by the folders of this page.' "$T/page.html" ||
  fail "the report page of three classes: the hint for the sheets"
axe_audit "the report page of three classes" "$T/page.html"
width_check "the report page of three classes" "$T/page.html"
