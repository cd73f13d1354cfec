# listdel --csv: the class results as CSV on standard output, a row per
# student and nothing else, and --csv --summary, the class average and the
# counts in one row, compared number by number with the print run of the
# same disk (the printer on a file): the demo disks, a fixture with a test
# in progress and a missing score file, every student in progress, names
# that need quoting; a spreadsheet's reading of them where gnumeric is
# installed; then the errors (a score file that cannot be opened among
# them), and that the export leaves the terminal alone.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/export_lib.sh"
. "$E2E_DIR/fault_lib.sh"

export SOURCE_DATE_EPOCH=1767225600  # 2026-01-01 00:00 UTC

# check_summary WHAT RUN TEST: --csv TEST --summary against the print run.
check_summary() {
  export_ok "$1 --csv $3 --summary" --csv "$3" --summary
  "$PYTHON" "$E2E_DIR/report_csv.py" summary "$2" "$T/out" ||
    fail "$1: --summary differs from the print run"
}

# The demo disk, both tests.
demo_runs
for test in 1 2; do
  check_summary "demo test #$test" "$T/run$test" "$test"
done
cp "$T/out" "$T/summary2"
export_ok "demo --summary --csv 2" --summary --csv 2
expect_file_eq "--summary before --csv" "$T/out" "$T/summary2"
for test in 1 2; do
  export_ok "demo --csv $test" --csv "$test"
  check_results "demo test #$test" "$T/run$test" "$T/out"
done

# A spreadsheet reads every data row as a student, and the summary's one
# row: gnumeric's ssconvert turns each into a workbook and back.
if command -v ssconvert >/dev/null; then
  export_ok "demo --csv 1" --csv 1
  cp "$T/out" "$T/sheet.csv"
  ssconvert "$T/sheet.csv" "$T/sheet.xlsx" >/dev/null 2>&1 && \
    ssconvert "$T/sheet.xlsx" "$T/back.csv" >/dev/null 2>&1 || fail "ssconvert failed"
  expect_eq "the workbook's rows: the header and the students" \
    "$(csv_rows "$T/sheet.csv" | cut -d'|' -f1-3)" "$(csv_rows "$T/back.csv" | cut -d'|' -f1-3)"
  echo "ok: a spreadsheet reads the CSV row for row"
else
  echo "note: no ssconvert (gnumeric), the spreadsheet's reading is not tried"
fi
# --csv=N is the same option.
cp "$T/out" "$T/demo2.csv"
export_ok "demo --csv=2" --csv=2
expect_file_eq "--csv=2 as --csv 2" "$T/out" "$T/demo2.csv"

# The fixture: ANN finished, BEN in progress, CARL without a score file,
# DORA finished in slot 17.
rm -rf "$T/disks/management"
make_management
print_run a "$T/run"
export_ok "fixture --csv 1" --csv 1
check_results "fixture test #1" "$T/run" "$T/out"
expect_eq "the rows: the students alone" 5 "$(csv_rows "$T/out" | wc -l)"
expect_eq "the missing score file's row" "3|CARL|score file missing" \
  "$(csv_rows "$T/out" | sed -n 4p | cut -d'|' -f1-3)"
expect_eq "the in-progress row" "2|BEN|in progress" "$(csv_rows "$T/out" | sed -n 3p | cut -d'|' -f1-3)"
# The class is the folder behind the drive's link, never the link's name.
expect_eq "the last columns: the name, the class, the test, the day" "ANN||management|1|2026-01-01" \
  "$(csv_rows "$T/out" | sed -n 2p | rev | cut -d'|' -f1-5 | rev)"
check_summary "fixture" "$T/run" 1
expect_eq "the summary's row" "management,1,2026-01-01,2,1,1,28,75,38.0,37.0,50.7,80,41,51.3,70,35,50.0" \
  "$(sed -n 2p "$T/out" | cut -d, -f1-17)"

# Test #2 with every student in progress, under names that need care: a
# comma and quotes (quoted fields), a code page 437 letter (UTF-8), and a
# leading "=" that a spreadsheet would take for a formula.
roster_file "$MGMT/eng2.dat" 1 "$(summary 'X' '*****' 0)" 32 "$(summary 'Y' '*****' 0)"
score_file "$MGMT/se_ac2.x01" '=1+2, "QUOTED"' 1 1 10
score_file "$MGMT/se_ac2.x32" "$(printf 'REN\x90E')" 5 32 10
print_run b "$T/run2"
export_ok "all in progress --csv 2" --csv 2
check_results "all in progress, test #2" "$T/run2" "$T/out"
check_summary "all in progress" "$T/run2" 2
export_ok "all in progress --csv 2" --csv 2
expect_eq "quoted name, its quotes doubled" $'1,"\'=1+2, ""QUOTED""",in progress,' \
  "$(sed -n 2p "$T/out" | cut -c1-34)"
expect_eq "its parts, each kept from formulas" $'\'=1+2|"QUOTED"' \
  "$(csv_rows "$T/out" | sed -n 2p | rev | cut -d'|' -f4-5 | rev)"
expect_eq "the name in UTF-8" "32|RENÉE|in progress" "$(csv_rows "$T/out" | sed -n 3p | cut -d'|' -f1-3)"

