# A delete whose score file the disk fails to remove (an I/O error at the
# unlink, injected by strace) is a delete that did not happen: window 9 and
# the row below the page say which file and why, the student stays in the
# grid, and the roster and the score file stay as they were. The same
# delete once the disk removes the file goes through.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

command -v strace >/dev/null || skip_rest "the failed removal" "strace is not installed"

fault_disks
keep_copies management/eng1.dat management/se_act.x02
TRACE=(-P se_act.x02 -e inject=unlinkat:error=EIO:when=1)
PANE_ROWS=26 start_traced listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send c
wait_until grid_cursor_at 4 3
send Down Enter
wait_until text_at 18 22 "CANNOT REMOVE se_act.x02"
expect_eq "the file, in light red" 0C "$(attr_at 18 22)"
expect_eq "the cause" "INPUT/OUTPUT ERROR" "$(screen_text 19 22 18)"
expect_eq "the cause, in light red" 0C "$(attr_at 19 22)"
expect_eq "what it means" "STUDENT NOT DELETED" "$(screen_text 20 22 19)"
expect_eq "the prompt" "$CONTINUE" "$(screen_text 21 22 ${#CONTINUE})"
expect_injected "the removal of se_act.x02"
expect_kept management/eng1.dat management/se_act.x02
expect_consistent "$MGMT"
send Space
wait_until no_message
screen_has "$(student 2)" || fail "STUDENT 2 is gone from the grid"
notice="se_act.x02 cannot be removed: input/output error; STUDENT 2 is not deleted from slot 2 of test #1 of management"
expect_eq "the title tells why" "$notice" "$(tm display -p -t "$SESSION" '#{pane_title}')"
expect_eq "the row too, cut to fit" "${notice:0:79}" "$(screen_row 25)"

# Once the disk removes it, the same delete goes through.
wait_until grid_cursor_at 4 3
send Down Enter
wait_until test ! -e "$MGMT/se_act.x02"
wait_until row_is 25 "Deleted STUDENT 2 from slot 2 of test #1 of management - Ctrl-U: undo"
expect_eq "roster line 2 emptied" "*" "$(sed -n 2p "$MGMT/eng1.dat" | tr -d '\r')"
expect_consistent "$MGMT"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
