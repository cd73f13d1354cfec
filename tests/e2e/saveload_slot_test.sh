# saveload never writes over another student: a test disk whose slot another
# student holds by now is saved as a first save, and the roster written is
# the one on the disk put back, with only the chosen line changed; when that
# line holds another student there, nothing is written and the user is told.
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

# Another class's management disk (it carries emang.txt too) put back at the
# last request. Its slot 7, the one chosen, holds a student of its own:
# nothing is written there, the user is told, and the menu comes back.
OTHER=$(make_disk other)
: >"$OTHER/emang.txt"
cp "$MGMT/ae_act.dat" "$OTHER/ae_act.dat"
other_lines=()
for k in 1 2 3 4 5 6 7; do
  other_lines+=("$(summary "OTHER $k" comp. 40)")
  score_file "$OTHER/se_act.x0$k" "OTHER $k" 8 "0$k" 40
done
roster_file "$OTHER/eng1.dat" "${other_lines[@]}"
new_test_disk test1hal "HAL THIRD" 4 75
drive_to management
before_other=$(cd "$OTHER" && find . -type f | sort | xargs md5sum)
before_mgmt=$(cd "$MGMT" && find . -type f | sort | xargs md5sum)
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1hal
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to other
send Space
expect_message "ROSTER CHANGED: STUDENT NOT SAVED" 0C
expect_eq "what to do" "SAVE the TEST disk AGAIN" "$(screen_text 19 22 24)"
expect_eq "its attribute" 07 "$(attr_at 19 22)"
expect_eq "the other class's disk untouched" "$before_other" \
  "$(cd "$OTHER" && find . -type f | sort | xargs md5sum)"
send Space
wait_menu
expect_eq "our disk untouched" "$before_mgmt" "$(cd "$MGMT" && find . -type f | sort | xargs md5sum)"
score_file "$T/hal07" "HAL THIRD" 4 07 75
expect_file_eq "HAL's disk carries 07" "$T/disks/test1hal/se_act.dat" "$T/hal07"

# The save again, with our disk put back: slot 7 is still empty here and
# HAL's disk carries it, so it is filled.
drive_to management
save_through a test1hal
expect_file_eq "HAL in slot 7" "$MGMT/se_act.x07" "$T/hal07"
expect_eq "roster line 7" "$(summary "HAL THIRD" comp. 75)" "$(sed -n 7p "$MGMT/eng1.dat" | tr -d '\r')"
expect_consistent "$MGMT"

# When the other class's slot 8 is empty, the student goes into it, and
# nothing else of that roster changes: it is not replaced by ours.
new_test_disk test1ida "IDA FOURTH" 8 20
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1ida
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to other
send Space
wait_menu
other_lines+=("$(summary "IDA FOURTH" comp. 20)")
roster_file "$T/other1" "${other_lines[@]}"
expect_file_eq "the other class keeps its roster, IDA in slot 8" "$OTHER/eng1.dat" "$T/other1"
score_file "$T/ida08" "IDA FOURTH" 8 08 20
expect_file_eq "IDA's score file there" "$OTHER/se_act.x08" "$T/ida08"
expect_consistent "$OTHER"
expect_consistent "$MGMT"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
