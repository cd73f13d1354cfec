# Harness of the end-to-end tests: runs the real programs in a private tmux
# server, types keys into them and reads their screen, exit status and files.
#
# A test script sources this file and then uses the helpers below:
#
#   . "$(dirname "$0")/lib.sh"
#   A=$(demo_disk management)         # or make_disk NAME and write files
#   drive_to management               # $T/drive -> $T/disks/management
#   start_program listdel             # $BUILD_DIR/listdel in an 80 x 25 pane
#   wait_for "MANAGEMENT SYSTEM MENU"
#   send Escape
#   expect_eq "exit status" 157 "$(wait_exit)"
#
# Rows and columns are screen positions counted from 0 (row 0 is the top
# line, as on the PC). Every helper that waits polls the screen and fails the
# test after a timeout (E2E_TIMEOUT seconds, 20 unless set), dumping the
# screen; no test asserts on time.
#
# The pane's terminal is tmux-256color (16 colours and more), so the programs
# run in colour (video mode 3); NO_COLOR is removed from the environment
# unless the test passes it to start_program. attr_at gives a cell's
# attribute as the PC attribute byte that produced it, in two upper-case hex
# digits ("07", "03", "0C", "70"): the terminal colours are mapped back from
# curses order (1 red, 4 blue) to CGA order (1 blue, 4 red), colours 8-15 or
# bold give the bright bit 08h, reverse video swaps foreground and background.
# attr_sgr gives the raw decoded state instead ("fg=6 bg=0 bold=0 ul=0 rev=0",
# fg/bg -1 for the terminal's default), for the monochrome rules.
#
# The program runs under tests/e2e/pane_runner.py, which records its process
# id and exit status in files (program_pid, wait_exit) and keeps the pane and
# its last screen after the program has ended. A session has ended (a new
# start_program, end_session) only once its runner has gone.
#
# Python: the harness resolves the interpreter once, into $PYTHON (the
# E2E_PYTHON that scripts/test sets, else the one python3 on PATH runs), and
# puts a python3 that is that interpreter first on PATH, for the test and
# everything it starts (the pane, the wrappers it writes): call "$PYTHON" or
# python3, never through a version manager's shim, which costs a start of
# its own each time.
#
# Waiting: wait_until and the wait_* helpers poll every 50 ms for a state
# (a screen, a file, a process gone), never a fixed time. send returns after
# an Escape only once the program has taken it as the Escape key (its screen
# changed, or it ended, or it read the byte and its wait for more is over),
# so the next key is never read as Alt with that key.
#
# Two programs at once (two terminals on one management disk): every helper
# works on the current session, "e2e" at first; use_session NAME makes NAME
# (a tmux session of its own, started by start_program) the current one, and
# use_session e2e goes back. Each session has its own drive, $T/drive for
# "e2e" and $T/drive.NAME for the others, so that a disk swap for one
# program leaves the other's disk alone; drive_to re-points the current
# session's drive, and both drives may lead to the same disk folder.
#
# The exec stand-in ($EXEC_PROBE, tests/e2e/exec_probe.cpp) appends to
# exec_probe.log in its working directory one line per argument
# ("argv[0]=exec"), then "cwd=<physical working directory>",
# "pwd=<$PWD>" and "argc=<count>", and prints "EXEC PROBE".

set -euo pipefail

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${SOURCE_DIR:=$(cd "$E2E_DIR/../.." && pwd)}"
: "${BUILD_DIR:=$SOURCE_DIR/build}"
: "${EXEC_PROBE:=$BUILD_DIR/tests/exec_probe}"
: "${E2E_TIMEOUT:=20}"
export SOURCE_DIR BUILD_DIR EXEC_PROBE

# The test's own folder: disks under $T/disks, the drive symlink at $T/drive.
T=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX")
mkdir -p "$T/disks" "$T/bin"

# The one interpreter of the test (see above).
if [[ -z "${E2E_PYTHON:-}" ]]; then
  E2E_PYTHON=$(python3 -c 'import sys; print(sys.executable)') || {
    rm -rf "$T"
    echo "FAIL: no python3 for the harness" >&2
    exit 1
  }
fi
export E2E_PYTHON
PYTHON=$E2E_PYTHON
ln -s "$PYTHON" "$T/bin/python3"
export PATH="$T/bin:$PATH"
TMUX_SOCKET="e2e-$$-${RANDOM}${RANDOM}"

