# The two kinds of lock exclude each other: a program that locks through
# the lock file (its first flock on the folder fails as on NFS, injected by
# strace) and one that locks the folder never write one management disk at
# once. Held inside its write by strace (at the folder's sync after its
# first rename of a file of the folder), either kind makes the other wait and say so; then round
# after round a save through the lock file, slowed at each sync of the
# folder, and a delete through the folder's lock are started together.
# Every time both are done, the roster is the one both changes make, every
# line has its score file and every score file its line.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/race_lib.sh"

ROUNDS=4

# disks: fault_disks' management disk (students 1 to 4, with their score
# files) and NEW STUDENT on test disk #1, saved for the first time.
disks() {
  rm -rf "${T:?}"/disks/*
  fault_disks 99
  score_file "$TEST1/se_act.dat" "NEW STUDENT" 8 99 "$1"
}
# THROUGH_FILE: strace's options that fail every flock of the management
# folder, so that the program locks through the lock file.
THROUGH_FILE=()

# to_delete K: the current session's listdel from its menu to the delete of
# STUDENT K, but for the last Enter.
to_delete() {
  send c
  wait_until grid_cursor_at 4 3
  local k
  for ((k = 1; k < $1; k++)); do send Down; done
}

# expect_done K RIGHT SLOT WHAT: STUDENT K deleted, NEW STUDENT saved to
# SLOT with RIGHT answers right, and the disk whole.
expect_done() {
  local lines=() k
  for k in 1 2 3 4 5; do
    if ((k == $3)); then
      lines+=("$(summary "NEW STUDENT" comp. "$2")")
    elif ((k == $1 || k == 5)); then
      lines+=("*")
    else
      lines+=("$(student "$k")")
    fi
  done
  roster_file "$T/eng1" "${lines[@]}"
  expect_file_eq "$4: the delete and the save both in the roster" "$MGMT/eng1.dat" "$T/eng1" \
    >/dev/null
  expect_filed test1
  expect_no_temp
}

slot_emptied() { [[ $(sed -n "$1p" "$MGMT/eng1.dat") == $'*\r' ]]; }
waits_for_lock() { wait_until text_at 18 22 "ANOTHER PROGRAM is WRITING this DISK"; }
# saved: the current session's save is done and its menu back (a save that
# waits for the lock shows no continue prompt either).
saved() {
  wait_until test -e "$MGMT/se_act.x0$1"
  wait_menu
  wait_until screen_lacks "PLEASE WAIT"
}
quit() {
  use_session "$1"
  send Escape
  if [[ $1 == two && $2 == listdel ]]; then
    wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
    send Escape
  fi
  expect_eq "$1 ends" 157 "$(wait_exit)"
}

echo "--- a save through the lock file held; a delete through the folder's lock"
disks 70
THROUGH_FILE=(-P "$(real_path "$MGMT")" -e inject=flock:error=ENOLCK)
use_session e2e
start_slowed saveload "${THROUGH_FILE[@]}" -e inject=fsync:signal=STOP:when=1
wait_menu
to_management_request test1
send Space
saver=$(held)
use_session two
drive_to management
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
to_delete 2
send Enter
waits_for_lock
[[ -e "$MGMT/se_act.x02" ]] || fail "deleted while the save held the lock file"
grep -q 'INJECTED' "$T/strace.log" || fail "the save's flock of the folder did not fail"
kill -CONT "$saver"
wait_until test ! -e "$MGMT/se_act.x02"
use_session e2e
saved 5
expect_done 2 70 5 "file held"
quit e2e saveload
quit two listdel

echo "--- a delete through the lock file held; a save through the folder's lock"
disks 70
use_session two
# The first sync of the folder is the one that makes its trash, for the
# copy of STUDENT 3; the second follows the roster's rename.
start_slowed listdel "${THROUGH_FILE[@]}" -e inject=fsync:signal=STOP:when=2
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
to_delete 3
send Enter
deleter=$(held)
# strace stops its tracee at every call it looks at: the stop meant is the
# one after the roster's rename.
wait_until slot_emptied 3
use_session e2e
start_program saveload
wait_menu
# The roster is written, STUDENT 3's score file not yet removed: the save
# chooses slot 3, free by now, and waits to fill it.
to_management_request test1
send Space
waits_for_lock
score_file "$T/x03" "STUDENT 3" 8 03 40
expect_file_eq "nothing saved while the delete holds the lock file" "$MGMT/se_act.x03" "$T/x03"
kill -CONT "$deleter"
saved 3
expect_done 3 70 3 "folder held"
quit e2e saveload
quit two listdel

echo "--- $ROUNDS rounds of a slowed save through the lock file and a delete at once"
use_session e2e
start_slowed saveload "${THROUGH_FILE[@]}" -e inject=fsync:delay_enter=300000
wait_menu
use_session two
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
for ((round = 1; round <= ROUNDS; round++)); do
  right=$((20 + round)) k=$((round % 4 + 1))
  disks "$right"
  use_session e2e
  to_management_request test1
  use_session two
  to_delete "$k"
  tm send-keys -t e2e Space
  tm send-keys -t two Enter
  use_session e2e
  saved 5
  use_session two
  wait_until test ! -e "$MGMT/se_act.x0$k"
  wait_until no_message
  expect_done "$k" "$right" 5 "round $round"
  send Escape
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
done
echo "ok: $ROUNDS rounds, every one with both changes and nothing lost"
quit e2e saveload
use_session two
send Escape
expect_eq "two ends" 157 "$(wait_exit)"
