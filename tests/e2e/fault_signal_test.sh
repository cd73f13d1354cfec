# The terminal goes away (SIGHUP) or the program is told to stop (SIGTERM,
# SIGINT), at a prompt and inside each writer (held there by gdb): the
# program ends by the signal, no file is left half-written, no temporary
# file is left on the disks, and the terminal is given back as it was found.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

declare -A SIGNAL_STATUS=([HUP]=129 [INT]=130 [TERM]=143)

# hang_up: the terminal goes away: the tmux session is killed, which hangs
# up the pane's terminal; the program finds it gone at its next key read.
# The runner, which leads the pane's session, still records the exit status.
hang_up() { tm kill-session -t e2e; }

# --- at a prompt ------------------------------------------------------------

# A signal at the menu, at the Delete grid and at the save's management disk
# request (the test disk already carries its slot).
fault_disks 99
for signal in TERM HUP INT; do
  drive_to management
  case $signal in
  TERM)
    start_wrapped listdel
    wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
    ;;
  HUP)
    to_writer delete start_wrapped
    ;;
  INT)
    to_writer score start_wrapped
    score_file "$T/x05" "STUDENT 4" 8 05 70
    expect_file_eq "test disk carries slot 05" "$TEST1/se_act.dat" "$T/x05"
    ;;
  esac
  echo "--- SIG$signal at a prompt"
  listing=$(disk_listing)
  kill -"$signal" "$(wrapped_pid)"
  expect_eq "ended by SIG$signal" "${SIGNAL_STATUS[$signal]}" "$(wrapped_status)"
  expect_terminal_restored
  expect_no_temp
  expect_eq "nothing changed" "$listing" "$(disk_listing)"
done

# The terminal goes away at the load's test disk request.
echo "--- hang-up at a prompt"
fault_disks
to_writer load
listing=$(disk_listing)
hang_up
expect_eq "ended by the hang-up" 129 "$(wait_exit)"
expect_no_temp
expect_eq "nothing changed" "$listing" "$(disk_listing)"

# --- inside a writer --------------------------------------------------------
# Each writer is held at one of three points of its commit: its start (the
# temporary file made, nothing in it yet), the sync (the new text written to
# it) and the rename (about to replace the old file).

# signal_in_writer WRITER SIGNAL POINT: SIGNAL is HUP, INT or TERM sent with
# kill, or GONE for the terminal going away; POINT is start, fsync or rename.
signal_in_writer() {
  local w=$1 signal=$2 point=$3 then=""
  echo "--- $w: SIG$signal at its $point"
  fault_disks
  if [[ $signal == GONE ]]; then to_writer "$w"; else to_writer "$w" start_wrapped; fi
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  [[ $point == start ]] || then=$point
  [[ $then != rename ]] || then=renameat
  local pid
  if [[ $signal == GONE ]]; then pid=$(program_pid); else pid=$(wrapped_pid); fi
  gdb_arm "$pid" drive_commit "${WRITER_AFTER[$w]}" "$then"
  send "${WRITER_KEY[$w]}"
  gdb_wait_stop
  if [[ $signal == GONE ]]; then hang_up; else kill -"$signal" "$pid"; fi
  gdb_release
  if [[ $signal == GONE ]]; then
    expect_eq "ended by the hang-up" 129 "$(wait_exit)"
  else
    expect_eq "ended by SIG$signal" "${SIGNAL_STATUS[$signal]}" "$(wrapped_status)"
    expect_terminal_restored
  fi
  expect_no_temp
  if [[ $signal == GONE ]]; then
    # The hang-up sends SIGHUP to the session's leader, the runner, not to
    # the program: the writer may finish and the program end at its next
    # key read. Its file is then the new one, complete.
    new_file "$w" "$T/new"
    if cmp -s "$T/disks/${WRITER_FILE[$w]}" "$T/new"; then
      echo "ok: ${WRITER_FILE[$w]} is the new file, complete"
      listing=$(grep -v "${WRITER_FILE[$w]}" <<<"$listing" | grep -v se_act.x01)
      expect_eq "nothing else changed" "$listing" \
        "$(disk_listing | grep -v "${WRITER_FILE[$w]}" | grep -v se_act.x01)"
      return
    fi
  fi
  expect_kept "${WRITER_FILE[$w]}"
  if [[ $w == roster ]]; then
    new_file score "$T/new_score"
    expect_file_eq "score file of the save complete" "$MGMT/se_act.x04" "$T/new_score"
    expect_eq "nothing else changed" "$(grep -v se_act.x04 <<<"$listing")" \
      "$(disk_listing | grep -v se_act.x04)"
  else
    expect_eq "nothing else changed" "$listing" "$(disk_listing)"
  fi
}

# new_file WRITER PATH: the file the writer writes, as it should be whole.
new_file() {
  case $1 in
  delete) roster_file "$2" "*" "$(student 2)" "$(student 3)" "$(student 4)" ;;
  rewrite | score) score_file "$2" "STUDENT 4" 8 04 70 ;;
  roster)
    roster_file "$2" "$(student 1)" "$(student 2)" "$(student 3)" "$(summary "STUDENT 4" comp. 70)"
    ;;
  load) cp "$MGMT/se_act.x01" "$2" ;;
  esac
}

signal_in_writer delete TERM fsync
signal_in_writer rewrite HUP fsync
signal_in_writer score TERM start
signal_in_writer roster INT rename
signal_in_writer load GONE rename
signal_in_writer delete GONE start
