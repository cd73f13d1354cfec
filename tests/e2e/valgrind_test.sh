# Each program under valgrind's memcheck, using every command once on real
# disk folders: no memory error and no definite or indirect leak. Memory
# still reachable at the end (ncurses' and the C library's own tables) is
# not a leak, nor is the few hundred bytes "possibly lost" in the terminfo
# library's cache of the formats it has expanded (a search tree reached
# through inner pointers, the same size whatever the session did).
E2E_TIMEOUT=${E2E_TIMEOUT:-60}  # memcheck runs the programs many times slower
. "$(dirname "$0")/lib.sh"

command -v valgrind >/dev/null || skip_rest "memcheck runs" "valgrind is not installed"

# start_memcheck PROGRAM [ENV=VAL...]: PROGRAM from $BUILD_DIR under memcheck
# in the pane; its report goes to $T/PROGRAM.memcheck. A memory error or a
# lost block makes the exit status 86.
start_memcheck() {
  local program=$1
  shift
  printf '#!/bin/sh\nexec valgrind --tool=memcheck --leak-check=full %s %s %q %q\n' \
    '--show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect' \
    '--error-exitcode=86' "--log-file=$T/$program.memcheck" "$BUILD_DIR/$program" \
    >"$T/memcheck_$program.sh"
  chmod +x "$T/memcheck_$program.sh"
  start_program "$T/memcheck_$program.sh" "$@"
}

# expect_clean PROGRAM: the run ended by Escape and its report holds no
# error and no definite or indirect leak.
expect_clean() {
  local log=$T/$1.memcheck
  expect_eq "$1 exit status under memcheck" 157 "$(wait_exit)"
  grep -q "Memcheck, a memory error detector" "$log" || fail "$1: no memcheck report"
  if ! grep -q "ERROR SUMMARY: 0 errors" "$log" ||
    grep -qE "(definitely|indirectly) lost: [1-9]" "$log"; then
    cat "$log" >&2
    fail "$1: memcheck found errors or leaks"
  fi
  grep -E "ERROR SUMMARY|in use at exit|lost:|still reachable" "$log" |
    sed 's/^==[0-9]*== */  /'
  echo "ok: $1 clean under memcheck"
}

# marker_on ROW: the main menu's marker stands on the entry at that row.
marker_on() { [[ "$(screen_text "$1" 18 1)" == X ]]; }

# marker_row: the row of the entry the marker stands on (none: fails).
marker_row() {
  local row
  for row in 4 6 8 10 12; do
    if marker_on $row; then echo $row && return 0; fi
  done
  return 1
}

# run_e_without_manage: E with no manage.exe on the disk draws the menu
# afresh, the marker back on A (moved off A first to see it happen).
run_e_without_manage() {
  wait_until marker_row
  if marker_on 4; then
    send Down
    wait_until marker_on 6
  fi
  send e
  wait_until marker_on 4
}

# --- listdel --------------------------------------------------------------
. "$E2E_DIR/listdel_lib.sh"

make_management
cp "$SOURCE_DIR/demo/management/mang2.hlp" "$MGMT/"
roster_file "$MGMT/eng2.dat" 1 "$(summary EVE comp. 50)"
score_file "$MGMT/se_ac2.x01" EVE 8 1 50
expected_run "$T/expected"

start_memcheck listdel PRN="$T/printed"
wait_menu

# A and F9: the print run of test #1 into the print file.
send a
wait_for "<F9> PRINT"
send F9
wait_gone "<F9> PRINT"
wait_menu
expect_file_eq "listdel: printed run" "$T/printed" "$T/expected"

# B: test #2's list, and Escape back.
send b
wait_for " List/Print - ENGLISH #2 "
wait_for "<F9> PRINT"
send Escape
wait_gone "<F9> PRINT"
wait_menu

# C: delete ANN from test #1, then Escape back.
send c
wait_for "<ENTER> to Make SELECTION"
send Enter
wait_until screen_lacks "ANN "
send Escape
wait_menu
[[ ! -e "$MGMT/se_act.x01" ]] || fail "listdel: se_act.x01 still there"

# D: delete EVE, test #2's only student: the menu comes back by itself.
send d
wait_for "<ENTER> to Make SELECTION"
send Enter
wait_menu
[[ ! -e "$MGMT/se_ac2.x01" ]] || fail "listdel: se_ac2.x01 still there"

# F1: the help page, closed by Space.
send F1
wait_for "SPACE BAR"
send Space
wait_menu

run_e_without_manage
send Escape
expect_clean listdel

# --- saveload -------------------------------------------------------------
rm -rf "$T/disks"
. "$E2E_DIR/saveload_lib.sh"

make_disks
cp "$SOURCE_DIR/demo/management/mang1.hlp" "$MGMT/"
score_file "$TEST1/se_act.dat" "BOB SMITH" 8 99 60
score_file "$TEST2/se_act.dat" "CY TWO" 1 99 75
drive_to management

start_memcheck saveload
wait_menu

# A and B: each test disk's score file saved into slot 5, the disks put in
# when the prompts ask for them.
save() {
  send "$1"
  expect_message "Place ACT ENGLISH TEST #$2 disk in drive" 03
  drive_to "test$2"
  send Space
  expect_message "Place MANAGEMENT disk back in drive " 03
  drive_to management
  send Space
  wait_menu
}
save a 1
save b 2
[[ -e "$MGMT/se_act.x05" && -e "$MGMT/se_ac2.x05" ]] || fail "saveload: the saves wrote no score file"

# C: slot 1 has no score file (the message), then slot 5 goes to test disk
# #1; without the test program on it a message says so, then the menu.
send c
wait_until grid_cursor_at 4 3
send Enter
expect_message "ERROR reading STUDENT file" 0C
send Space
wait_until no_message
send Down Down Down Down
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "BOB SMITH"
drive_to test1
send Space
expect_message "CANNOT START ae_mn1.exe" 0C
send Space
wait_menu
expect_file_eq "saveload: test disk #1 loaded" "$TEST1/se_act.dat" "$MGMT/se_act.x05"
drive_to management

# D: slot 5 of test #2 to test disk #2.
send d
wait_until grid_cursor_at 4 3
send Down Down Down Down
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #2 disk in drive" "CY TWO"
drive_to test2
send Space
expect_message "CANNOT START ae_mn2.exe" 0C
send Space
wait_menu
expect_file_eq "saveload: test disk #2 loaded" "$TEST2/se_act.dat" "$MGMT/se_ac2.x05"
drive_to management

send F1
wait_for "SPACE BAR"
send Space
wait_menu

run_e_without_manage
send Escape
expect_clean saveload
