# The medium is taken away at each prompt: the drive's path missing, or a
# disk with no files at all. A prompt that checks the disk's label says it
# is the wrong disk and asks again, and the command goes on once the right
# disk is back; a command that starts without its disk ends through fatal
# with error 7 and the tag of the read that failed, nothing written, and
# says on standard error that no disk, or no MANAGEMENT disk, is there.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

# no_disk: nothing at the drive's path. blank_disk: a disk without files.
no_disk() { rm -f "$T/drive"; }
blank_disk() {
  rm -rf "$T/disks/blank"
  make_disk blank >/dev/null
  drive_to blank
}
TAKE_AWAY=(no_disk blank_disk)

fault_disks 99
install_probe "$TEST1" ae_mn1.exe

# The save: at the test disk request, at the missing score file's retry and
# at the management disk request.
start_program saveload
wait_menu
send a
for away in "${TAKE_AWAY[@]}"; do
  expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
  $away
  send Space
  expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
  send Space
done
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
mv "$TEST1/se_act.dat" "$T/se_act.dat"
drive_to test1
send Space
for away in "${TAKE_AWAY[@]}"; do
  expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
  $away
  send Space
done
expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
mv "$T/se_act.dat" "$TEST1/se_act.dat"
drive_to test1
send Space
for away in "${TAKE_AWAY[@]}"; do
  expect_message "Place MANAGEMENT disk back in drive " 03
  $away
  send Space
  expect_message "NOT a MANAGEMENT disk" 0C
  send Space
done
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
send Space
wait_menu
score_file "$T/x05" "STUDENT 4" 8 05 70
expect_file_eq "saved to slot 5 once the disks were back" "$MGMT/se_act.x05" "$T/x05"
expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"
expect_eq "roster line 5" "$(summary "STUDENT 4" comp. 70)" "$(sed -n 5p "$MGMT/eng1.dat" | tr -d '\r')"
expect_eq "nothing on the blank disk" "" "$(ls -A "$T/disks/blank")"

# The load: at the grid (the student's file cannot be read, the grid comes
# back) and at the test disk request (the request comes back with the name).
send c
for away in "${TAKE_AWAY[@]}"; do
  wait_until grid_cursor_at 4 3
  $away
  send Enter
  expect_message "ERROR reading STUDENT file" 0C
  send Space
  wait_until no_message
done
drive_to management
wait_until grid_cursor_at 4 3
send Enter
for away in "${TAKE_AWAY[@]}"; do
  expect_request "Place ACT ENGLISH TEST #1 disk in drive" "STUDENT 1"
  $away
  send Space
  expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
  send Space
done
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "STUDENT 1"
drive_to test1
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ran" 0 "$(wait_exit)"
expect_file_eq "se_act.dat is slot 1's file" "$TEST1/se_act.dat" "$MGMT/se_act.x01"

# listdel reads its files at F9 and at Enter (the roster afresh, before it
# writes) without looking at a label: the answer key and the roster cannot
# be opened.
fault_disks
listing=$(disk_listing)
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send a
wait_for "<F9> PRINT"
blank_disk
send F9
expect_fatal "can't open file" READ_SCORES "listdel: ae_act.dat is not in the folder $T/drive, which is no MANAGEMENT disk (it has no emang.txt): start listdel in the folder of the MANAGEMENT disk"
drive_to management
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send c
wait_for "<ENTER> to Make SELECTION"
no_disk
send Enter
expect_fatal "can't open file" READ_FILE "listdel: the folder $T/drive is not there, nor eng1.dat in it: put the MANAGEMENT disk in the drive, then start listdel again"
expect_eq "nothing changed" "$listing" "$(disk_listing)"
expect_no_temp

# Each command of both programs started without its disk.
n=0
for program in listdel saveload; do
  for key in a b c d; do
    away=${TAKE_AWAY[n++ % 2]}
    echo "--- $program $key, $away"
    drive_to management
    start_program "$program"
    wait_for "<ESC> EXIT :  <F1> HELP"
    $away
    send "$key"
    [[ $key == a || $key == c ]] && roster=eng1.dat || roster=eng2.dat
    if [[ $away == no_disk ]]; then
      cause="the folder $T/drive is not there, nor $roster in it: put the MANAGEMENT disk in the drive, then start $program again"
    else
      cause="$roster is not in the folder $T/drive, which is no MANAGEMENT disk (it has no emang.txt): start $program in the folder of the MANAGEMENT disk"
    fi
    expect_fatal "can't open file" READ_FILE "$program: $cause"
  done
done
expect_eq "nothing written anywhere" "$listing" "$(disk_listing)"
