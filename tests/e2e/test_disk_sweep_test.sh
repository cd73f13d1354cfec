# A save killed inside its rewrite of the test disk (stopped by strace at
# the sync of the new file, then kill -9) leaves its temporary file on the
# test disk, which is no disk a program starts on. The next save of that
# disk removes it as it opens the disk, and files the student as a first
# save: nothing of the killed save is left anywhere.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/race_lib.sh"

fault_disks 99
TRACE=(-e inject=fsync:signal=STOP:when=1)
start_traced saveload
wait_menu
send a
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
drive_to test1
send Space
killed=$(held)
kill -KILL "$killed"
wait_exit >/dev/null
left=$(temp_files)
[[ $left =~ ^\./test1/\.se_act\.dat\.[A-Za-z0-9_-]+\.$killed\.[0-9]+\.tmp$ ]] ||
  fail "expected the killed save's temporary file on the test disk, found [$left]"
echo "ok: the killed save left $left"

drive_to management
start_program saveload
wait_menu
save_through a test1
expect_first_save
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
