# saveload load: a roster without students, a student without a management
# score file, Escape in the grid and at the request, a student in slot 32,
# and a full roster whose right column shows every score whole at 80 x 25.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
roster_file "$MGMT/eng1.dat"
cp "$EXEC_PROBE" "$TEST1/ae_mn1.exe"
drive_to management
start_program saveload
wait_menu

# No used slot: the message and back to the menu, no grid.
send c
expect_message "NO STUDENTS on FILE" 0C
screen_lacks "NAMES" || fail "the grid was drawn"
send Space
wait_menu

# The only student has no score file: the message, the grid again, and
# Escape in the grid returns to the menu.
roster_file "$MGMT/eng1.dat" "*" "*" "*" "*" "$(student 5)"
send c
wait_until grid_cursor_at 8 3
send Enter
expect_message "ERROR reading STUDENT file" 0C
send Space
wait_until no_message
wait_until grid_cursor_at 8 3
send Escape
wait_menu
[[ ! -e "$TEST1/se_act.dat" ]] || fail "se_act.dat written"

# Slot 32 alone: the cursor starts in the right column, and Enter reads se_act.x32.
lines=()
for ((k = 1; k <= 31; k++)); do lines+=("*"); done
lines+=("$(student 32)")
roster_file "$MGMT/eng1.dat" "${lines[@]}"
score_file "$MGMT/se_act.x32" "HAL THIRTYTWO" 1 32 10
send c
wait_until grid_cursor_at 19 44
# Its line is one column longer than the window has there: it gives up a
# blank of its name field, and the number shows whole.
expect_eq "slot 32 in the right column, whole" "$(student 32 | sed 's/  comp/ comp/')" \
  "$(screen_text 19 46 31)"
expect_eq "frame after it" "│" "$(screen_text 19 77 1)"
send Enter
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "HAL THIRTYTWO"

# Escape at the request ends the program with nothing written.
drive_to test1
before=$(snapshot)
send Escape
expect_eq "exit status after Escape" 157 "$(wait_exit)"
expect_eq "nothing written" "$before" "$(snapshot)"

# Started again, the same load goes through to the test program.
drive_to management
start_program saveload
wait_menu
send c
wait_until grid_cursor_at 19 44
send Enter
expect_request "Place ACT ENGLISH TEST #1 disk in drive" "HAL THIRTYTWO"
drive_to test1
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ended" 0 "$(wait_exit)"
expect_file_eq "se_act.dat is se_act.x32" "$TEST1/se_act.dat" "$MGMT/se_act.x32"

# A full roster of the lines a save writes, at 80 x 25: in the right
# column, 31 columns from 46, each line gives up a blank of its name field
# and its number shows whole; the left column stands as it always has.
lines=()
for ((k = 1; k <= 32; k++)); do lines+=("$(summary "QUINN, RILEY $k" comp. $((15 + k)))"); done
roster_file "$MGMT/eng1.dat" "${lines[@]}"
drive_to management
start_program saveload
wait_menu
send c
wait_until grid_cursor_at 4 3
for ((k = 17; k <= 32; k++)); do
  row=$((k - 13))
  expect_eq "slot $k: whole" "$(summary "QUINN, RILEY $k" comp. $((15 + k)) | sed 's/  comp/ comp/')" \
    "$(screen_text "$row" 46 31)"
  expect_eq "slot $((k - 16)): as ever" "$(summary "QUINN, RILEY $((k - 16))" comp. $((k - 1)))" \
    "$(screen_text "$row" 5 32)"
done
expect_eq "slot 32 ends with comp. 47" "comp. 47" "$(screen_text 19 69 8)"
send Escape
wait_menu
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
