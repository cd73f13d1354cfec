# The disk-swap key: with the drive a symlink, Ctrl-F4 (or ESC [ 25 ~, F13
# on a VT220, Shift-F3 on the Linux console) puts the next disk beside it in
# the drive, and a 26th row and the terminal's title say which disk is in.
# A whole save and a whole load are done with the key as the only swap; the
# key is no key press, so every prompt still waits for Space and checks the
# disk's label as it always did.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
score_file "$TEST1/se_act.dat" "ANN SWAPPED" 8 99 60
cp "$EXEC_PROBE" "$TEST1/ae_mn1.exe"
drive_to management

HINT="   Ctrl-F4: next disk"
MGMT_LINE="Drive: management - MANAGEMENT disk of management"
TEST1_LINE="Drive: test1 - ENGLISH TEST #1 disk"
TEST2_LINE="Drive: test2 - ENGLISH TEST #2 disk"

# expect_drive LINE: the status line and the pane's title name the disk.
status_is() { [[ "$(screen_row 25)" == "$1" ]]; }
title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }
expect_drive() {
  wait_until status_is "$1$HINT"
  wait_until title_is "$1"
  echo "ok: drive shown: $1"
}
# swap [HEX]: the key, as tmux sends Ctrl-F4, or the bytes given.
swap() {
  if (($# > 0)); then tm send-keys -t "$SESSION" -H "$@"; else send C-F4; fi
}

echo "--- a whole save, 80 x 26"
PANE_ROWS=26 start_program saveload
wait_menu
expect_drive "$MGMT_LINE"
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
swap
expect_drive "$TEST1_LINE"
# The swap is not a key: the request still waits for Space.
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
swap 1b 5b 32 35 7e # ESC [ 25 ~
expect_drive "$TEST2_LINE"
send Space
expect_message "NOT a MANAGEMENT disk" 0C
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
swap # test2 is the last disk: the list wraps to management
expect_drive "$MGMT_LINE"
send Space
wait_menu
score_file "$T/x05" "ANN SWAPPED" 8 05 60
expect_file_eq "score file of slot 5" "$MGMT/se_act.x05" "$T/x05"
expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"
roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "ANN SWAPPED" comp. 60)"
expect_file_eq "roster line 5 is the summary" "$MGMT/eng1.dat" "$T/eng1"
expect_eq "the drive is a symlink again, nothing left beside it" \
  "disks drive" "$(cd "$T" && echo disks drive*)"

echo "--- a second program on the same drive sees the swap"
use_session other
DRIVE=$T/drive
PANE_ROWS=26 start_program saveload
wait_for "MANAGEMENT SYSTEM MENU"
expect_drive "$MGMT_LINE"
use_session e2e
swap
expect_drive "$TEST1_LINE"
use_session other
DRIVE=$T/drive
# Waiting for a key, it still shows what it saw; its next key wait shows the
# disk the other program put in.
expect_eq "the other program's line until its next key" "$MGMT_LINE$HINT" "$(screen_row 25)"
send Down
expect_drive "$TEST1_LINE"
send Escape
expect_eq "second saveload exit status" 157 "$(wait_exit)"
use_session e2e
swap
swap
expect_drive "$MGMT_LINE"

echo "--- a whole load, 80 x 26"
send c
wait_until text_at 2 2 "$NAMES_HEADER"
wait_until grid_cursor_at 4 3
send Down Down Down Down
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "ANN SWAPPED"
swap
expect_drive "$TEST1_LINE"
send Space
wait_for "EXEC PROBE"
expect_file_eq "test disk holds the loaded file" "$TEST1/se_act.dat" "$MGMT/se_act.x05"
grep -qx "cwd=$TEST1" "$TEST1/exec_probe.log" || fail "the test program did not start on test disk #1"
echo "ok: the test program started on test disk #1"
drive_to management

echo "--- a plain folder: the key changes nothing"
DRIVE=$MGMT
PANE_ROWS=26 start_program saveload
wait_menu
# "$MGMT_LINE   (disks are swapped by hand here)", cut to the row's width.
BY_HAND_LINE="$MGMT_LINE   (disks are swapped by hand"
wait_until status_is "$BY_HAND_LINE"
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
swap
send Space
expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
expect_eq "status line unchanged" "$BY_HAND_LINE" "$(screen_row 25)"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
DRIVE=$T/drive

echo "--- 80 x 25: no status line, the title changes, the page as before"
# stream LOG: what the program sent, its title codes taken out.
stream() { python3 -c 'import re,sys; sys.stdout.buffer.write(re.sub(rb"\x1b\]0;[^\x07]*\x07", b"", open(sys.argv[1],"rb").read()))' "$1"; }
logged() {
  printf '#!/bin/sh\nexec python3 %q %q %q\n' "$E2E_DIR/pty_logger.py" "$1" "$BUILD_DIR/saveload" >"$T/logged.sh"
  chmod +x "$T/logged.sh"
  start_program "$T/logged.sh"
}
logged "$T/symlink.log"
wait_menu
wait_until title_is "$MGMT_LINE"
swap
wait_until title_is "$TEST1_LINE"
send Down
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
expect_eq "the drive swapped" "disks/test1" "$(readlink "$T/drive")"
drive_to management
# The same keys on the same disk, the drive a plain folder: the page's bytes
# are the same, the title codes apart.
cp -a "$MGMT" "$T/plain"
DRIVE=$T/plain
logged "$T/plain.log"
wait_menu
send C-F4
send Down
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
DRIVE=$T/drive
expect_eq "no status line or disk name on the page" 0 "$(stream "$T/symlink.log" | grep -c "Drive:" || true)"
cmp -s <(stream "$T/symlink.log") <(stream "$T/plain.log") ||
  fail "the page's bytes depend on the drive or the swap"
echo "ok: the page's bytes are those of a plain folder"
