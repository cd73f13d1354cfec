# Printing through a real CUPS server: a raw queue whose jobs are captured
# to a file gets exactly the bytes of the run, and the row below the page
# names the queue and the job; a stopped or rejecting queue, a queue that
# is not there, no default destination and no scheduler are printers that
# are not selected, and the row says which.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/cups.sh"

command -v cupsd >/dev/null || skip_rest "printing through CUPS" "cupsd is not installed"
CUPS_DIR="$T/cups"
trap 'cups_stop "$CUPS_DIR"; e2e_cleanup' EXIT
cups_start "$CUPS_DIR" || fail "cupsd did not start"
cups_add_raw_queue ld1 "$CUPS_DIR/printed" || fail "no queue ld1"

make_management
expected_run "$T/expected"

# print_f9: List/Print of test #1 and F9.
print_f9() {
  send a
  wait_for "<F9> PRINT"
  send F9
}

row_shows() { [[ "$(screen_row 25)" == "$1" ]]; }
DRIVE_LINE="Drive: management - MANAGEMENT disk of management   Ctrl-F4: next disk"

# not_selected WHAT CAUSE: the message of a queue that cannot take the job,
# and its cause and what to do on the row below the page (as far as its 79
# columns take it) and in the title; Space, then Escape at the prompt, back
# to the menu.
not_selected() {
  print_f9
  wait_for " PRINTER NOT SELECTED"
  expect_eq "$1" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
  expect_notice "Printer not selected: $2"
  send Space
  wait_gone "PRINTER NOT SELECTED"
  wait_for "<F9> PRINT"
  wait_until row_shows "$DRIVE_LINE"
  send Escape
  wait_menu
}

PANE_ROWS=26 start_listdel PRN=cups:ld1 CUPS_SERVER="$CUPS_SERVER"
wait_menu
print_f9
wait_gone "<F9> PRINT"
wait_menu
cups_wait_jobs ld1 || fail "the job did not leave the queue"
wait_until test -s "$CUPS_DIR/printed"
expect_file_eq "bytes through CUPS" "$CUPS_DIR/printed" "$T/expected"
job=$(lpstat -W completed -o ld1 | awk '{print $1}' | sed -n 's/^ld1-//p' | sort -n | tail -1)
expect_notice "Printed 2 reports, 1 in progress, of test #1 to CUPS queue ld1, job $job; not printed: CARL (score file missing)"

cups_stop_queue ld1
file="set PRN=/path/to/file"
not_selected "stopped queue" "CUPS queue ld1 is stopped: start it (cupsenable ld1), or $file"
cupsenable ld1
cups_reject_queue ld1
not_selected "rejecting queue" \
  "CUPS queue ld1 does not accept jobs: let it accept jobs (cupsaccept ld1), or $file"
expect_file_eq "nothing more printed" "$CUPS_DIR/printed" "$T/expected"
send Escape
expect_eq "exit status" 157 "$(exit_status)"

# The server has no default destination; then no server at all.
for case in "cups:nosuch|$CUPS_SERVER|no queue|CUPS has no queue nosuch: name a queue that lpstat -e lists in PRN=cups:QUEUE, or $file" \
  "cups|$CUPS_SERVER|no default destination|CUPS has no default destination: set PRN=cups:QUEUE or PRN=/path/to/file" \
  "cups:ld1|$T/no-socket|no scheduler|no CUPS scheduler at $T/no-socket: start the CUPS scheduler, or $file"; do
  IFS='|' read -r prn server what cause <<<"$case"
  PANE_ROWS=26 start_listdel PRN="$prn" CUPS_SERVER="$server"
  wait_menu
  not_selected "$what" "$cause"
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
done
