# Ctrl-U takes deletes back: Enter pressed twice in the Delete grid deletes
# two students, and Ctrl-U twice puts both back, the roster file and the
# score files byte for byte as they were, the trash empty again. The row
# below the page says what each key did; at the menu the key does the same
# until the next command begins.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/fault_lib.sh"

make_management
keep_copies management/eng1.dat management/se_act.x01 management/se_act.x02
row_shows() { [[ "$(screen_row 25)" == "$1" ]]; }
expect_row() {
  wait_until row_shows "$1"
  echo "ok: row: $1"
}
# page_has TEXT: TEXT stands on the 80 x 25 page (the row below it aside).
page_has() { screen | head -n 25 | grep -qF -- "$1"; }
page_lacks() { ! page_has "$1"; }
trash_list() { (cd "$MGMT" && "$BUILD_DIR/listdel" --trash); }

PANE_ROWS=26 start_listdel
wait_menu
send c
wait_for "<ENTER> to Make SELECTION"

echo "--- a double tap of Enter deletes ANN and then BEN"
send Enter Enter
wait_until page_lacks "BEN "
page_lacks "ANN " || fail "ANN is still in the grid"
expect_row "Deleted BEN from slot 2 of test #1 of management - Ctrl-U: undo"
[[ ! -e $MGMT/se_act.x01 && ! -e $MGMT/se_act.x02 ]] || fail "a score file is still there"
expect_eq "both in the trash, newest first" "2 1" "$(trash_list | cut -f1 | xargs)"

echo "--- Ctrl-U twice: BEN, then ANN, back in their slots"
send C-u
wait_until page_has "BEN "
expect_row "Put back BEN in slot 2 of test #1 of management - Ctrl-U: undo the one before"
send C-u
wait_until page_has "ANN "
expect_row "Put back ANN in slot 1 of test #1 of management"
expect_kept management/eng1.dat management/se_act.x01 management/se_act.x02
expect_eq "the trash is empty again" "" "$(trash_list)"
send C-u
expect_row "Nothing to undo"
send Space
expect_row "Drive: management - MANAGEMENT disk of management   Ctrl-F4: next disk"

echo "--- at the menu, until the next command"
send Enter
wait_until page_lacks "ANN "
send Escape
wait_menu
send C-u
expect_row "Put back ANN in slot 1 of test #1 of management"
expect_kept management/eng1.dat management/se_act.x01
send c
wait_for "<ENTER> to Make SELECTION"
send Enter Escape
wait_menu
send a
wait_for "<F9> PRINT"
send Escape
wait_menu
send C-u
expect_row "Nothing to undo"
expect_eq "ANN kept for --restore" "1	1	1	ANN	comp.	75" "$(trash_list | cut -f1-6)"
send Escape
expect_eq "exit status" 157 "$(exit_status)"
