# Printing through a real CUPS server: a raw queue whose jobs are captured
# to a file gets exactly the bytes of the run; a stopped or rejecting queue
# is a printer that is not selected.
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

# not_selected: the message of a queue that cannot take the job; Space,
# then Escape at the prompt, back to the menu.
not_selected() {
  print_f9
  wait_for " PRINTER NOT SELECTED"
  expect_eq "$1" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
  send Space
  wait_gone "PRINTER NOT SELECTED"
  wait_for "<F9> PRINT"
  send Escape
  wait_menu
}

start_listdel PRN=cups:ld1 CUPS_SERVER="$CUPS_SERVER"
wait_menu
print_f9
wait_gone "<F9> PRINT"
wait_menu
cups_wait_jobs ld1 || fail "the job did not leave the queue"
wait_until test -s "$CUPS_DIR/printed"
expect_file_eq "bytes through CUPS" "$CUPS_DIR/printed" "$T/expected"

cups_stop_queue ld1
not_selected "stopped queue"
cupsenable ld1
cups_reject_queue ld1
not_selected "rejecting queue"
expect_file_eq "nothing more printed" "$CUPS_DIR/printed" "$T/expected"

send Escape
expect_eq "exit status" 157 "$(exit_status)"
