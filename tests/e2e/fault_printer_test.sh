# The printer goes away during a print run, held by gdb at a chosen point:
# the CUPS queue stopped or deleted, the CUPS server stopped after the first
# report, or the folder of PRN's file removed between the printer check and
# the first write, or in the middle. The run goes on to its class average;
# when the printout lost bytes, the screen says so before the menu comes
# back. No file on the disk changes, and once the printer is back the next
# F9 prints the whole run.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"
. "$E2E_DIR/cups.sh"
. "$E2E_DIR/fault_lib.sh"

CUPS_DIR="$T/cups"
trap 'cups_stop "$CUPS_DIR"; fault_cleanup' EXIT

make_management
expected_run "$T/expected"
listing=$(disk_listing)
GDB_AFTER=print_class_average

# to_f9: List/Print of test #1 at the menu, up to the F9 prompt.
to_f9() {
  wait_menu
  send a
  wait_for "<F9> PRINT"
}
# print_through OUTCOME FUNCTION SKIP FAULT...: F9 with the program held at
# the (SKIP+1)-th call of FUNCTION while FAULT runs; the run must then go on
# to its class average and back to the menu with nothing changed on the
# disk. OUTCOME "lost": the printout incomplete notice comes first (Space
# goes on); "whole": the menu comes back at once.
print_through() {
  local outcome=$1 function=$2 skip=$3
  shift 3
  to_f9
  gdb_arm "$(program_pid)" "$function" "$skip"
  send F9
  gdb_wait_stop
  "$@"
  gdb_release
  if [[ $outcome == lost ]]; then
    expect_incomplete_notice
    send Space
  fi
  wait_gone "P R I N T I N G"
  wait_menu
  expect_eq "disk unchanged after the run" "$listing" "$(disk_listing)"
}
# print_whole [COPIES]: F9 for a run that should come out whole; the
# printer's output should then be $T/expected_all, COPIES runs (1 unless given).
print_whole() {
  local copies=${1:-1} i
  to_f9
  send F9
  wait_gone "P R I N T I N G"
  wait_menu
  : >"$T/expected_all"
  for ((i = 0; i < copies; i++)); do cat "$T/expected" >>"$T/expected_all"; done
}

# --- PRN as a file ----------------------------------------------------------
mkdir "$T/paper"
start_program listdel PRN="$T/paper/printed"

echo "--- folder removed between the check and the first write"
print_through lost prn_write 0 rm -rf "$T/paper"
[[ ! -e "$T/paper" ]] || fail "the run made the removed folder again"
mkdir "$T/paper"
print_whole
expect_file_eq "the next run whole" "$T/paper/printed" "$T/expected_all"

echo "--- folder removed after the first report"
rm -rf "$T/paper"
mkdir "$T/paper"
print_through lost read_x 1 rm -rf "$T/paper"
mkdir "$T/paper"
print_whole
expect_file_eq "the next run whole" "$T/paper/printed" "$T/expected_all"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"

# --- PRN as a CUPS queue ------------------------------------------------------
private_cups_or_skip "CUPS queues"
cups_start "$CUPS_DIR" || fail "cupsd did not start"
cups_add_raw_queue ld1 "$CUPS_DIR/printed" || fail "no queue ld1"
start_program listdel PRN=cups:ld1 CUPS_SERVER="$CUPS_SERVER"

# A stopped queue holds the job: it comes out whole once the queue runs again.
echo "--- queue stopped after the first report"
print_through whole read_x 1 cups_stop_queue ld1
cupsenable ld1
cups_wait_jobs ld1 || fail "the held job did not leave the queue"
expect_file_eq "the held run comes out whole" "$CUPS_DIR/printed" "$T/expected"
print_whole 2
cups_wait_jobs ld1 || fail "the job did not leave the queue"
expect_file_eq "the next run whole" "$CUPS_DIR/printed" "$T/expected_all"

echo "--- queue deleted after the first report"
print_through lost read_x 1 lpadmin -x ld1
cups_add_raw_queue ld1 "$CUPS_DIR/printed2" || fail "no queue ld1"
print_whole
cups_wait_jobs ld1 || fail "the job did not leave the queue"
expect_file_eq "the next run whole" "$CUPS_DIR/printed2" "$T/expected_all"

echo "--- queue deleted between the check and the first write"
print_through lost prn_write 0 lpadmin -x ld1
cups_add_raw_queue ld1 "$CUPS_DIR/printed3" || fail "no queue ld1"
print_whole
cups_wait_jobs ld1 || fail "the job did not leave the queue"
expect_file_eq "the next run whole" "$CUPS_DIR/printed3" "$T/expected_all"

# The server itself goes: the job's connection breaks in the middle. The
# restarted server gets a fresh queue; what became of the broken job is the
# spooler's affair, so it is cancelled.
echo "--- CUPS server stopped after the first report"
print_through lost read_x 1 cups_stop "$CUPS_DIR"
cups_start "$CUPS_DIR" || fail "cupsd did not start again"
lpadmin -x ld1 2>/dev/null || true
cancel -a 2>/dev/null || true
cups_add_raw_queue ld1 "$CUPS_DIR/printed4" || fail "no queue ld1"
print_whole
cups_wait_jobs ld1 || fail "the job did not leave the queue"
expect_file_eq "the next run whole" "$CUPS_DIR/printed4" "$T/expected_all"

send Escape
expect_eq "exit status" 157 "$(wait_exit)"