# A roster without students: the header alone, and a summary of none.
roster_file "$MGMT/eng2.dat"
export_ok "empty roster --csv 2" --csv 2
expect_eq "empty roster: the header alone" 1 "$(csv_rows "$T/out" | wc -l)"
export_ok "empty roster --csv 2 --summary" --csv 2 --summary
expect_eq "empty roster: its summary" "management|2|2026-01-01|0|0|0|32|75|||" \
  "$(csv_rows "$T/out" | sed -n 2p | cut -d'|' -f1-11)"

# Errors: standard error and a status, never the fatal lines.
export_fails "wrong test number" 2 "listdel: --csv takes test number 1 or 2, not '3'; see 'listdel --help'" \
  --csv 3
export_fails "no test number" 2 "listdel: --csv needs a test number, 1 or 2; see 'listdel --help'" --csv
export_fails "test number 0" 2 "listdel: --csv takes test number 1 or 2, not '0'; see 'listdel --help'" \
  --csv=0
mv "$MGMT/ae_act.dat" "$T/key"
export_fails "no answer key" 1 \
  "listdel: no answer key ae_act.dat in $T/drive (start listdel in the folder of the MANAGEMENT disk)" --csv 1
: >"$MGMT/ae_act.dat"
export_fails "empty answer key" 1 \
  "listdel: ae_act.dat on the MANAGEMENT disk is empty: copy it onto the disk from a backup, then start listdel again" --csv 1
mv "$T/key" "$MGMT/ae_act.dat"
empty=$(make_disk empty)
drive_to empty
export_fails "no roster" 1 \
  "listdel: no roster eng1.dat in $T/drive (start listdel in the folder of the MANAGEMENT disk)" --csv 1
drive_to management

# LeakSanitizer cannot run under strace (ptrace); the other checks stay.
untraced_leaks="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A read error in the roster (injected by strace) ends the export with one line.
expect_eq "read error: status" 1 "$(
  cd "$T/drive" && status=0
  env "$untraced_leaks" strace -o /dev/null -P "$MGMT/eng1.dat" -e trace=read -e inject=read:error=EIO \
    "$BUILD_DIR/listdel" --csv 1 </dev/null >"$T/out" 2>"$T/err" || status=$?
  echo "$status"
)"
expect_eq "read error: message" \
  "listdel: eng1.dat on the MANAGEMENT disk cannot be read to its end: the disk reports an I/O error and may be damaged: copy its files to a sound disk, then start listdel again" \
  "$(cat "$T/err")"
expect_eq "read error: no CSV" "" "$(cat "$T/out")"
# A score file that is there and cannot be opened (EACCES, injected by
# strace) is no missing file: every export ends with one line that names it
# and the cause, and writes nothing. The print run passes over it on paper
# in silence, as over a missing one. (strace matches an open by the path the
# program gives, so the exports start in the disk's own folder, and the
# print run's filter names the path through the drive.)
unreadable="listdel: se_act.x02 on the MANAGEMENT disk cannot be read (permission denied): make the file readable, then start listdel again"
for option in --csv --items --json; do
  expect_eq "unreadable score file, $option: status" 1 "$(
    cd "$MGMT" && status=0
    env "$untraced_leaks" strace -o "$T/trace" -P "$MGMT/se_act.x02" -e trace=openat \
      -e inject=openat:error=EACCES "$BUILD_DIR/listdel" "$option" 1 </dev/null >"$T/out" 2>"$T/err" ||
      status=$?
    echo "$status"
  )"
  grep -q INJECTED "$T/trace" || fail "unreadable score file, $option: nothing injected"
  expect_eq "unreadable score file, $option: message" "$unreadable" "$(cat "$T/err")"
  expect_eq "unreadable score file, $option: no output" "" "$(cat "$T/out")"
done
TRACE=(-P "$T/drive/se_act.x02" -e trace=openat -e inject=openat:error=EACCES)
rm -f "$T/traced_run"
start_traced listdel "PRN=$T/traced_run"
wait_menu
print_from_menu
send Escape
expect_eq "print run past an unreadable score file: exit status" 157 "$(wait_exit)"
expect_injected "the print run's open of se_act.x02"
mv "$MGMT/se_act.x02" "$T/x02"
print_run a "$T/run_without"
mv "$T/x02" "$MGMT/se_act.x02"
expect_file_eq "the print run passes over it as over a missing one" "$T/traced_run" "$T/run_without"

(cd "$T/drive" && "$BUILD_DIR/listdel" --csv 1 >/dev/full 2>"$T/err") && fail "a full standard output counts as done"
expect_eq "full standard output" "listdel: cannot write to standard output" "$(cat "$T/err")"

# Started on a terminal (standard input and error the pane), the export
# neither sets up nor queries the terminal: no ioctl on it, no /dev/tty.
cat >"$T/on_terminal.sh" <<SCRIPT
#!/bin/sh
env $(printf %q "$untraced_leaks") strace -f -o $(printf %q "$T/trace") -e trace=ioctl,openat $(printf %q "$BUILD_DIR/listdel") --csv 1 >$(printf %q "$T/pane.csv")
echo "status \$?"
SCRIPT
chmod +x "$T/on_terminal.sh"
start_program "$T/on_terminal.sh"
wait_for "status 0"
check_results "on a terminal" "$T/run" "$T/pane.csv"
if grep -E 'ioctl\([012],|/dev/tty' "$T/trace"; then fail "the export touched the terminal"; fi
echo "ok: the export on a terminal leaves it alone"
