# saveload: a full roster and a test disk never saved before give
# "DATABASE FULL" and nothing is written on either disk; so does a disk that
# carries a slot another student holds now. A disk that carries a slot is
# saved there even when the roster is full, when the slot holds its student.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
lines=()
for ((k = 1; k <= 32; k++)); do lines+=("$(student "$k")"); done
roster_file "$MGMT/eng1.dat" "${lines[@]}"
score_file "$TEST1/se_act.dat" "ANN LEE" 8 99 60

# expect_full WHAT: a save of test disk #1 from the menu gives DATABASE FULL
# and writes nothing on any disk.
expect_full() {
  local before
  before=$(snapshot)
  drive_to management
  send a
  expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
  drive_to test1
  send Space
  expect_message "DATABASE FULL" 0C
  send Space
  wait_menu
  expect_eq "$1: nothing written on any disk" "$before" "$(snapshot)"
}

drive_to management
start_program saveload
wait_menu
expect_full "a disk never saved"

# A disk saved before to slot 7, whose student has been deleted since and
# slot 7 given to STUDENT 7: a first save, and the roster is full.
score_file "$TEST1/se_act.dat" "ANN LEE" 8 07 60
expect_full "another student's slot"

# A disk saved before to slot 7, which still holds its student, goes back to
# slot 7 of the full roster.
lines[6]=$(summary "ANN LEE" '*****' 0)
roster_file "$MGMT/eng1.dat" "${lines[@]}"
drive_to management
save_through a test1
lines[6]=$(summary "ANN LEE" comp. 60)
roster_file "$T/eng1" "${lines[@]}"
expect_file_eq "slot 7 of a full roster" "$MGMT/eng1.dat" "$T/eng1"
expect_file_eq "score file of slot 7" "$MGMT/se_act.x07" "$TEST1/se_act.dat"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
