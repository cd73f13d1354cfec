# Odd names and links on the disks: a student whose name begins with '*',
# data files that are symlinks to files off the disk, and folders and names
# with direction controls. The roster, the exports (--csv, --json,
# --report) and the row below the page show each as it must be: the '*'
# student in a used slot, no byte of a linked file, no direction control;
# every page parses in html5lib's strict parser.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"
. "$E2E_DIR/export_lib.sh"

PYTHON=python3
python3 -c 'import html5lib' 2>/dev/null || PYTHON=/usr/bin/python3
"$PYTHON" -c 'import html5lib' 2>/dev/null ||
  skip_rest "the pages' checks" "no html5lib for python3 (python3-html5lib)"
export SOURCE_DATE_EPOCH=1767225600

# strict_page WHAT: the page in $T/out parses in html5lib's strict parser.
strict_page() {
  "$PYTHON" -c 'import html5lib, sys; html5lib.HTMLParser(strict=True).parse(open(sys.argv[1], "rb").read())' \
    "$T/out" || fail "$1: the page does not parse strictly"
  echo "ok: $1: the page parses strictly"
}
# json_student SLOT FIELD: a field of a student of --json's output in $T/out.
json_student() {
  python3 -c 'import json, sys
print(next(s[sys.argv[3]] for s in json.load(open(sys.argv[1]))["students"] if s["slot"] == int(sys.argv[2])))' \
    "$T/out" "$1" "$2"
}
line_of() { sed -n "$2p" "$1" | tr -d '\r'; }
HINT="   Ctrl-F4: next disk"

echo "--- a name beginning with *"
fault_disks 99
score_file "$TEST1/se_act.dat" "*STAR, SAM" 8 99 60
PANE_ROWS=26 start_program saveload
wait_menu
save_through a test1
notice="Saved *STAR, SAM to slot 5 of test #1 of management, listed as +STAR, SAM: a first * marks an empty slot"
expect_eq "the title tells how the roster lists the name" "$notice" \
  "$(tm display -p -t "$SESSION" '#{pane_title}')"
expect_eq "the row too, cut to fit" "${notice:0:79}" "$(screen_row 25)"
expect_eq "roster line 5" "$(summary "+STAR, SAM" comp. 60)" "$(line_of "$MGMT/eng1.dat" 5)"
score_file "$T/star05" "*STAR, SAM" 8 05 60
expect_file_eq "the score file keeps the name as it came" "$MGMT/se_act.x05" "$T/star05"
cp "$TEST1/se_act.dat" "$T/star_disk"
score_file "$TEST1/se_act.dat" "NEW STUDENT" 8 99 30
save_through a test1
expect_file_eq "the next new student does not take slot 5" "$MGMT/se_act.x05" "$T/star05"
expect_eq "the next new student in slot 6" "$(summary "NEW STUDENT" comp. 30)" \
  "$(line_of "$MGMT/eng1.dat" 6)"
cp "$T/star_disk" "$TEST1/se_act.dat"
save_through a test1
expect_file_eq "saved again, the * student comes back to slot 5" "$MGMT/se_act.x05" "$T/star05"
expect_eq "and nowhere else" "" "$(ls "$MGMT" | grep -x 'se_act.x0[7-9]' || true)"
send Escape
expect_eq "saveload ends" 157 "$(wait_exit)"
export_ok "--csv 1" --csv 1
grep -q '^5,"\*STAR, SAM",finished,60,15,' "$T/out" ||
  fail "--csv: slot 5 is not *STAR, SAM, finished: $(grep '^5,' "$T/out")"
echo "ok: --csv lists *STAR, SAM in slot 5"
export_ok "--json 1" --json 1
expect_eq "--json: the name" "*STAR, SAM" "$(json_student 5 name)"
export_ok "--report 1" --report 1
grep -qF '<td class="name"><bdi>*STAR, SAM</bdi></td>' "$T/out" || fail "--report: no *STAR, SAM"
strict_page "*STAR, SAM"

