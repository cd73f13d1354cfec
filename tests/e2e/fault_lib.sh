# Helpers of the fault runs: disks that fill up, turn read-only or go away,
# signals at a prompt and inside a writer, and a stop of the program at a
# chosen point with gdb. Sourced after lib.sh (and saveload_lib.sh or
# listdel_lib.sh for the disks).
#
# Whatever a test mounts is unmounted by fault_cleanup, which then runs
# e2e_cleanup; a test that sets its own EXIT trap calls fault_cleanup in it.

FAULT_MOUNTS=()
GDB_PID=""

fault_cleanup() {
  if [[ -n "$GDB_PID" ]]; then
    kill "$GDB_PID" 2>/dev/null || true
    wait "$GDB_PID" 2>/dev/null || true
  fi
  end_session
  local i
  for ((i = ${#FAULT_MOUNTS[@]} - 1; i >= 0; i--)); do
    umount "${FAULT_MOUNTS[i]}" 2>/dev/null || umount -l "${FAULT_MOUNTS[i]}" 2>/dev/null || true
  done
  FAULT_MOUNTS=()
  e2e_cleanup
}
trap fault_cleanup EXIT

# can_mount: whether this process may mount file systems (root in a
# namespace that allows it); tried once with a tiny tmpfs.
can_mount() {
  if [[ -z "${CAN_MOUNT:-}" ]]; then
    CAN_MOUNT=no
    mkdir -p "$T/mount_probe"
    if mount -t tmpfs -o size=4k tmpfs "$T/mount_probe" 2>/dev/null; then
      umount "$T/mount_probe" && CAN_MOUNT=yes
    fi
    rmdir "$T/mount_probe"
  fi
  [[ "$CAN_MOUNT" == yes ]]
}

# mount_tmpfs DIR SIZE: a tmpfs of SIZE at DIR (made when missing).
mount_tmpfs() {
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2,mode=0755" tmpfs "$1" || fail "cannot mount a tmpfs at $1"
  FAULT_MOUNTS+=("$1")
}

# read_only DIR / read_write DIR: write-protects a disk folder by a
# read-only bind of it onto itself, and lifts the protection again.
read_only() {
  mount --bind "$1" "$1" || fail "cannot bind $1"
  FAULT_MOUNTS+=("$1")
  mount -o remount,bind,ro "$1" || fail "cannot make $1 read-only"
}
read_write() {
  umount "$1" || fail "cannot unmount $1"
  local kept=() m
  for m in "${FAULT_MOUNTS[@]}"; do [[ "$m" == "$1" ]] || kept+=("$m"); done
  FAULT_MOUNTS=("${kept[@]}")
}

# fill_disk DIR [FREE_PAGES]: fills the tmpfs at DIR so that only
# FREE_PAGES pages (0 unless given) of 4 KiB stay free.
fill_disk() {
  local dir=$1 free=${2:-0} i
  for ((i = 0; i < free; i++)); do
    head -c 4096 /dev/zero >"$dir/.pad$i" || fail "no room for a pad page"
  done
  dd if=/dev/zero of="$dir/.filler" bs=4096 2>/dev/null && fail "$dir did not fill up"
  for ((i = 0; i < free; i++)); do rm -f "$dir/.pad$i"; done
}
# unfill_disk DIR: takes the filler away again.
unfill_disk() { rm -f "$1/.filler" "$1"/.pad*; }

# temp_files: the writers' temporary files left anywhere on the disks.
temp_files() { (cd "$T/disks" && find . -name '.*.tmp' | sort); }
expect_no_temp() { expect_eq "${1:-no temporary file left}" "" "$(temp_files)"; }

# expect_fatal TEXT TAG [CAUSE]: the program ended through fatal: exit
# status 99, the terminal out of the alternate screen, and the history holds
# "ERROR : TEXT TAG" 23 times and nothing else; with CAUSE, the program's
# standard error holds that line alone since the last look.
expect_fatal() {
  local line="ERROR : $1 $2"
  expect_eq "exit status after [$line]" 99 "$(wait_exit)"
  expect_eq "alternate screen left" 0 "$(tm display -p -t e2e '#{alternate_on}')"
  local all
  all=$(screen_history | grep -v '^ *$')
  expect_eq "[$line] lines" 23 "$(grep -cxF -- "$line" <<<"$all")"
  expect_eq "other lines beside [$line]" 0 "$(grep -cvxF -- "$line" <<<"$all" || true)"
  if (($# > 2)); then expect_cause "$3"; fi
}

# expect_cause LINE: what the programs wrote to standard error since the
# last look is LINE alone.
STDERR_SEEN=0
expect_cause() {
  touch "$T/program.stderr"
  local new
  new=$(tail -n +"$((STDERR_SEEN + 1))" "$T/program.stderr")
  STDERR_SEEN=$(wc -l <"$T/program.stderr")
  expect_eq "the cause on standard error" "$1" "$new"
}

# keep_copies FILE...: copies of files as they stand now, to compare later
# with expect_kept (paths relative to $T/disks).
keep_copies() {
  rm -rf "$T/kept"
  local f
  for f in "$@"; do
    mkdir -p "$T/kept/$(dirname "$f")"
    cp -a "$T/disks/$f" "$T/kept/$f"
  done
}
# expect_kept FILE...: each file is byte for byte its kept copy.
expect_kept() {
  local f
  for f in "$@"; do expect_file_eq "$f stays whole" "$T/disks/$f" "$T/kept/$f"; done
}

# disk_listing: every file of every disk with its checksum, the trash of
# each aside: a command that kept a file there and then failed leaves a
# copy of a file that stays, which changes nothing on the disk.
disk_listing() {
  (cd "$T/disks" && find . -type f ! -name '.filler' ! -ipath '*/trash/*' | sort | xargs -r md5sum)
}

# --- a stop inside the program ----------------------------------------------

# gdb_arm PID FUNCTION SKIP [THEN]: gdb attaches to the program and lets it
# run until the (SKIP+1)-th call of FUNCTION, then, when THEN is given, on to
# the next call of THEN, and holds it there. The caller makes the program get
# there (a key), waits with gdb_wait_stop, does what the fault is (a signal,
# a remount, a queue stopped) and lets it go on with gdb_release. Signals
# sent while it is held reach it when it goes on. With GDB_AFTER set to a
# function, gdb_release also waits until the program has called it.
gdb_arm() {
  local pid=$1 function=$2 skip=$3 then=${4:-}
  command -v gdb >/dev/null || fail "gdb is not installed"
  rm -f "$T/gdb.armed" "$T/gdb.stopped" "$T/gdb.go"
  local args=(-nx -q -batch -p "$pid"
    -ex 'set pagination off' -ex 'set confirm off'
    -ex 'handle SIGHUP SIGINT SIGQUIT SIGTERM SIGPIPE nostop noprint pass'
    -ex "break $function" -ex "ignore 1 $skip"
    -ex "shell touch '$T/gdb.armed'" -ex continue)
  if [[ -n "$then" ]]; then args+=(-ex delete -ex "break $then" -ex continue); fi
  args+=(-ex bt -ex "shell touch '$T/gdb.stopped'"
    -ex "shell while [ ! -e '$T/gdb.go' ]; do sleep 0.02; done"
    -ex delete)
  if [[ -n "${GDB_AFTER:-}" ]]; then
    args+=(-ex "break $GDB_AFTER" -ex continue -ex delete)
  fi
  args+=(-ex detach)
  timeout 120 gdb "${args[@]}" >"$T/gdb.log" 2>&1 </dev/null &
  GDB_PID=$!
  local end=$((SECONDS + 60))
  until [[ -e "$T/gdb.armed" ]]; do
    ((SECONDS < end)) || { cat "$T/gdb.log" >&2; fail "gdb did not attach"; }
    kill -0 "$GDB_PID" 2>/dev/null || { cat "$T/gdb.log" >&2; fail "gdb ended before it attached"; }
    sleep 0.05
  done
}

# gdb_wait_stop: until the program stands at the stop; shows where.
gdb_wait_stop() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until [[ -e "$T/gdb.stopped" ]]; do
    ((SECONDS < end)) || { cat "$T/gdb.log" >&2; fail "the program did not reach the stop"; }
    sleep 0.05
  done
  grep -m3 '^#[0-9]' "$T/gdb.log" | sed 's/^/  at: /' || true
}

# gdb_release: lets the program go on and waits until gdb has let it go.
gdb_release() {
  touch "$T/gdb.go"
  local end=$((SECONDS + E2E_TIMEOUT))
  while kill -0 "$GDB_PID" 2>/dev/null; do
    ((SECONDS < end)) || { cat "$T/gdb.log" >&2; fail "gdb did not let the program go"; }
    sleep 0.05
  done
  wait "$GDB_PID" || { cat "$T/gdb.log" >&2; fail "gdb failed"; }
  GDB_PID=""
  if [[ -n "${GDB_AFTER:-}" ]]; then
    grep -Eq "^Breakpoint [0-9]+, (0x[0-9a-f]+ in )?${GDB_AFTER}[ (]" "$T/gdb.log" ||
      { cat "$T/gdb.log" >&2; fail "the program did not reach $GDB_AFTER"; }
    echo "ok: the program went on to $GDB_AFTER"
  fi
}

# --- a program started from a shell ---------------------------------------

# start_wrapped PROGRAM [ENV=VAL...]: PROGRAM run from a small shell in the
# pane, which records the terminal's settings (stty -a) before and after it
# in $T/stty.before and $T/stty.after, prints "SHELL TEXT BEFORE" first and
# "SHELL TEXT AFTER" last, and writes the program's exit status to
# $T/status. wrapped_pid gives the program's own process id.
start_wrapped() {
  local prog=$1
  shift
  cat >"$T/wrapped.sh" <<EOF
#!/bin/sh
stty -a >'$T/stty.before'
echo SHELL TEXT BEFORE
'$BUILD_DIR/$prog'
echo \$? >'$T/status'
stty -a >'$T/stty.after'
echo SHELL TEXT AFTER
EOF
  chmod +x "$T/wrapped.sh"
  rm -f "$T/status" "$T/stty.before" "$T/stty.after"
  start_program "$T/wrapped.sh" "$@"
}
# child_of PID: the process ids of PID's children (from /proc, no procps).
child_of() { cat /proc/"$1"/task/*/children 2>/dev/null | xargs; }
has_child() { [[ -n "$(child_of "$1")" ]]; }
wrapped_pid() {
  local shell
  shell=$(program_pid)
  wait_until has_child "$shell"
  child_of "$shell"
}
wrapped_status() {
  wait_until test -s "$T/status"
  cat "$T/status"
}

# expect_terminal_restored: after a wrapped program ended, the pane has left
# the alternate screen, shows the shell's text again with the cursor on and
# the keypad back in its normal mode, and stty reports what it did before.
expect_terminal_restored() {
  wait_until test -s "$T/stty.after"
  wait_for "SHELL TEXT AFTER"
  expect_eq "alternate screen left" 0 "$(tm display -p -t e2e '#{alternate_on}')"
  expect_eq "cursor shown" 1 "$(tm display -p -t e2e '#{cursor_flag}')"
  expect_eq "cursor keys in normal mode" 0 "$(tm display -p -t e2e '#{keypad_cursor_flag}')"
  expect_eq "the shell's text is back" "SHELL TEXT BEFORE" "$(screen_row 0)"
  expect_file_eq "terminal settings as before" "$T/stty.after" "$T/stty.before"
}

# --- the five writers -------------------------------------------------------
# Needs saveload_lib.sh for the disks. Each writer is reached at the prompt
# right before it, with its disk in the drive; the key of WRITER_KEY then
# makes the program write.
#
#   delete   listdel's Delete: the roster (WRITE_FILE)
#   rewrite  the save's rewrite of the test disk's se_act.dat (REWRITE_SCORE)
#   score    the save's management score file (WRITE_SCORE)
#   roster   the save's roster line, after the score file (WRITE_FILE)
#   load     the load's se_act.dat on the test disk (WRITE_X)

WRITERS=(delete rewrite score roster load)
declare -A WRITER_PROGRAM=([delete]=listdel [rewrite]=saveload [score]=saveload
  [roster]=saveload [load]=saveload)
declare -A WRITER_FILE=([delete]=management/eng1.dat [rewrite]=test1/se_act.dat
  [score]=management/se_act.x04 [roster]=management/eng1.dat [load]=test1/se_act.dat)
declare -A WRITER_TAG=([delete]=WRITE_FILE [rewrite]=REWRITE_SCORE [score]=WRITE_SCORE
  [roster]=WRITE_FILE [load]=WRITE_X)
declare -A WRITER_KEY=([delete]=Enter [rewrite]=Space [score]=Space [roster]=Space [load]=Space)
# How many other files the program commits after the key before this writer:
# the two files of the trash's item that keeps what the writer replaces (the
# delete's score file too), and the save's score file before its roster.
declare -A WRITER_AFTER=([delete]=2 [rewrite]=0 [score]=2 [roster]=3 [load]=2)
# The disk of the writer's file, as the line on standard error names it.
declare -A WRITER_DISK=([delete]="the MANAGEMENT disk" [rewrite]="TEST disk #1"
  [score]="the MANAGEMENT disk" [roster]="the MANAGEMENT disk" [load]="TEST disk #1")

# writer_cause WRITER FAULT [FILE]: the line on standard error when the
# writer's file (or FILE) cannot be written: FAULT read_only, full, size_limit
# or io.
writer_cause() {
  local w=$1 file=${3:-${WRITER_FILE[$1]#*/}} disk=${WRITER_DISK[$1]} program=${WRITER_PROGRAM[$1]}
  local what
  case $2 in
  read_only) what="$file cannot be written: $disk is write-protected (read-only): remove the write protection" ;;
  full) what="$file cannot be written: $disk is full: make room on it (remove files it does not need)" ;;
  size_limit) what="$file cannot be written on $disk: it would grow past the file-size limit set for the program: raise the limit (ulimit -f)" ;;
  io) what="$file cannot be written: $disk reports an I/O error and may be damaged: copy its files to a sound disk" ;;
  esac
  echo "$program: $what, then start $program again and repeat the last command"
}

