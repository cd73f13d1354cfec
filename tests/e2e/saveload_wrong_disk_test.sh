# saveload: the wrong disk at each prompt of a save, a test disk without a
# score file and its retry, and Escape at the prompts.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
drive_to management
start_program saveload
wait_menu

send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
# The management disk stays in: it is not test disk #1.
send Space
expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
send Space
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
# Test disk #2 is not test disk #1 either.
drive_to test2
send Space
expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
send Space
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03

# Test disk #1 without a score file: Space reads it again, without asking
# for the disk again.
drive_to test1
send Space
expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
score_file "$TEST1/se_act.dat" "EVE RETRY" 8 99 60
send Space
expect_message "Place MANAGEMENT disk back in drive " 03

# The test disk is still in: it is not the management disk.
send Space
expect_message "NOT a MANAGEMENT disk" 0C
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
drive_to management
send Space
wait_menu
score_file "$T/x05" "EVE RETRY" 8 05 60
expect_file_eq "saved after the retries" "$MGMT/se_act.x05" "$T/x05"
expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"

# Escape at the test disk request ends the program with nothing written.
score_file "$TEST1/se_act.dat" "FAY ESCAPE" 8 99 60
before=$(snapshot)
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1
send Escape
expect_eq "exit status after Escape" 157 "$(wait_exit)"
expect_eq "nothing written after Escape" "$before" "$(snapshot)"

# Escape at the management disk request: the test disk already carries
# its slot, the management disk has neither the file nor the roster line.
drive_to management
start_program saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1
send Space
expect_message "Place MANAGEMENT disk back in drive " 03
send Escape
expect_eq "exit status after Escape" 157 "$(wait_exit)"
score_file "$T/x06" "FAY ESCAPE" 8 06 60
expect_file_eq "test disk carries slot 06" "$TEST1/se_act.dat" "$T/x06"
[[ ! -e "$MGMT/se_act.x06" ]] || fail "se_act.x06 written"
roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "EVE RETRY" comp. 60)"
expect_file_eq "roster unchanged" "$MGMT/eng1.dat" "$T/eng1"
