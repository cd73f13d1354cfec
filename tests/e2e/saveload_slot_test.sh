# saveload never writes over another student: a test disk whose slot another
# student holds by now is saved as a first save, with only the chosen line
# of the roster changed. (Another class's disk put back at the end gets
# nothing: saveload_class_disk_test.)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
# More test disks for test #1, one student each, none saved before.
new_test_disk() {
  local disk
  disk=$(make_disk "$1")
  : >"$disk/english1.txt"
  score_file "$disk/se_act.dat" "$2" "$3" 99 "$4"
}
new_test_disk test1fay "FAY FIRST" 8 50
new_test_disk test1gil "GIL SECOND" 1 10
drive_to management

# FAY's save is broken off at the request for the management disk: her disk
# carries slot 05, which stays empty in the roster.
start_program saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1fay
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
send Escape
expect_eq "Escape at the management request" 157 "$(wait_exit)"
score_file "$T/fay05" "FAY FIRST" 8 05 50
expect_file_eq "FAY's disk carries slot 05" "$T/disks/test1fay/se_act.dat" "$T/fay05"

# GIL takes slot 5, the lowest free one; FAY's disk, saved again, carries
# slot 5 that GIL holds now, so she goes to slot 6 and her disk says so.
drive_to management
start_program saveload
wait_menu
save_through a test1gil
save_through a test1fay
score_file "$T/gil05" "GIL SECOND" 1 05 10
score_file "$T/fay06" "FAY FIRST" 8 06 50
expect_file_eq "GIL in slot 5" "$MGMT/se_act.x05" "$T/gil05"
expect_file_eq "GIL's disk carries 05" "$T/disks/test1gil/se_act.dat" "$T/gil05"
expect_file_eq "FAY in slot 6" "$MGMT/se_act.x06" "$T/fay06"
expect_file_eq "FAY's disk carries 06" "$T/disks/test1fay/se_act.dat" "$T/fay06"
roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "GIL SECOND" '*****' 0)" "$(summary "FAY FIRST" comp. 50)"
expect_file_eq "both in the roster" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