echo "--- data files that are links off the disk"
rm -rf "${T:?}"/disks/*
fault_disks 99
mkdir -p "$T/outside"
score_file "$T/outside/score" "SECRET, SUE" 8 01 75
roster_file "$T/outside/roster" "SECRET, SUE             comp. 75"
rm "$MGMT/se_act.x01" && ln -s "$T/outside/score" "$MGMT/se_act.x01"
rm "$MGMT/eng2.dat" && ln -s "$T/outside/roster" "$MGMT/eng2.dat"
outside=$(cd "$T/outside" && md5sum score roster)
# no_secret WHAT: nothing of the linked files in the output.
no_secret() {
  if grep -q SECRET "$T/out"; then fail "$1: the linked file's student is in the output"; fi
}
export_ok "--csv 1 with a linked score file" --csv 1
grep -q '^1,STUDENT 1,score file missing,' "$T/out" || fail "--csv: slot 1 is not missing"
no_secret "--csv 1"
export_ok "--json 1 with a linked score file" --json 1
expect_eq "--json: slot 1" "score file missing" "$(json_student 1 state)"
no_secret "--json 1"
export_ok "--report 1 with a linked score file" --report 1
strict_page "a linked score file"
no_secret "--report 1"
export_fails "--csv 2 with a linked roster" 1 \
  "listdel: no roster eng2.dat in $T/drive (start listdel in the folder of the MANAGEMENT disk)" \
  --csv 2
# The load of slot 1 finds no score file; the save of a test disk whose
# score file is a link finds none either, until a real one is there.
start_program saveload
load_first_student
expect_message "ERROR reading STUDENT file" 0C
send Space
wait_until no_message
send Escape
wait_menu
rm "$TEST1/se_act.dat" && ln -s "$T/outside/score" "$TEST1/se_act.dat"
save_to_test_disk
expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
rm "$TEST1/se_act.dat" && score_file "$TEST1/se_act.dat" "STUDENT 4" 8 99 70
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
send Space
wait_menu
expect_eq "STUDENT 4 saved to slot 5" "$(summary "STUDENT 4" comp. 70)" "$(line_of "$MGMT/eng1.dat" 5)"
send Escape
expect_eq "saveload ends" 157 "$(wait_exit)"
expect_eq "the files the links lead to untouched" "$outside" "$(cd "$T/outside" && md5sum score roster)"

echo "--- direction controls in folders and names"
# folder | as shown (U+202E, U+2067, U+2069, U+202A written as UTF-8 bytes)
FOLDERS=($'Room \xe2\x80\xae7|Room 7' $'Lab \xe2\x81\xa7B\xe2\x81\xa9 \xe2\x80\xaa2|Lab B 2')
for entry in "${FOLDERS[@]}"; do
  IFS='|' read -r folder shown <<<"$entry"
  rm -rf "${T:?}"/disks/*
  make_disks
  printf '2                          3\r\nLIST AND DELETE HELP\r\n' >"$MGMT/mang2.hlp"
  # A name whose bytes are U+202E in UTF-8: on the disk they are three
  # letters of code page 437, and so they show.
  score_file "$MGMT/se_act.x01" $'ANN \xe2\x80\xae LEE' 8 01 40
  mv "$MGMT" "$T/disks/$folder"
  drive_to "$folder"
  # Started in the folder itself, the page names it (through the drive's
  # link it names the link).
  (cd "$T/disks/$folder" && env -u TERM "$BUILD_DIR/listdel" --report 1 </dev/null >"$T/out") ||
    fail "--report 1 in [$shown]"
  strict_page "folder [$shown]"
  grep -qF "<strong class=\"folder\"><bdi>$shown</bdi></strong>" "$T/out" ||
    fail "folder [$shown]: the heading does not name the folder without its controls"
  grep -qF "<title>ACT ENGLISH TEST #1 SCORES · $shown · 2026-01-01</title>" "$T/out" ||
    fail "folder [$shown]: the title"
  grep -qF $'<td class="name"><bdi>ANN \xce\x93\xc3\x87\xc2\xab LEE</bdi></td>' "$T/out" ||
    fail "folder [$shown]: the name's code page 437 letters"
  if LC_ALL=C grep -qP '\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]' "$T/out"; then
    fail "folder [$shown]: a direction control on the page"
  fi
  echo "ok: [$shown]: no direction control on the page"
  PANE_ROWS=26 start_program listdel
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  wait_until row_is 25 "Drive: $shown - MANAGEMENT disk of $shown$HINT"
  expect_eq "[$shown]: the title" "Drive: $shown - MANAGEMENT disk of $shown" \
    "$(tm display -p -t "$SESSION" '#{pane_title}')"
  send Escape
  expect_eq "listdel ends" 157 "$(wait_exit)"
done
