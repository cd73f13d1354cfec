# saveload entries A and B: a first save into the lowest free slot, a second
# save of the same test disk into the same slot, and a save of test #2.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
score_file "$TEST1/se_act.dat" "BOB SMITH" 8 99 60
drive_to management
start_program saveload
wait_menu

# First save: slots 1 to 4 are used, so the student goes to slot 5.
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
expect_eq "message row" "    Place ACT ENGLISH TEST #1 disk in drive" "$(screen_text 18 18 43)"
drive_to test1
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
send Space
wait_menu

score_file "$T/x05" "BOB SMITH" 8 05 60
expect_file_eq "score file of slot 5" "$MGMT/se_act.x05" "$T/x05"
expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"
roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "BOB SMITH" comp. 60)"
expect_file_eq "roster line 5 is the summary" "$MGMT/eng1.dat" "$T/eng1"
expect_eq "nothing else on the management disk" \
  "ae_ac2.dat ae_act.dat emang.txt eng1.dat eng2.dat mang1.hlp se_act.x05" \
  "$(cd "$MGMT" && echo *)"

# The student goes on with the test (the test program keeps slot 05), and
# slot 2 is emptied meanwhile: the next save still lands in slot 5.
score_file "$TEST1/se_act.dat" "BOB SMITH" 4 05 70
roster_file "$MGMT/eng1.dat" "$(student 1)" "*" "$(student 3)" "$(student 4)" \
  "$(summary "BOB SMITH" comp. 60)"
save_through a test1

score_file "$T/x05" "BOB SMITH" 4 05 70
expect_file_eq "second save replaces slot 5" "$MGMT/se_act.x05" "$T/x05"
expect_file_eq "test disk unchanged in content" "$TEST1/se_act.dat" "$T/x05"
roster_file "$T/eng1" "$(student 1)" "*" "$(student 3)" "$(student 4)" \
  "$(summary "BOB SMITH" comp. 70)"
expect_file_eq "roster line 5 again, slot 2 still empty" "$MGMT/eng1.dat" "$T/eng1"

# Test #2: its own roster, prefix and label, but the test disk's file is
# still se_act.dat; a test in progress shows ***** and 0.
score_file "$TEST2/se_act.dat" "CY TWO" 1 99 75
cp "$MGMT/eng1.dat" "$T/eng1.before"
save_through b test2

score_file "$T/y05" "CY TWO" 1 05 75
expect_file_eq "test #2 score file of slot 5" "$MGMT/se_ac2.x05" "$T/y05"
expect_file_eq "test disk #2 carries slot 05" "$TEST2/se_act.dat" "$T/y05"
roster_file "$T/eng2" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "CY TWO" "*****" 0)"
expect_file_eq "test #2 roster line 5" "$MGMT/eng2.dat" "$T/eng2"
expect_file_eq "test #1 roster untouched" "$MGMT/eng1.dat" "$T/eng1.before"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