# The current session, its drive and the folder of its runner's files.
SESSION=e2e
DRIVE=$T/drive
RUN=$T
SESSIONS=(e2e)

# use_session NAME: makes NAME the session the helpers work on.
use_session() {
  SESSION=$1
  if [[ $1 == e2e ]]; then
    DRIVE=$T/drive
    RUN=$T
  else
    DRIVE=$T/drive.$1
    RUN=$T/session.$1
    mkdir -p "$RUN"
    [[ " ${SESSIONS[*]} " == *" $1 "* ]] || SESSIONS+=("$1")
  fi
}

# In the sanitizer build the programs' reports go to files in $T/sanitizer
# (their standard error is the pane, where nobody reads it); e2e_cleanup
# fails the test when any report was written. A plain build ignores these.
# GCC's UndefinedBehaviorSanitizer ignores log_path next to the address
# sanitizer, so the programs' standard error is kept in $T/program.stderr
# and its reports are looked for there.
mkdir -p "$T/sanitizer"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$T/sanitizer/asan"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$T/sanitizer/ubsan"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}log_path=$T/sanitizer/lsan"
unset TMUX TMUX_PANE

# remain-on-exit and an empty remain-on-exit-format keep the last screen
# untouched even if the runner itself goes (no "Pane is dead" line). The
# server outlives each session (exit-empty off): a new session that met the
# old server still exiting would fail with "server exited unexpectedly".
cat >"$T/tmux.conf" <<'EOF'
set -s exit-empty off
set -g remain-on-exit on
set -g remain-on-exit-format ""
set -g status off
set -g escape-time 0
set -g history-limit 2000
set -g default-terminal tmux-256color
set -g default-shell /bin/sh
EOF

tm() { tmux -L "$TMUX_SOCKET" -f "$T/tmux.conf" "$@"; }

# run_in FOLDER PROGRAM ARG...: the built PROGRAM with ARG... in FOLDER,
# with no terminal at all (no TERM, standard input from /dev/null);
# standard output in $T/out, standard error in $T/err. Prints the exit
# status.
run_in() {
  local folder=$1 program=$2 status=0
  shift 2
  (cd "$folder" && exec env -u TERM "$BUILD_DIR/$program" "$@" </dev/null >"$T/out" 2>"$T/err") ||
    status=$?
  echo "$status"
}

# process_gone PID: the process has ended (a zombie has let go of its files
# and folders, so it counts as gone). Reads /proc, starts no process.
process_gone() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 0
  stat=${stat##*) }
  [[ ${stat%% *} == Z ]]
}

# Ends the current session and waits until its runner has gone: the kill of
# the session hangs up the pane's terminal, which ends the program (the
# runner writes its status) and then the runner. Until then the runner's
# folder is the drive (a mount there is busy) and a slow program (a
# sanitizer build's exit takes a while) could write its status after the
# next program has started.
end_session() {
  local runner
  runner=$(tm display -p -t "$SESSION" '#{pane_pid}' 2>/dev/null) || return 0
  tm kill-session -t "$SESSION" >/dev/null 2>&1 || true
  [[ -n "$runner" ]] || return 0
  local end=$((SECONDS + E2E_TIMEOUT))
  until process_gone "$runner"; do
    ((SECONDS < end)) || { echo "end_session: the runner of session $SESSION did not end" >&2; return 0; }
    sleep 0.05
  done
}

