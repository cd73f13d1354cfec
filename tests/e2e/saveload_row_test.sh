# The row below the page after saveload's commands: a save names the student
# and the slot; a load whose test program cannot start says so in window 9
# (the program, the cause, the test disk still in the drive), then on the
# row once the menu is back. The test disk keeps the new se_act.dat, and
# the exit status is the menu's.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
score_file "$TEST1/se_act.dat" "BOB SMITH" 8 99 60
drive_to management

HINT="   Ctrl-F4: next disk"
MGMT_LINE="Drive: management - MANAGEMENT disk of management$HINT"
TEST1_LINE="Drive: test1 - ENGLISH TEST #1 disk$HINT"
row_shows() { [[ "$(screen_row 25)" == "$1" ]]; }
expect_row() {
  wait_until row_shows "$1"
  echo "ok: row: $1"
}

echo "--- a save names the student and the slot"
PANE_ROWS=26 start_program saveload
wait_menu
expect_row "$MGMT_LINE"
save_through a test1
expect_row "Saved BOB SMITH to slot 5 of test #1 of management"
wait_page saveload 256 "the page above the notice is the text page"
send Down
expect_row "$MGMT_LINE"

echo "--- a load whose test program cannot start"
# load_slot_5: entry C, BOB SMITH (slot 5), test disk #1 put in at the request.
load_slot_5() {
  send c
  wait_until grid_cursor_at 4 3
  send Down Down Down Down
  wait_until grid_cursor_at 8 3
  send Enter
  expect_request "Place ACT ENGLISH TEST #1 disk in drive" "BOB SMITH"
  drive_to test1
  send Space
}
rm -f "$TEST1/se_act.dat"
for case in "missing|NOT FOUND|not found" "unexecutable|NOT EXECUTABLE|not executable" \
  "dos|NOT A PROGRAM FOR THIS SYSTEM|not a program for this system" \
  "interpreter|NOT A PROGRAM FOR THIS SYSTEM|not a program for this system"; do
  IFS='|' read -r kind cause words <<<"$case"
  rm -f "$TEST1/ae_mn1.exe" "$TEST1/se_act.dat"
  case $kind in
    unexecutable) printf '#!/bin/sh\nexit 0\n' >"$TEST1/ae_mn1.exe" ;;  # off a FAT disk: no x bit
    dos) printf 'MZ\x90\x00\x03\x00\x00\x00\x04\x00' >"$TEST1/ae_mn1.exe" && chmod +x "$TEST1/ae_mn1.exe" ;;
    interpreter) printf '#!/no/such/interpreter\n' >"$TEST1/ae_mn1.exe" && chmod +x "$TEST1/ae_mn1.exe" ;;
  esac
  load_slot_5
  expect_message "CANNOT START ae_mn1.exe" 0C
  expect_eq "$kind: the cause" "$cause" "$(screen_text 19 22 ${#cause})"
  expect_eq "$kind: the cause's attribute" 0C "$(attr_at 19 22)"
  still="ACT ENGLISH TEST #1 disk still in drive"
  expect_eq "$kind: the disk" "$still" "$(screen_text 20 22 ${#still})"
  expect_eq "$kind: the disk's attribute" 07 "$(attr_at 20 22)"
  expect_row "$TEST1_LINE"
  expect_file_eq "$kind: the test disk keeps the loaded file" "$TEST1/se_act.dat" "$MGMT/se_act.x05"
  send Space
  wait_menu
  # The row holds what fits its 79 columns; the title holds it all.
  notice="ae_mn1.exe did not start: $words; BOB SMITH of management is on test disk #1"
  expect_row "${notice:0:79}"
  drive_to management
  send Down
  expect_row "$MGMT_LINE"
done
send Escape
expect_eq "exit status after the failed loads" 157 "$(wait_exit)"

echo "--- Escape at the message ends the program as at any message"
PANE_ROWS=26 start_program saveload
wait_menu
load_slot_5
expect_message "CANNOT START ae_mn1.exe" 0C
send Escape
expect_eq "exit status after Escape at the message" 157 "$(wait_exit)"
drive_to management

echo "--- 80 x 25: the title carries the notice"
title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }
start_program saveload
wait_menu
save_through a test1
wait_until title_is "Saved BOB SMITH to slot 5 of test #1 of management"
echo "ok: the title after a save"
send Down
wait_until title_is "Drive: management - MANAGEMENT disk of management"
echo "ok: the title names the disk again"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
