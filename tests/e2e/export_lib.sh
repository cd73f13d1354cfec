# Helpers of the listdel export tests (--csv, --items, --json, --report): a
# print run of the disk in the drive, an export run without a terminal, its
# errors, and the checks of report_csv.py. Sourced after lib.sh and
# listdel_lib.sh.

# print_run KEY FILE: List/Print of menu entry KEY (a or b) with the printer
# on FILE, then Escape; FILE holds that one run.
print_run() {
  rm -f "$2"
  start_listdel PRN="$2"
  wait_menu
  send "$1"
  wait_for "<F9> PRINT"
  send F9
  wait_gone "<F9> PRINT"
  wait_menu
  send Escape
  expect_eq "print run of entry $1: exit status" 157 "$(exit_status)"
}

# demo_runs: the demo management disk in the drive, and its print runs of
# test #1 and #2 in $T/run1 and $T/run2.
demo_runs() {
  demo_disk management >/dev/null
  drive_to management
  print_run a "$T/run1"
  print_run b "$T/run2"
}

# run_export ARG...: listdel ARG... in the drive, as run_in runs it.
run_export() { run_in "$T/drive" listdel "$@"; }

# export_ok WHAT ARG...: run_export that must end with status 0 and nothing
# on standard error; the CSV stays in $T/out.
export_ok() {
  local what=$1
  shift
  expect_eq "$what: exit status" 0 "$(run_export "$@")"
  expect_eq "$what: standard error" "" "$(cat "$T/err")"
}

# export_fails WHAT STATUS MESSAGE ARG...: run_export that must end with
# STATUS, write nothing to standard output and MESSAGE as the first line of
# standard error, without the fatal error lines.
export_fails() {
  local what=$1 status=$2 message=$3
  shift 3
  expect_eq "$what: exit status" "$status" "$(run_export "$@")"
  expect_eq "$what: standard output" "" "$(cat "$T/out")"
  expect_eq "$what: message" "$message" "$(head -n 1 "$T/err")"
  if grep -q "^ERROR : " "$T/err"; then fail "$what: the fatal lines on standard error"; fi
}

# export_output_errors OPTION: OPTION 1 to a full standard output, then
# on an empty disk in the drive (no roster): each ends with one line on
# standard error.
export_output_errors() {
  (cd "$T/drive" && "$BUILD_DIR/listdel" "$1" 1 >/dev/full 2>"$T/err") &&
    fail "$1: a full standard output counts as done"
  expect_eq "$1: full standard output" "listdel: cannot write to standard output" "$(cat "$T/err")"
  make_disk empty >/dev/null
  drive_to empty
  export_fails "$1: no roster" 1 \
    "listdel: no roster eng1.dat in $T/drive (start listdel in the folder of the MANAGEMENT disk)" \
    "$1" 1
}

# check_results WHAT RUN CSV / check_items WHAT RUN CSV KEYFILE: the export
# against the print run, number by number.
check_results() {
  "$PYTHON" "$E2E_DIR/report_csv.py" results "$2" "$3" || fail "$1: --csv differs from the print run"
}
check_items() {
  "$PYTHON" "$E2E_DIR/report_csv.py" items "$2" "$3" "$4" || fail "$1: --items differs from the print run"
}

# csv_rows CSV: the rows of a CSV file, one per line, fields joined by "|".
csv_rows() {
  "$PYTHON" -c 'import csv, sys
for row in csv.reader(open(sys.argv[1], newline="", encoding="utf-8")): print("|".join(row))' "$1"
}