# fault_disks [SLOT]: the management disk with students 1 to 4 in test #1,
# each with its score file, and listdel's help file; test disk #1 holds
# STUDENT 4, saved before to slot 4 and gone on since (SLOT 04 unless given:
# 99 makes it a first save, into slot 5).
fault_disks() {
  make_disks
  printf '2                          3\r\nLIST AND DELETE HELP\r\n' >"$MGMT/mang2.hlp"
  local k
  for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
  score_file "$TEST1/se_act.dat" "STUDENT 4" 8 "${1:-04}" 70
  drive_to management
}

# expect_first_save: the save of fault_disks 99's test disk went through:
# STUDENT 4 in slot 5, the lowest free one, on both disks and in the roster.
expect_first_save() {
  score_file "$T/x05" "STUDENT 4" 8 05 70
  expect_file_eq "score file saved to slot 5" "$MGMT/se_act.x05" "$T/x05"
  expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"
  roster_file "$T/roster" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
    "$(summary "STUDENT 4" comp. 70)"
  expect_file_eq "roster line 5 written" "$MGMT/eng1.dat" "$T/roster"
  expect_no_temp
}

# to_writer WRITER [START]: starts the writer's program (with START, a
# function like start_program, the default, or start_wrapped) and brings it
# to the prompt before the writer, its disk in the drive.
to_writer() {
  local start=${2:-start_program}
  "$start" "${WRITER_PROGRAM[$1]}"
  case $1 in
  delete)
    wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
    send c
    wait_for "<ENTER> to Make SELECTION"
    ;;
  rewrite | score | roster)
    wait_menu
    send a
    expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
    drive_to test1
    if [[ $1 != rewrite ]]; then
      send Space
      expect_message "Place MANAGEMENT disk back in drive " 03
      drive_to management
    fi
    ;;
  load)
    wait_menu
    send c
    wait_until grid_cursor_at 4 3
    send Enter
    expect_request "Place ACT ENGLISH TEST #1 disk in drive" "STUDENT 1"
    drive_to test1
    ;;
  esac
}

