# A restore while another program saves: listdel --restore waits for the
# disk's lock that the save holds (held inside its write by strace), says
# so, and once the save is done reads the roster again: the student it puts
# back goes to the first slot free by then, and both students are kept,
# each line with its score file.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/race_lib.sh"

rm -rf "${T:?}"/disks/*
fault_disks 99
test_disk test1 "NEW STUDENT" 99 70

# STUDENT 2 deleted, in the trash; slot 2 given to another student since.
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send c
wait_until grid_cursor_at 4 3
send Down Enter
wait_until test ! -e "$MGMT/se_act.x02"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "listdel ends" 157 "$(wait_exit)"
roster_file "$MGMT/eng1.dat" "$(student 1)" "$(summary OTHER comp. 40)" "$(student 3)" "$(student 4)"
score_file "$MGMT/se_act.x02" OTHER 8 02 40
expect_consistent "$MGMT" >/dev/null

# The save of NEW STUDENT chooses slot 5, the first free one, and is held
# at the sync of its score file (the test disk's rewrite syncs twice first).
# held_in_write PID: stopped by the injected SIGSTOP (strace stops its
# tracee at every call it looks at, too), its temporary file written.
held_in_write() {
  stopped "$1" && grep -qF -- "--- stopped by SIGSTOP ---" "$RUN/strace.log" &&
    ls -A "$MGMT" | grep -q '\.tmp$'
}
start_slowed saveload -e inject=fsync:signal=STOP:when=3
wait_menu
to_management_request test1
send Space
saver=$(slowed_pid)
wait_until held_in_write "$saver"
roster_before=$(md5sum <"$MGMT/eng1.dat")

(cd "$MGMT" && "$BUILD_DIR/listdel" --restore 1 >"$T/out" 2>"$T/err"; echo $? >"$T/status") &
wait_until grep -qF "listdel: another program is writing the MANAGEMENT disk: waiting for it" "$T/err"
echo "ok: the restore waits for the save and says so"
expect_eq "nothing restored meanwhile" "$roster_before" "$(md5sum <"$MGMT/eng1.dat")"
[[ ! -e $MGMT/se_act.x05 && ! -e $MGMT/se_act.x06 ]] || fail "a score file written while the save holds the lock"

kill -CONT "$saver"
wait_until test -s "$T/status"
expect_eq "the restore done" 0 "$(cat "$T/status")"
expect_eq "into the slot free after the save" "Put back STUDENT 2 in slot 6 of test #1" "$(cat "$T/out")"
wait_menu
roster_file "$T/eng1" "$(student 1)" "$(summary OTHER comp. 40)" "$(student 3)" "$(student 4)" \
  "$(summary "NEW STUDENT" comp. 70)" "$(student 2)"
expect_file_eq "both students in the roster" "$MGMT/eng1.dat" "$T/eng1"
expect_filed test1
score_file "$T/x06" "STUDENT 2" 8 06 40
expect_file_eq "STUDENT 2's score file, its slot line 06" "$MGMT/se_act.x06" "$T/x06"
expect_no_temp
send Escape
expect_eq "saveload ends" 157 "$(wait_exit)"