# Ends every session and removes the test's folder; a sanitizer report left
# by any program of the test is printed and fails the test.
e2e_cleanup() {
  local name
  for name in "${SESSIONS[@]}"; do
    use_session "$name"
    end_session
  done
  tm kill-server >/dev/null 2>&1 || true
  local reports=("$T"/sanitizer/*)
  if [[ -e "${reports[0]}" ]] || grep -qs "runtime error:" "$T/program.stderr"; then
    echo "FAIL: sanitizer report from a program of the test" >&2
    cat "$T"/sanitizer/* "$T/program.stderr" >&2 2>/dev/null
    rm -rf "$T"
    exit 1
  fi
  rm -rf "$T"
}
trap e2e_cleanup EXIT

# --- failing and checking -------------------------------------------------

# fail MESSAGE: prints the message and the current screen, ends the test.
fail() {
  echo "FAIL: $*" >&2
  if tm has-session -t "$SESSION" 2>/dev/null; then
    echo "--- screen of session $SESSION ---" >&2
    tm capture-pane -p -t "$SESSION" | cat -n >&2 || true
    echo "--------------" >&2
  fi
  exit 1
}

# skip_rest WHAT WHY: ends the test as skipped, because WHAT, the rest of
# it, cannot run here: status 77, which ctest reports as a skip, not a pass.
skip_rest() {
  echo "SKIP: $1: $2"
  exit 77
}

# private_cups_or_skip WHAT: skips the rest of the test when no private
# CUPS server (tests/e2e/cups.sh) can run for it: cupsd missing, or not root.
private_cups_or_skip() {
  command -v cupsd >/dev/null || skip_rest "$1" "cupsd is not installed"
  [[ $(id -u) -eq 0 ]] || skip_rest "$1" "a private CUPS server needs root"
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
  if [[ "$2" != "$3" ]]; then
    fail "$1: expected [$2], got [$3]"
  fi
  echo "ok: $1"
}

# expect_file_eq WHAT FILE EXPECTED_FILE: byte for byte.
expect_file_eq() {
  cmp -s "$2" "$3" || {
    diff <(od -c "$3") <(od -c "$2") >&2 || true
    fail "$1: $2 differs from $3"
  }
  echo "ok: $1"
}

# --- disks and files ------------------------------------------------------

# make_disk NAME: an empty disk folder; prints its path.
make_disk() {
  mkdir -p "$T/disks/$1"
  echo "$T/disks/$1"
}

# demo_disk NAME: a copy of demo/NAME as a disk folder; prints its path.
demo_disk() {
  rm -rf "$T/disks/$1"
  cp -a "$SOURCE_DIR/demo/$1" "$T/disks/$1"
  echo "$T/disks/$1"
}

# drive_to NAME: puts disk NAME into the current session's drive (re-points
# $T/drive, or $T/drive.SESSION, at once).
drive_to() {
  [[ -d "$T/disks/$1" ]] || fail "no disk $1"
  ln -sfn "disks/$1" "$DRIVE.new"
  mv -Tf "$DRIVE.new" "$DRIVE"
}

# dos_file PATH LINE...: a DOS text file, each line ended by CR LF.
dos_file() {
  local path=$1
  shift
  : >"$path"
  local line
  for line in "$@"; do printf '%s\r\n' "$line" >>"$path"; done
}

# raw_file PATH TEXT: a file holding exactly TEXT (printf %b escapes allowed).
raw_file() { printf '%b' "$2" >"$1"; }

# install_probe DISK_PATH NAME: the exec stand-in as NAME on that disk.
install_probe() { ln -sf "$EXEC_PROBE" "$1/$2"; }

# --- disk files ------------------------------------------------------------

# KEY: the keyed answers of the test disks the tests build (1234 repeated).
KEY=$(printf '1234%.0s' {1..19} | cut -c1-75)

# answers RIGHT: 75 answers, the first RIGHT equal to KEY, the rest not.
answers() {
  local right=$1 out="" i k
  for ((i = 0; i < 75; i++)); do
    k=${KEY:i:1}
    if ((i < right)); then out+=$k; else out+=$(((k % 9) + 1)); fi
  done
  printf '%s' "$out"
}

# score_file PATH NAME STATUS SLOT RIGHT: a score file in its written form
# (slot in two digits, no line end after the answers).
score_file() {
  printf '%s\r\n0012\r\n0345\r\n%s\r\n%02d\r\n%s' "$2" "$3" "$((10#$4))" "$(answers "$5")" >"$1"
}

# --- the program in its pane ----------------------------------------------

# start_program PROGRAM [ENV=VAL...]: PROGRAM ($BUILD_DIR/PROGRAM, or a path)
# in an 80 x 25 pane, started in the drive through the symlink so that $PWD
# is the drive's logical path. PANE_COLS / PANE_ROWS change the pane size.
# Its standard error goes to $T/program.stderr, not to the pane.
start_program() {
  local prog=$1
  shift
  [[ "$prog" == /* ]] || prog="$BUILD_DIR/$prog"
  [[ -x "$prog" ]] || fail "not built: $prog"
  [[ -e "$DRIVE" ]] || fail "no disk in the drive (drive_to first)"
  end_session
  rm -f "$RUN/program.pid" "$RUN/exit_status"
  local cmd
  cmd="cd $(printf %q "$DRIVE") && export PWD && exec env -u NO_COLOR TERM=tmux-256color"
  local kv
  for kv in "$@"; do cmd+=" $(printf %q "$kv")"; done
  cmd+=" $(printf %q "$PYTHON") $(printf %q "$E2E_DIR/pane_runner.py")"
  cmd+=" $(printf %q "$RUN/program.pid") $(printf %q "$RUN/exit_status") $(printf %q "$prog")"
  cmd+=" 2>>$(printf %q "$T/program.stderr")"
  tm new-session -d -s "$SESSION" -x "${PANE_COLS:-80}" -y "${PANE_ROWS:-25}" "$cmd"
}

# send KEY...: tmux key names (Escape, Enter, Space, Up, Down, F1, BSpace) or
# literal text. A lone Escape is told apart from a key sequence by the pause
# that follows it, so after an Escape send waits until the program has taken
# it (escape_taken) before it goes on; a program that reads no key meanwhile
# (held by gdb, stopped) gets the next keys after 5 s all the same.
send() {
  local k before sent
  for k in "$@"; do
    if [[ "$k" != Escape ]]; then
      tm send-keys -t "$SESSION" -- "$k"
      continue
    fi
    before=$(screen)
    sent=${EPOCHREALTIME/./}
    tm send-keys -t "$SESSION" -- Escape
    until escape_taken "$before" "$sent" 2>/dev/null; do
      ((${EPOCHREALTIME/./} - sent < 5000000)) || break
      sleep 0.02
    done
  done
}

# escape_taken SCREEN SENT: whether the program has taken the Escape sent at
# SENT (microseconds) when the screen read SCREEN: not within the 50 ms in
# which a byte that follows makes it part of a key, and then its screen has
# changed, or it has ended; or, where the Escape changes nothing, it has
# read the byte and 150 ms have passed, long past its wait for more.
escape_taken() {
  local waited=$((${EPOCHREALTIME/./} - $2))
  ((waited >= 50000)) || return 1
  pane_dead && return 0
  [[ "$(screen)" != "$1" ]] && return 0
  ((waited >= 150000)) && ((10#$(terminal_unread) == 0))
}

# terminal_unread: how many bytes typed into the current pane its program
# has not read yet.
terminal_unread() {
  "$PYTHON" -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])' \
    "$(tm display -p -t "$SESSION" '#{pane_tty}')"
}

# screen: the whole screen as text, one line per row, trailing blanks cut.
screen() { tm capture-pane -p -t "$SESSION"; }

# screen_history: the scrollback and the screen.
screen_history() { tm capture-pane -p -S - -t "$SESSION"; }

# screen_row N: one row of the screen, as screen prints it.
screen_row() { screen | sed -n "$(($1 + 1))p"; }

# screen_text ROW COL LEN: LEN characters from a position (blanks kept, and
# blanks past the end of the row).
screen_text() {
  local LC_ALL=C.UTF-8 rows line
  mapfile -t rows < <(tm capture-pane -p -N -t "$SESSION")
  line=${rows[$1]:-}
  printf -v line '%s%*s' "$line" "$(($2 + $3))" ""
  printf '%s\n' "${line:$2:$3}"
}

# wait_until COMMAND...: polls until the command succeeds, else fails.
wait_until() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || fail "timed out waiting for: $*"
    sleep 0.05
  done
}

screen_has() { screen | grep -qF -- "$1"; }
row_has() { screen_row "$1" | grep -qF -- "$2"; }
row_is() { [[ "$(screen_row "$1")" == "$2" ]]; }

# wait_for TEXT: until TEXT stands somewhere on the screen.
wait_for() { wait_until screen_has "$1"; }
# wait_row N TEXT: until row N holds TEXT.
wait_row() { wait_until row_has "$1" "$2"; }
screen_lacks() { ! screen_has "$1"; }

# wait_gone TEXT: until TEXT is no longer on the screen.
wait_gone() { wait_until screen_lacks "$1"; }

screen_is() { [[ "$(screen)" == "$1" ]]; }

# menu_alone [ROW COL TEXT]: the main menu stands with nothing over it:
# rows 13 to 22 blank inside its frame (where the messages and the wait for
# another program's write stand) and its prompt on row 23; with ROW COL
# TEXT, TEXT stands at that position too. From one look at the screen.
menu_alone() {
  local LC_ALL=C.UTF-8 rows blank r
  mapfile -t rows < <(tm capture-pane -p -N -t "$SESSION")
  printf -v blank '%77s' ""
  for ((r = 13; r <= 22; r++)); do [[ "${rows[r]:1:77}" == "$blank" ]] || return 1; done
  [[ "${rows[23]:-}" == *"<ESC> EXIT :  <F1> HELP"* ]] || return 1
  (($# < 3)) || [[ "${rows[$1]:$2:${#3}}" == "$3" ]]
}

# wait_screen EXPECTED [WHAT]: until the whole screen reads EXPECTED (rows
# joined by line feeds, trailing blanks and empty last rows cut); on a
# timeout the difference is shown.
wait_screen() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until screen_is "$1"; do
    if ((SECONDS >= end)); then
      diff <(echo "$1") <(screen) >&2 || true
      fail "${2:-screen}: the screen differs (< expected, > seen)"
    fi
    sleep 0.05
  done
  echo "ok: ${2:-screen}"
}

# pane_dead: the program has ended (its exit status is known).
pane_dead() { [[ -s "$RUN/exit_status" ]]; }

# wait_exit: waits until the program has ended and prints its exit status
# (128 + N when signal N ended it).
wait_exit() {
  wait_until pane_dead
  cat "$RUN/exit_status"
}

# program_pid: the process id of the program in the pane.
program_pid() {
  wait_until test -s "$RUN/program.pid"
  cat "$RUN/program.pid"
}

# resize_pane COLS ROWS: changes the terminal size under the running program.
resize_pane() { tm resize-window -t "$SESSION" -x "$1" -y "$2"; }

# The SGR state of one cell, from capture-pane -e (screen_cells.py).
attr_decode() {
  tm capture-pane -p -e -N -t "$SESSION" | "$PYTHON" "$E2E_DIR/screen_cells.py" attr "$1" "$2" "$3"
}

# attr_at ROW COL: the PC attribute byte of one cell, as two hex digits.
attr_at() { attr_decode "$1" "$2" cga; }
# attr_span ROW COL LEN: the attribute bytes of LEN cells from a position,
# joined by blanks ("07 07 03"), from one look at the screen.
attr_span() { cell_span "$@" | sed -n 2p; }
# cell_span ROW COL LEN: the glyphs of LEN cells from a position on one
# line and their attribute bytes on the next, from one look at the screen.
cell_span() {
  tm capture-pane -p -e -N -t "$SESSION" | "$PYTHON" "$E2E_DIR/screen_cells.py" span "$1" "$2" "$3"
}
# attr_sgr ROW COL: the terminal attributes of one cell, decoded.
attr_sgr() { attr_decode "$1" "$2" raw; }

# screen_look: the screen as a user sees it, one line per row: each cell's
# glyph and colours, a blank by its background alone (what SGR state tmux
# keeps for a blank is not seen); for comparing two screens.
screen_look() { tm capture-pane -p -e -N -t "$SESSION" | "$PYTHON" "$E2E_DIR/screen_cells.py" look; }

# screen_glyphs: the screen as screen gives it, but the cells of the
# line-drawing set as the box lines they show (capture-pane -p gives their
# VT100 letters).
screen_glyphs() { tm capture-pane -p -e -t "$SESSION" | "$PYTHON" "$E2E_DIR/screen_cells.py" text; }

# screen_is_page PROGRAM COLOURS: the screen is, cell for cell and colours
# included, the text page in the memory of the running PROGRAM (a name in
# $BUILD_DIR or a path), whose terminal has COLOURS colours (8: bright
# foregrounds show bold, backgrounds are never bright). Prints the cells
# that differ.
screen_is_page() {
  local prog=$1
  [[ "$prog" == /* ]] || prog="$BUILD_DIR/$prog"
  tm capture-pane -p -e -N -t "$SESSION" |
    "$PYTHON" "$E2E_DIR/screen_cells.py" page "$(program_pid)" "$prog" "$2"
}

# wait_page PROGRAM COLOURS WHAT: until the screen is the page; on a timeout
# the cells that differ are shown.
wait_page() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until screen_is_page "$1" "$2" >/dev/null 2>&1; do
    if ((SECONDS >= end)); then
      screen_is_page "$1" "$2" >&2 || true
      fail "$3: the screen is not the page"
    fi
    sleep 0.05
  done
  echo "ok: $3"
}
