# Printer devices that fail: one that stops taking bytes (a pseudo-terminal
# that nobody reads, tests/e2e/unread_pty.py, standing in for a hung USB
# printer) ends the run at the time limit; one that refuses every byte
# (/dev/full) ends it at once; both are told on the screen after the run.
# A device that is not there is a printer that is not selected, and no file
# is made in its place. The disk never changes.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/fault_lib.sh"

PTY_PID=""
trap '[[ -z "$PTY_PID" ]] || kill "$PTY_PID" 2>/dev/null; fault_cleanup' EXIT

make_management
listing=$(disk_listing)

# lost_run PRN: a print run to PRN, which the printer check lets through;
# the notice tells that the printout is incomplete, Space goes back to the
# menu, and the program ends as usual.
lost_run() {
  start_listdel PRN="$1"
  wait_menu
  send a
  wait_for "<F9> PRINT"
  send F9
  expect_incomplete_notice
  send Space
  wait_gone "PRINTOUT INCOMPLETE"
  wait_menu
  expect_eq "disk unchanged" "$listing" "$(disk_listing)"
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
}

echo "--- a device that takes no more bytes"
rm -f "$T/pty"
python3 "$E2E_DIR/unread_pty.py" "$T/pty" &
PTY_PID=$!
wait_until test -s "$T/pty"
lost_run "$(cat "$T/pty")"
kill "$PTY_PID"
PTY_PID=""

echo "--- a device that refuses every byte"
lost_run /dev/full

echo "--- a device that is not there"
missing=/dev/no-such-printer-$$
start_listdel PRN="$missing"
wait_menu
send a
wait_for "<F9> PRINT"
send F9
wait_for " PRINTER NOT SELECTED"
expect_eq "not selected at row 19" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
send Space
wait_for "<F9> PRINT"
send Escape
wait_menu
[[ ! -e "$missing" ]] || { rm -f "$missing"; fail "a file was made at $missing"; }
echo "ok: nothing made at $missing"
expect_eq "disk unchanged" "$listing" "$(disk_listing)"
send Escape
expect_eq "exit status" 157 "$(exit_status)"
