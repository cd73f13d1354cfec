# Two programs on one management disk, in two terminals, each held at its
# prompts while the other works: two saves that both chose the lowest free
# slot, a save that waits while listdel deletes, deletes of students that
# the other program removed or replaced meanwhile, and a save and a delete
# that wait for the lock of the disk. Every student is kept and every roster
# line matches its score file.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"
. "$(dirname "$0")/fault_lib.sh"

make_disks
printf '2                          3\r\nLIST AND DELETE HELP\r\n' >"$MGMT/mang2.hlp"
for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
# Test #1 disks, one student each, none saved before.
new_test_disk() {
  local disk
  disk=$(make_disk "$1")
  : >"$disk/english1.txt"
  score_file "$disk/se_act.dat" "$2" 8 99 "$3"
}
new_test_disk test1fay "FAY FIRST" 50
new_test_disk test1gil "GIL SECOND" 60
new_test_disk test1hal "HAL THIRD" 70
new_test_disk test1jo "JO FIFTH" 30
new_test_disk test1kim "KIM SIXTH" 20
mgmt_files() { (cd "$MGMT" && find . -type f | sort | xargs md5sum); }
line_of() { sed -n "$1p" "$MGMT/eng1.dat" | tr -d '\r'; }
# listdel_deletes SLOT [KEY...]: listdel, started in the current session,
# deletes from test #1 the student that the keys move the grid's cursor to
# from the first one; SLOT is that student's slot in two digits.
listdel_deletes() {
  local slot=$1
  shift
  start_program listdel
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send c
  wait_until grid_cursor_at 4 3
  send "$@" Enter
  wait_until test ! -e "$MGMT/se_act.x$slot"
}

# The first terminal (session e2e) and the second (session two), both on
# the management disk, both starting a save: both choose slot 5.
drive_to management
start_program saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
use_session two
drive_to management
start_program saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03

# FAY is saved from the first terminal into slot 5.
use_session e2e
drive_to test1fay
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
send Space
wait_menu
expect_eq "FAY in slot 5" "$(summary "FAY FIRST" comp. 50)" "$(line_of 5)"

# GIL's save from the second terminal finds slot 5 taken: nothing written.
use_session two
drive_to test1gil
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
before=$(mgmt_files)
send Space
expect_message "ROSTER CHANGED: STUDENT NOT SAVED" 0C
expect_eq "FAY's slot not written over" "$before" "$(mgmt_files)"
send Space
wait_menu
# Saved again, GIL's disk (carrying 05, FAY's slot) gets the lowest free slot.
save_through a test1gil
score_file "$T/gil06" "GIL SECOND" 8 06 60
expect_file_eq "GIL in slot 6" "$MGMT/se_act.x06" "$T/gil06"
expect_file_eq "GIL's disk carries 06" "$T/disks/test1gil/se_act.dat" "$T/gil06"
score_file "$T/fay05" "FAY FIRST" 8 05 50
expect_file_eq "FAY still in slot 5" "$MGMT/se_act.x05" "$T/fay05"
expect_consistent "$MGMT"
send Escape
expect_eq "second terminal's saveload ends" 157 "$(wait_exit)"

# HAL's save (slot 7) waits at the management request while listdel, in
# the second terminal, deletes STUDENT 2; the save does not bring slot 2 back.
use_session e2e
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1hal
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
use_session two
listdel_deletes 02 Down
expect_eq "slot 2 emptied" "*" "$(line_of 2)"
use_session e2e
send Space
wait_menu
roster_file "$T/eng1" "$(student 1)" "*" "$(student 3)" "$(student 4)" \
  "$(summary "FAY FIRST" comp. 50)" "$(summary "GIL SECOND" comp. 60)" \
  "$(summary "HAL THIRD" comp. 70)"
expect_file_eq "HAL in slot 7, slot 2 still empty" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"

# The second terminal's grid (drawn before HAL's save) still shows STUDENT
# 1 in slot 1. Meanwhile the first terminal gives slot 1 to JO: its listdel
# deletes STUDENT 1, and JO is saved into the lowest free slot.
send Escape
expect_eq "first terminal's saveload ends" 157 "$(wait_exit)"
listdel_deletes 01
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "first terminal's listdel ends" 157 "$(wait_exit)"
start_program saveload
wait_menu
save_through a test1jo
expect_eq "JO in slot 1" "$(summary "JO FIFTH" comp. 30)" "$(line_of 1)"

