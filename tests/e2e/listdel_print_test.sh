# List/Print of test #1 with the printer on a file: finished students, one in
# progress and one whose score file is missing, compared byte for byte.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
expected_run "$T/expected"

start_listdel PRN="$T/printed"
wait_menu
send a
wait_for " List/Print - ENGLISH #1 "
wait_for "<ESC> EXIT :  <F9> PRINT"
expect_eq "left column, slot 1" "ANN                     comp. 75" "$(screen_text 4 5 32)"
expect_eq "right column, slot 17" "DORA                    comp.  1" "$(screen_text 4 43 32)"
send F9
wait_gone "<F9> PRINT"
wait_menu
expect_file_eq "printed run" "$T/printed" "$T/expected"

# A second run appends the same bytes once more: one job per F9.
send a
wait_for "<F9> PRINT"
send F9
wait_gone "<F9> PRINT"
wait_menu
cat "$T/expected" "$T/expected" >"$T/twice"
expect_file_eq "two runs" "$T/printed" "$T/twice"

send Escape
expect_eq "exit status" 157 "$(exit_status)"
