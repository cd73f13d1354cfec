# Helpers of the race tests: two programs on one management disk, each in a
# session of its own and under strace of its own (a delay or a stop at a
# chosen system call), and the checks that no student was lost. Sourced
# after lib.sh and saveload_lib.sh; it brings fault_lib.sh with it.

. "$E2E_DIR/fault_lib.sh"

command -v strace >/dev/null || skip_rest "programs slowed by strace" "strace is not installed"

# start_slowed PROGRAM STRACE_OPTION...: PROGRAM in the current session
# under strace with those options (-P paths, -e inject=... rules), children
# followed, the trace in $RUN/strace.log, so that each session has its own.
# A path given with -P is a real path (real_path), as strace sees it.
start_slowed() {
  local prog=$1 arg
  shift
  {
    echo '#!/bin/bash'
    printf 'exec strace -f -qq -o %q' "$RUN/strace.log"
    for arg in "$@"; do printf ' %q' "$arg"; done
    printf ' %q\n' "$BUILD_DIR/$prog"
  } >"$RUN/slowed.sh"
  chmod +x "$RUN/slowed.sh"
  rm -f "$RUN/held.count"
  start_program "$RUN/slowed.sh" "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0"
}
real_path() { realpath "$1"; }

# The current session's program under strace, and whether it is stopped.
slowed_pid() {
  wait_until has_child "$(program_pid)"
  child_of "$(program_pid)"
}
stopped() { [[ $(cut -d' ' -f3 "/proc/$1/stat") == [tT] ]]; }
# A tracee shows as stopped at every system call that strace looks at, too;
# the stop of an injected SIGSTOP is the one strace logs as such.
stops_logged() {
  local count
  count=$(grep -c -- '--- stopped by SIGSTOP ---' "$RUN/strace.log" 2>/dev/null)
  echo "${count:-0}"
}
stopped_again() { (($(stops_logged) > $1)) && stopped "$2"; }
# held: the current session's program, stopped by an injected SIGSTOP that
# came after the last held of this session; gives its process id.
held() {
  local pid seen
  pid=$(slowed_pid)
  seen=$(cat "$RUN/held.count" 2>/dev/null || echo 0)
  wait_until stopped_again "$seen" "$pid"
  stops_logged >"$RUN/held.count"
  echo "$pid"
}

# test_disk NAME STUDENT SLOT RIGHT: a test disk #1 of that name whose
# student has finished with RIGHT answers right and carries SLOT.
test_disk() {
  local disk
  disk=$(make_disk "$1")
  : >"$disk/english1.txt"
  score_file "$disk/se_act.dat" "$2" 8 "$3" "$4"
}

# expect_filed DISK...: each test disk's score file is the management disk's
# score file of the slot it carries, byte for byte (its answers, its name)
# and that slot's roster line names it; with the other checks of
# expect_consistent, no student is lost and none has another's answers.
expect_filed() {
  local disk slot
  for disk in "$@"; do
    slot=$(sed -n 5p "$T/disks/$disk/se_act.dat" | tr -d '\r')
    [[ $slot =~ ^[0-3][0-9]$ && $slot != 00 ]] || fail "$disk carries no slot of the roster: [$slot]"
    cmp -s "$T/disks/$disk/se_act.dat" "$MGMT/se_act.x$slot" ||
      fail "$disk's student is not the score file of slot $slot"
  done
  expect_consistent "$MGMT" >/dev/null
  echo "ok: $* filed, each in the slot it carries"
}
