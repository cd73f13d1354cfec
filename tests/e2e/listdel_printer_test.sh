# The printer check at F9: a printer that cannot be opened shows its message
# and prints nothing; once ready, F9 prints the run exactly once. Escape at
# the F9 prompt prints nothing.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
expected_run "$T/expected"
out="$T/spool/printed"  # its folder does not exist yet: the printer is not ready

start_listdel PRN="$out"
wait_menu

# Escape at the prompt: back to the menu, nothing printed.
send a
wait_for "<F9> PRINT"
send Escape
wait_menu
[[ ! -e "$out" ]] || fail "printed after Escape"
echo "ok: Escape at the F9 prompt prints nothing"

send a
wait_for "<F9> PRINT"
send F9
wait_for " PRINTER NOT SELECTED"
wait_for "<Space Bar to Continue>"
expect_eq "message at row 19" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
expect_eq "message in red" "04" "$(attr_at 19 21)"
[[ ! -e "$out" ]] || fail "printed while not ready"

mkdir "$T/spool"
send Space
wait_gone "PRINTER NOT SELECTED"
wait_gone "P R I N T I N G"
wait_for "<F9> PRINT"
expect_eq "grid back" "ANN                     comp. 75" "$(screen_text 4 5 32)"
send F9
wait_gone "<F9> PRINT"
wait_menu
expect_file_eq "the run, once" "$out" "$T/expected"

send Escape
expect_eq "exit status" 157 "$(exit_status)"
