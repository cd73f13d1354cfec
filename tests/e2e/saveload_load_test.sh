# saveload entries C and D: a stored score file goes to the test disk as
# se_act.dat byte for byte and the test program is started there with the
# argument list {"exec"}; a missing test program is told of, then the menu
# comes back (saveload_not_started_test.sh has the causes).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
roster_file "$MGMT/eng1.dat" "*" "*" "$(student 3)" "*" "$(student 5)"
score_file "$MGMT/se_act.x05" "DEE LOADED" 8 05 60
score_file "$TEST1/se_act.dat" "OLD FILE" 1 99 3
cp "$EXEC_PROBE" "$TEST1/ae_mn1.exe"
management_before=$(cd "$MGMT" && find . -type f | sort | xargs md5sum)

drive_to management
start_program saveload
wait_menu
send c
wait_until text_at 2 2 "$NAMES_HEADER"
expect_eq "window 1 title" " STUDENTS " "$(screen_text 1 34 10)"
expect_eq "slot 3 in the grid" "$(student 3)" "$(screen_text 6 5 32)"
wait_until grid_cursor_at 6 3

# Slot 3 has no score file on the management disk: the message, then the
# grid again; Down goes to slot 5.
send Enter
expect_message "ERROR reading STUDENT file" 0C
send Space
wait_until no_message
wait_until grid_cursor_at 6 3
send Down
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "DEE LOADED"

# The management disk is still in: not test disk #1; the request comes back.
send Space
expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
send Space
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "DEE LOADED"

# The test disk held a test that is not on the roster: its trash keeps it,
# and the load says so before the test program starts.
drive_to test1
send Space
expect_message "The TEST disk held a test NOT SAVED" 0C
expect_eq "whose test" "OLD FILE" "$(screen_text 19 22 8)"
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ended" 0 "$(wait_exit)"
expect_file_eq "se_act.dat is the stored score file" "$TEST1/se_act.dat" "$MGMT/se_act.x05"
printf 'argv[0]=exec\ncwd=%s\npwd=%s\nargc=1\n' "$(cd "$TEST1" && pwd -P)" "$T/drive" >"$T/probe1"
expect_file_eq "ae_mn1.exe started with {exec} on the test disk" "$TEST1/exec_probe.log" "$T/probe1"
expect_eq "management disk unchanged" "$management_before" \
  "$(cd "$MGMT" && find . -type f | sort | xargs md5sum)"

# Test #2, slot 5: se_ac2.x05 goes to se_act.dat on test disk #2. Without
# ae_mn2.exe on it the menu comes back after the message, and the disk
# keeps the new file.
roster_file "$MGMT/eng2.dat" "*" "*" "*" "*" "$(student 5)"
score_file "$MGMT/se_ac2.x05" "GUS SECOND" 4 05 75
drive_to management
start_program saveload
wait_menu
send d
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #2 disk in drive" "GUS SECOND"
drive_to test2
send Space
expect_message "CANNOT START ae_mn2.exe" 0C
send Space
wait_menu
expect_file_eq "se_act.dat on test disk #2" "$TEST2/se_act.dat" "$MGMT/se_ac2.x05"
[[ ! -e "$TEST2/se_ac2.x05" ]] || fail "a test #2 name on the test disk"

# With the stand-in in place, the same load starts ae_mn2.exe.
cp "$EXEC_PROBE" "$TEST2/ae_mn2.exe"
rm "$TEST2/se_act.dat"
drive_to management
send d
wait_until grid_cursor_at 8 3
send Enter
expect_request "Place ACT ENGLISH TEST #2 disk in drive" "GUS SECOND"
drive_to test2
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ended" 0 "$(wait_exit)"
expect_file_eq "se_act.dat on test disk #2 again" "$TEST2/se_act.dat" "$MGMT/se_ac2.x05"
printf 'argv[0]=exec\ncwd=%s\npwd=%s\nargc=1\n' "$(cd "$TEST2" && pwd -P)" "$T/drive" >"$T/probe2"
expect_file_eq "ae_mn2.exe started with {exec}" "$TEST2/exec_probe.log" "$T/probe2"