# Steps from a program's start to a reader, on fault_disks: the save's read
# of the test disk, the load's read of slot 1, listdel's list and print of
# test #1, and nothing (the help file is read at the start).
save_to_test_disk() {
  wait_menu
  send a
  expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
  drive_to test1
  send Space
}
load_first_student() {
  wait_menu
  send c
  wait_until grid_cursor_at 4 3
  send Enter
}
list_test1() {
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send a
}
keys_print_test1() {
  list_test1
  wait_for "<F9> PRINT"
  send F9
}
start_only() { :; }

# later_listing: a later run of listdel, on the management disk, lists test
# #1 as the roster file holds it: the four students of the old roster.
later_listing() {
  drive_to management
  start_program listdel
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send a
  wait_for "<F9> PRINT"
  local k
  for k in 1 2 3 4; do screen_has "$(student "$k")" || fail "later run: student $k missing"; done
  echo "ok: later run lists the old roster"
  send Escape
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send Escape
  expect_eq "later run ends" 157 "$(wait_exit)"
}

# --- system calls that fail: strace's fault injection -----------------------

# start_traced PROGRAM [ENV=VAL...]: PROGRAM under strace with the options
# in TRACE (an array: -P paths and -e inject=... rules), children followed,
# the trace kept in $T/strace.log. The exit status is the program's. A path
# given with -P is the file's real path (the drive's symlink resolved), as
# strace sees a descriptor. LeakSanitizer cannot run under ptrace, so leaks
# are not checked in a traced run.
TRACE=()
start_traced() {
  command -v strace >/dev/null || fail "strace is not installed"
  local prog=$1 arg
  shift
  {
    echo '#!/bin/bash'
    printf 'exec strace -f -qq -o %q' "$T/strace.log"
    for arg in "${TRACE[@]}"; do printf ' %q' "$arg"; done
    printf ' %q\n' "$BUILD_DIR/$prog"
  } >"$T/traced.sh"
  chmod +x "$T/traced.sh"
  rm -f "$T/strace.log"
  start_program "$T/traced.sh" "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0" "$@"
}

# expect_injected WHAT: strace made at least one system call fail.
expect_injected() {
  local n
  n=$(grep -c 'INJECTED' "$T/strace.log" || true)
  ((n > 0)) || fail "$1: strace injected no fault"
  echo "ok: $1 ($n faults injected)"
}
