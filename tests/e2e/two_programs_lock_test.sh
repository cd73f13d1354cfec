# Two programs on one management disk, one of them held by strace inside
# its write section (stopped at a sync: the disk's lock held, a temporary
# file written, nothing renamed yet) while the other deletes, saves or
# swaps the disk. Whatever stands at the old lock file's name (a folder, a
# symlink, a dangling symlink, a FIFO), the other program waits and says
# so, Escape gives its wait up, and after both every roster line matches
# its score file and every score file has its line. The held write keeps
# to the disk it locked when the drive is re-pointed by hand meanwhile. On
# a file system that takes flock on files only (injected), a lock file
# serves, and where none can be made nothing is written.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

command -v strace >/dev/null || skip_rest "programs held by strace" "strace is not installed"

KINDS=(folder symlink dangling fifo)
WAIT_ROW="Another program is writing this disk: waiting for it   Esc: give up"
SWAP_WAIT_ROW="Another program is writing this disk: Ctrl-F4 waits for it   Esc: no swap"
HINT="   Ctrl-F4: next disk"

# disks: fresh disks: fault_disks' management disk (students 1 to 4) and a
# first save waiting on test disk #1.
disks() {
  rm -rf "${T:?}/disks"/*
  fault_disks 99
  score_file "$TEST1/se_act.dat" "NEW STUDENT" 8 99 70
}

# plant KIND: the old lock file's name on the management disk taken by KIND.
plant() {
  local at=$MGMT/.roster.lock
  rm -rf "$at"
  case $1 in
  folder) mkdir "$at" ;;
  symlink)
    echo kept >"$T/elsewhere"
    ln -s "$T/elsewhere" "$at"
    ;;
  dangling) ln -s "$T/nowhere" "$at" ;;
  fifo) mkfifo "$at" ;;
  esac
}
# expect_planted KIND: it stands as planted, untouched; then it goes, so
# that expect_consistent looks at the disk's own files.
expect_planted() {
  local at=$MGMT/.roster.lock kept=no
  case $1 in
  folder) [[ -d $at && ! -L $at && -z "$(ls -A "$at")" ]] && kept=yes ;;
  symlink) [[ -L $at && $(readlink "$at") == "$T/elsewhere" && $(cat "$T/elsewhere") == kept ]] && kept=yes ;;
  dangling) [[ -L $at && ! -e $at ]] && kept=yes ;;
  fifo) [[ -p $at ]] && kept=yes ;;
  esac
  [[ $kept == yes ]] || fail "the $1 at .roster.lock was changed: $(ls -la "$MGMT")"
  echo "ok: the $1 at .roster.lock left alone"
  rm -rf "$at"
}

# The process the current session's strace runs, and whether it is stopped.
traced_pid() {
  wait_until has_child "$(program_pid)"
  child_of "$(program_pid)"
}
stopped() { [[ $(cut -d' ' -f3 "/proc/$1/stat") == [tT] ]]; }
# page_lacks TEXT: the 80 x 25 page does not show TEXT (the row below it
# may: "Deleted STUDENT 2 ...").
page_lacks() { ! screen | head -n 25 | grep -qF -- "$1"; }
temp_on_management() { ls -A "$MGMT" | grep -q '\.tmp$'; }

# held_in_write: the current session's program, run by start_traced, is
# stopped inside its write section; gives its process id.
# A tracee shows as stopped at each system call strace looks at, too: the
# stop inside the write is the one with its temporary file there.
held_in_write() {
  local pid
  pid=$(traced_pid)
  wait_until stopped_in_write "$pid"
  echo "$pid"
}
stopped_in_write() { stopped "$1" && temp_on_management; }

# A save up to its last key, and listdel's delete of STUDENT 2 (one down
# from the first, Enter), in the current session (START: start_program, or
# start_traced with TRACE set).
save_to_management_request() { to_writer score "${1:-start_program}"; }
delete_student_2() {
  to_writer delete "${1:-start_program}"
  wait_until grid_cursor_at 4 3
  send Down Enter
}

# save_held [KIND]: fresh disks (KIND at .roster.lock), and the first
# session's save held by strace at its score file's sync (the test disk's
# rewrite syncs twice before it: the file, the folder); SAVER is its
# process id. delete_held KIND: the same for listdel's delete of STUDENT
# 2, held at its roster's sync (the trash that keeps STUDENT 2 syncs five
# times before it: the folder it is made in, then each of its two files and
# its folder after each); DELETER is its process id.
save_held() {
  use_session e2e
  disks
  [[ -z ${1:-} ]] || plant "$1"
  TRACE=(-e inject=fsync:signal=STOP:when=3)
  save_to_management_request start_traced
  send Space
  SAVER=$(held_in_write)
}
delete_held() {
  use_session e2e
  disks
  plant "$1"
  TRACE=(-e inject=fsync:signal=STOP:when=6)
  delete_student_2 start_traced
  DELETER=$(held_in_write)
}

# waits_for_lock: window 9 says that another program is writing the disk,
# and so does the row below the page on a pane of 26 rows.
waits_for_lock() {
  wait_until text_at 18 22 "ANOTHER PROGRAM is WRITING this DISK"
  expect_eq "wait attribute" 03 "$(attr_at 18 22)"
  expect_eq "wait prompt" "PLEASE WAIT  :  <ESC> GIVE UP" "$(screen_text 21 22 29)"
  if [[ $(tm display -p -t "$SESSION" '#{pane_height}') == 26 ]]; then
    wait_until row_is 25 "$WAIT_ROW"
  fi
  echo "ok: the program waits for the lock and says so"
}

# expect_both_done: STUDENT 2 deleted and NEW STUDENT saved to slot 5, the
# disk whole, nothing left on it.
expect_both_done() {
  roster_file "$T/eng1" "$(student 1)" "*" "$(student 3)" "$(student 4)" \
    "$(summary "NEW STUDENT" comp. 70)"
  expect_file_eq "$1: the delete and the save both in the roster" "$MGMT/eng1.dat" "$T/eng1"
  score_file "$T/x05" "NEW STUDENT" 8 05 70
  expect_file_eq "$1: the score file saved" "$MGMT/se_act.x05" "$T/x05"
  expect_planted "$2"
  expect_consistent "$MGMT"
  expect_no_temp
}

# quit_menu / quit_grid: the current session's program ends by Escape at
# its menu, or from listdel's grid by way of its menu.
quit_menu() {
  send Escape
  expect_eq "exit status" 157 "$(wait_exit)"
}
quit_grid() {
  send Escape
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  quit_menu
}

# --- the save held while listdel deletes ---------------------------------
for kind in "${KINDS[@]}"; do
  echo "--- save held, listdel deletes; .roster.lock a $kind"
  save_held "$kind"
  use_session two
  drive_to management
  PANE_ROWS=26 delete_student_2
  waits_for_lock
  if [[ $kind == folder ]]; then
    # Escape gives the delete up, nothing deleted, and the grid comes back
    # (its cursor on the first student); the same delete again waits again.
    send Escape
    wait_until no_message
    wait_until row_is 25 "Drive: management - MANAGEMENT disk of management$HINT"
    wait_until grid_cursor_at 4 3
    expect_eq "given up: STUDENT 2 kept" "$(student 2)" "$(sed -n 2p "$MGMT/eng1.dat" | tr -d '\r')"
    send Down Enter
    waits_for_lock
  fi
  [[ -e "$MGMT/se_act.x02" ]] || fail "deleted while the save held the lock"
  kill -CONT "$SAVER"
  wait_until test ! -e "$MGMT/se_act.x02"
  wait_until page_lacks "STUDENT 2"
  use_session e2e
  wait_menu
  expect_both_done "save held" "$kind"
  quit_menu
  use_session two
  quit_grid
done

# --- listdel's delete held while saveload saves --------------------------
for kind in "${KINDS[@]}"; do
  echo "--- delete held, saveload saves; .roster.lock a $kind"
  delete_held "$kind"
  use_session two
  drive_to management
  PANE_ROWS=26 save_to_management_request
  send Space
  waits_for_lock
  if [[ $kind == folder ]]; then
    # Escape gives the save up, nothing saved, the menu comes back and the
    # row tells of no save; the same save again waits again.
    send Escape
    wait_menu
    wait_until row_is 25 "Drive: management - MANAGEMENT disk of management$HINT"
    [[ ! -e "$MGMT/se_act.x05" ]] || fail "saved though the save was given up"
    quit_menu
    drive_to management
    PANE_ROWS=26 save_to_management_request
    send Space
    waits_for_lock
  fi
  [[ ! -e "$MGMT/se_act.x05" ]] || fail "saved while the delete held the lock"
  kill -CONT "$DELETER"
  wait_menu
  use_session e2e
  wait_until test ! -e "$MGMT/se_act.x02"
  wait_until page_lacks "STUDENT 2"
  expect_both_done "delete held" "$kind"
  quit_grid
  use_session two
  quit_menu
done

# --- the save held while the second program presses Ctrl-F4 ---------------
# Both programs on one drive. The swap waits, says so on the row below the
# page, and Escape gives it up (the program goes on, the Escape is no
# key); pressed again, it waits until the save is done, then swaps.
for kind in "${KINDS[@]}"; do
  echo "--- save held, Ctrl-F4 in the second program; .roster.lock a $kind"
  save_held "$kind"
  use_session two
  DRIVE=$T/drive
  PANE_ROWS=26 start_program listdel
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send C-F4
  wait_until row_is 25 "$SWAP_WAIT_ROW"
  expect_eq "no swap while the save writes" disks/management "$(readlink "$T/drive")"
  if [[ $kind == folder ]]; then
    send Escape
    wait_until row_is 25 "Drive: management - MANAGEMENT disk of management$HINT"
    wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
    pane_dead && fail "the swap's Escape ended the program"
    expect_eq "swap given up" disks/management "$(readlink "$T/drive")"
    send C-F4
    wait_until row_is 25 "$SWAP_WAIT_ROW"
  fi
  kill -CONT "$SAVER"
  wait_until row_is 25 "Drive: test1 - ENGLISH TEST #1 disk$HINT"
  expect_eq "swapped after the save" disks/test1 "$(readlink "$T/drive")"
  use_session e2e
  wait_menu
  roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
    "$(summary "NEW STUDENT" comp. 70)"
  expect_file_eq "the save whole on the management disk" "$MGMT/eng1.dat" "$T/eng1"
  expect_planted "$kind"
  expect_consistent "$MGMT"
  expect_no_temp
  quit_menu
  use_session two
  quit_menu
done

# --- the drive re-pointed by hand during the held write -------------------
# The rest of the save (its score file's rename, the roster) lands on the
# disk it locked; nothing of it reaches the disk now in the drive.
echo "--- save held, the drive re-pointed by hand"
save_held
drive_to test1
test1_before=$(cd "$TEST1" && ls -A | sort | xargs md5sum)
kill -CONT "$SAVER"
wait_menu
roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
  "$(summary "NEW STUDENT" comp. 70)"
expect_file_eq "the save whole on the disk it locked" "$MGMT/eng1.dat" "$T/eng1"
expect_consistent "$MGMT"
expect_eq "nothing written to the disk in the drive" "$test1_before" \
  "$(cd "$TEST1" && ls -A | sort | xargs md5sum)"
expect_no_temp
quit_menu

# --- a file system that takes flock on files only -------------------------
# The first flock (the folder's) fails as NFS fails it: a lock file serves,
# and goes with the save. With a folder at its name no lock can be had:
# window 9 says so and nothing is written; the test disk carries its slot.
echo "--- the lock file where the folder takes no flock"
use_session e2e
disks
TRACE=(-e inject=flock:error=ENOLCK:when=1)
save_to_management_request start_traced
send Space
wait_menu
expect_injected "the folder's flock"
score_file "$T/x05" "NEW STUDENT" 8 05 70
expect_file_eq "saved through the lock file" "$MGMT/se_act.x05" "$T/x05"
grep -q 'openat([0-9]*, "\.roster\.lock", O_RDWR|O_CREAT' "$T/strace.log" ||
  fail "the lock file was not used"
expect_consistent "$MGMT"
quit_menu

echo "--- no lock to be had"
disks
plant folder
before=$(cd "$MGMT" && find . -type f | sort | xargs md5sum)
TRACE=(-e inject=flock:error=ENOLCK:when=1)
save_to_management_request start_traced
send Space
wait_until text_at 18 22 "CANNOT LOCK the MANAGEMENT disk"
expect_eq "no-lock attribute" 0C "$(attr_at 18 22)"
expect_eq "second line" "NOTHING WRITTEN" "$(screen_text 19 22 15)"
expect_eq "its prompt" "$CONTINUE" "$(screen_text 21 22 ${#CONTINUE})"
send Space
wait_menu
expect_eq "nothing written" "$before" "$(cd "$MGMT" && find . -type f | sort | xargs md5sum)"
score_file "$T/x05" "NEW STUDENT" 8 05 70
expect_file_eq "the test disk carries its slot" "$TEST1/se_act.dat" "$T/x05"
expect_planted folder
quit_menu