# Now the second terminal deletes slot 1 as its grid shows it: STUDENT 1.
# Slot 1 holds JO by now, so nothing is deleted and the user is told; the
# grid is drawn afresh from the disk, JO and HAL in it.
use_session two
before=$(mgmt_files)
send Enter
expect_message "ROSTER CHANGED: STUDENT NOT DELETED" 0C
expect_eq "JO kept" "$before" "$(mgmt_files)"
send Space
wait_until no_message
wait_for "JO FIFTH"
wait_for "HAL THIRD"
screen_lacks "STUDENT 1" || fail "the grid still shows STUDENT 1"
echo "ok: the grid drawn afresh"

# STUDENT 3, shown in this grid, is deleted from the first terminal's
# listdel; deleting it here too changes nothing more and says so.
use_session e2e
send Escape
expect_eq "first terminal's saveload ends" 157 "$(wait_exit)"
listdel_deletes 03 Down
use_session two
before=$(mgmt_files)
send Down Enter
expect_message "ROSTER CHANGED: STUDENT NOT DELETED" 0C
expect_eq "nothing more deleted" "$before" "$(mgmt_files)"
send Space
wait_until no_message
wait_until screen_lacks "STUDENT 3"
roster_file "$T/eng1" "$(summary "JO FIFTH" comp. 30)" "*" "*" "$(student 4)" \
  "$(summary "FAY FIRST" comp. 50)" "$(summary "GIL SECOND" comp. 60)" \
  "$(summary "HAL THIRD" comp. 70)"
expect_file_eq "the roster after both deletes" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "second terminal's listdel ends" 157 "$(wait_exit)"
use_session e2e
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "first terminal's second listdel ends" 157 "$(wait_exit)"

# The lock: while another holder has it (here the test, standing in for a
# program in the middle of its writes: flock on the disk's folder), KIM's
# save into slot 2 waits for it and says so, with nothing written; the
# holder deletes GIL meanwhile, as listdel would. Once it lets go, the save
# reads the roster afresh and keeps GIL's slot empty.
start_program saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1kim
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
exec {lock_fd}<"$MGMT"
flock -x "$lock_fd"
before=$(mgmt_files)
send Space
# waits_for_lock: window 9 says that another program is writing the disk.
waits_for_lock() {
  wait_until text_at 18 22 "ANOTHER PROGRAM is WRITING this DISK"
  expect_eq "wait attribute" 03 "$(attr_at 18 22)"
  expect_eq "wait prompt" "PLEASE WAIT  :  <ESC> GIVE UP" "$(screen_text 21 22 29)"
}
waits_for_lock
echo "ok: the save waits for the lock"
expect_eq "nothing written while it waits" "$before" "$(mgmt_files)"
printf '%s\r\n' "$(line_of 1)" "*" "*" "$(line_of 4)" "$(line_of 5)" "*" "$(line_of 7)" \
  >"$MGMT/eng1.dat.new"
printf '*\r\n%.0s' {8..32} >>"$MGMT/eng1.dat.new"
mv "$MGMT/eng1.dat.new" "$MGMT/eng1.dat"
rm "$MGMT/se_act.x06"
flock -u "$lock_fd"
exec {lock_fd}>&-
wait_menu
roster_file "$T/eng1" "$(summary "JO FIFTH" comp. 30)" "$(summary "KIM SIXTH" comp. 20)" "*" \
  "$(student 4)" "$(summary "FAY FIRST" comp. 50)" "*" "$(summary "HAL THIRD" comp. 70)"
expect_file_eq "KIM in slot 2, GIL's slot still empty" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"

# Two real programs at the lock: LEE's save (slot 3) is stopped by gdb in
# its first write, holding the lock; listdel's delete of STUDENT 4 in the
# second terminal waits for it and then removes the line from the roster
# as the save left it, LEE included.
new_test_disk test1lee "LEE SEVENTH" 40
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1lee
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
gdb_arm "$(program_pid)" drive_commit 0
send Space
gdb_wait_stop
use_session two
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send c
wait_until grid_cursor_at 4 3
send Down Down Enter
waits_for_lock
echo "ok: the delete waits for the save"
gdb_release
wait_until test ! -e "$MGMT/se_act.x04"
wait_until screen_lacks "STUDENT 4"
use_session e2e
wait_menu
roster_file "$T/eng1" "$(summary "JO FIFTH" comp. 30)" "$(summary "KIM SIXTH" comp. 20)" \
  "$(summary "LEE SEVENTH" comp. 40)" "*" "$(summary "FAY FIRST" comp. 50)" "*" \
  "$(summary "HAL THIRD" comp. 70)"
expect_file_eq "LEE saved, STUDENT 4 deleted" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
use_session two
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "second terminal's last listdel ends" 157 "$(wait_exit)"
