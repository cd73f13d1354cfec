# A save started on the disk of Period 3 with another class's MANAGEMENT
# disk put back at its end: window 9 names both classes and nothing is
# written on either disk until the right one is in; a disk that is no
# management disk in between is told as always; two disks whose classes
# share a name are told apart by "ANOTHER". The right disk then completes
# the save into its own roster, and the notice names the class.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
dos_file "$MGMT/class.txt" "Period 3"
OTHER=$(make_disk period5)
cp -a "$MGMT/." "$OTHER/"
dos_file "$OTHER/class.txt" "Period 5"
roster_file "$OTHER/eng1.dat" "$(student 1)"
NAMESAKE=$(make_disk period3b)
cp -a "$MGMT/." "$NAMESAKE/"
score_file "$TEST1/se_act.dat" "BOB SMITH" 8 99 60
drive_to management
before=$(snapshot)
unchanged() {
  expect_eq "$1: no disk written but the test disk's slot" \
    "$(grep -v test1/se_act.dat <<<"$before")" "$(snapshot | grep -v test1/se_act.dat)"
}

PANE_ROWS=26 start_program saveload
wait_menu
wait_until row_is 25 "Drive: management - MANAGEMENT disk of Period 3   Ctrl-F4: next disk"
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to period5
send Space

echo "--- another class's disk: both classes named, nothing written"
# other_class LINE0 LINE1 LINE2: the message from screen row 18 (rows left
# empty where a name stands on the row of its sentence), the prompt below.
other_class() {
  wait_until text_at 18 22 "$1"
  expect_eq "the disk in the drive" "$1" "$(screen_text 18 22 40)"
  expect_eq "its attribute" 0C "$(attr_at 18 22)"
  expect_eq "row 19" "$2" "$(screen_text 19 22 40)"
  expect_eq "row 20" "$3" "$(screen_text 20 22 40)"
  expect_eq "the prompt" "$CONTINUE" "$(screen_text 21 22 ${#CONTINUE})"
}
pad() { printf '%-40s' "$1"; }
other_class "$(pad "This is the MANAGEMENT disk of Period 5")" \
  "$(pad "Put back the disk of Period 3")" "$(pad "")"
expect_eq "the class to put back in cyan" 03 "$(attr_at 19 22)"
wait_until row_is 25 "Drive: period5 - MANAGEMENT disk of Period 5   Ctrl-F4: next disk"
unchanged "another class's disk"

echo "--- Space looks again: no management disk, then a namesake class's"
drive_to test1
send Space
expect_message "NOT a MANAGEMENT disk" 0C
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to period3b
send Space
# "This is ANOTHER MANAGEMENT disk of Period 3" is 43 characters: the name
# goes to the row below, where a whole one fits.
other_class "$(pad "This is ANOTHER MANAGEMENT disk of")" "$(pad "Period 3")" \
  "$(pad "Put back the disk of Period 3")"
unchanged "a namesake class's disk"

echo "--- the disk the save started on completes it"
drive_to management
send Space
wait_menu
wait_until row_is 25 "Saved BOB SMITH to slot 5 of test #1 of Period 3"
echo "ok: the notice names the class"
expect_eq "roster line 5" "$(summary "BOB SMITH" comp. 60)" "$(sed -n 5p "$MGMT/eng1.dat" | tr -d '\r')"
score_file "$T/bob05" "BOB SMITH" 8 05 60
expect_file_eq "slot 5's score file" "$MGMT/se_act.x05" "$T/bob05"
expect_file_eq "the test disk carries slot 5" "$TEST1/se_act.dat" "$T/bob05"
expect_eq "the other classes untouched" "$(grep -e period5/ -e period3b/ <<<"$before")" \
  "$(snapshot | grep -e period5/ -e period3b/)"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
