# A CUPS server that takes the connection and never answers (a socket server
# on 127.0.0.1 as CUPS_SERVER, tests/e2e/stuck_cups.py): at the printer
# check, "P R I N T I N G" stands while the program waits, and running out
# of time is a printer that is not selected. During a job (the check goes
# through to a real private server, the job's connection then hangs at its
# start or in the middle of the document) the run ends at the time limit
# and the screen tells that the printout is incomplete. The disk never
# changes, and the program goes on as usual. How long each case takes is
# measured in bench/ (printer_bench), not here.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/cups.sh"
. "$E2E_DIR/fault_lib.sh"

CUPS_DIR="$T/cups"
STUCK_PID=""
stop_stuck() {
  if [[ -n "$STUCK_PID" ]]; then
    kill "$STUCK_PID" 2>/dev/null || true
    wait "$STUCK_PID" 2>/dev/null || true
    STUCK_PID=""
  fi
}
trap 'stop_stuck; cups_stop "$CUPS_DIR"; fault_cleanup' EXIT

# stuck_server PLAN...: a fresh stuck_cups.py with that plan (forwarding to
# the private server, when one runs); its address in $STUCK_SERVER.
stuck_server() {
  stop_stuck
  rm -f "$T/stuck.port"
  local upstream=()
  [[ -S "$CUPS_DIR/socket" ]] && upstream=(--upstream "$CUPS_DIR/socket")
  python3 "$E2E_DIR/stuck_cups.py" "$T/stuck.port" "${upstream[@]}" "$@" &
  STUCK_PID=$!
  wait_until test -s "$T/stuck.port"
  STUCK_SERVER=127.0.0.1:$(cat "$T/stuck.port")
}

make_management
listing=$(disk_listing)

# back_to_menu: Escape at the F9 prompt, then the disk is checked.
back_to_menu() {
  wait_for "<F9> PRINT"
  send Escape
  wait_menu
  expect_eq "disk unchanged" "$listing" "$(disk_listing)"
}

# printing_while_waiting: "P R I N T I N G" is on the screen while the
# check waits, before any message of its outcome.
printing_while_waiting() {
  local end=$((SECONDS + E2E_TIMEOUT)) shown
  until shown=$(screen) && grep -qF "P R I N T I N G" <<<"$shown"; do
    ((SECONDS < end)) || fail "P R I N T I N G never shown"
    sleep 0.05
  done
  grep -qF "PRINTER NOT SELECTED" <<<"$shown" && fail "P R I N T I N G came only with the outcome"
  echo "ok: P R I N T I N G while the check waits"
}

echo "--- no answer at the check (the default destination)"
stuck_server hang
start_listdel CUPS_SERVER="$STUCK_SERVER"
wait_menu
send a
wait_for "<F9> PRINT"
send F9
printing_while_waiting
wait_for " PRINTER NOT SELECTED"
expect_eq "not selected at row 19" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
send Space
back_to_menu
send Escape
expect_eq "exit status" 157 "$(exit_status)"

private_cups_or_skip "no answer during a job"
stop_stuck
cups_start "$CUPS_DIR" || fail "cupsd did not start"
cups_add_raw_queue ld1 "$CUPS_DIR/printed" || fail "no queue ld1"
expected_run "$T/expected"

# job_hangs WHAT PLAN...: the check goes through, the job's connection
# follows the rest of the plan; the run ends with the notice, nothing
# reaches the paper, and Space goes back to the menu.
job_hangs() {
  echo "--- no answer $1"
  shift
  stuck_server "$@"
  start_listdel PRN=cups:ld1 CUPS_SERVER="$STUCK_SERVER"
  wait_menu
  send a
  wait_for "<F9> PRINT"
  send F9
  wait_for "P R I N T I N G"
  expect_incomplete_notice
  send Space
  wait_gone "PRINTOUT INCOMPLETE"
  wait_menu
  expect_eq "disk unchanged" "$listing" "$(disk_listing)"
  [[ ! -s "$CUPS_DIR/printed" ]] || fail "a part of the run was printed"
  echo "ok: nothing printed"
  # A job whose document never ended waits on the server without one;
  # the server would cancel it after a quarter of an hour.
  cancel -a ld1 2>/dev/null || true
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
}

job_hangs "at the start of the job" pass hang
# About 400 bytes create the job and 400 more start the document: the
# connection stops passing bytes inside the document's first piece of 8 KB.
job_hangs "in the middle of the document" pass pass:1500

# The same program prints whole once the server answers again.
echo "--- the server answers again"
stuck_server pass
print_test1 PRN=cups:ld1 CUPS_SERVER="$STUCK_SERVER"
cups_wait_jobs ld1 || fail "the job did not leave the queue"
expect_file_eq "the whole run" "$CUPS_DIR/printed" "$T/expected"
send Escape
expect_eq "exit status" 157 "$(exit_status)"
