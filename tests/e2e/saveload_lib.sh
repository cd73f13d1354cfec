# Disks for the saveload end-to-end tests, built with printf as DOS files:
# a management disk, test disk #1 and test disk #2. Sourced after lib.sh.

CATEGORIES=$(printf '123456%.0s' {1..13} | cut -c1-75)        # item categories

# roster_file PATH LINE1 ... LINE32 (missing lines are "*").
roster_file() {
  local path=$1 k
  shift
  : >"$path"
  for ((k = 1; k <= 32; k++)); do
    if (($# > 0)); then printf '%s\r\n' "$1" >>"$path"; shift; else printf '*\r\n' >>"$path"; fi
  done
}

# student N: a used roster line for slot N.
student() { printf 'STUDENT %-15s comp. 40' "$1"; }

# summary NAME LABEL COUNT: the roster line a save writes.
summary() { printf '%-23s %s %2d' "$1" "$2" "$3"; }

# The three disks. The management disk holds four students in each roster.
make_disks() {
  MGMT=$(make_disk management)
  TEST1=$(make_disk test1)
  TEST2=$(make_disk test2)
  : >"$MGMT/emang.txt"
  : >"$TEST1/english1.txt"
  : >"$TEST2/english2.txt"
  printf 'ACT ENGLISH KEY\r\n%s%s' "$KEY" "$CATEGORIES" >"$MGMT/ae_act.dat"
  printf 'ACT ENGLISH KEY 2\r\n%s%s' "$KEY" "$CATEGORIES" >"$MGMT/ae_ac2.dat"
  printf '2                          3\r\nSAVE AND LOAD HELP\r\n' >"$MGMT/mang1.hlp"
  roster_file "$MGMT/eng1.dat" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)"
  roster_file "$MGMT/eng2.dat" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)"
}

# snapshot: every file of every disk with its checksum.
snapshot() { (cd "$T/disks" && find . -type f | sort | xargs md5sum); }

# Window 9's message: text at screen row 18, column 22; the continue prompt
# at row 21, column 22 (prompt_row 21) or row 22 for the load's request.
CONTINUE="<SPACE BAR> CONTINUE :  <ESC> EXIT "

# expect_message TEXT ATTR: waits for TEXT at row 18, column 22 with the
# continue prompt below it, then checks both's attributes in one look at the
# screen that shows both: a redraw of the whole page (after a stop and a
# go-on) may be under way, and a second look could find its cells not drawn
# yet.
expect_message() {
  wait_until message_shown "$1"
  local look
  mapfile -t look <"$RUN/message.look"
  expect_eq "message [$1] attribute" "$2" "${look[1]:0:2}"
  expect_eq "continue prompt under [$1]" "$CONTINUE" "${look[2]}"
  expect_eq "continue prompt attribute" 07 "${look[3]:0:2}"
}
# message_shown TEXT: one look at the screen shows TEXT and the continue
# prompt in window 9; its glyphs and attributes are kept in
# $RUN/message.look. The text alone is looked for first, without Python.
message_shown() {
  text_at 18 22 "$1" && text_at 21 22 "$CONTINUE" || return 1
  tm capture-pane -p -e -N -t "$SESSION" |
    "$PYTHON" "$E2E_DIR/screen_cells.py" span 18 22 ${#1} 21 22 ${#CONTINUE} >"$RUN/message.look"
  local look
  mapfile -t look <"$RUN/message.look"
  [[ ${look[0]} == "$1" && ${look[2]} == "$CONTINUE" ]]
}

# save_through ENTRY TEST_DISK: a whole save from the menu: entry a or b,
# the test disk swapped in at its request, the management disk put back at
# its request, and the menu again. The disk's name begins with test1 or
# test2 (test1, test1fay).
save_through() {
  local number=${2#test}
  number=${number:0:1}
  send "$1"
  expect_message "Place ACT ENGLISH TEST #$number disk in drive" 03
  drive_to "$2"
  send Space
  expect_message "Place MANAGEMENT disk back in drive " 03
  drive_to management
  send Space
  wait_menu
}

# to_management_request DISK: the current session's save from its menu up
# to the request for the management disk, DISK read; the management disk in
# the drive again.
to_management_request() {
  send a
  wait_until text_at 18 22 "Place ACT ENGLISH TEST #1 disk in drive"
  drive_to "$1"
  send Space
  wait_until text_at 18 22 "Place MANAGEMENT disk back in drive "
  drive_to management
}

# text_at ROW COL TEXT: whether TEXT stands at that position.
text_at() { [[ "$(screen_text "$1" "$2" ${#3})" == "$3" ]]; }

MENU_B=" [ ]B. Save ENGLISH Test 2 Score File to MANAGEMENT DISK"

# wait_menu: until the main menu stands alone: no message, no wait for
# another program's write over it.
wait_menu() { wait_until menu_alone 6 16 "$MENU_B"; }
# no_message: no message window stands (its continue prompt), and no wait
# for another program's write, whose prompt has none.
no_message() {
  local shown
  shown=$(screen)
  [[ "$shown" != *"$CONTINUE"* && "$shown" != *"$BUSY_PROMPT"* ]]
}
BUSY_PROMPT="PLEASE WAIT  :  <ESC> GIVE UP"

# The load's request for the test disk: the disk line at row 18 and the
# student's name at row 20, column 31, both cyan; the prompt at row 22.
expect_request() {
  wait_until text_at 20 31 "$2"
  expect_eq "request line" "$1" "$(screen_text 18 22 ${#1})"
  expect_eq "request attribute" 03 "$(attr_at 18 22)"
  expect_eq "student label" "STUDENT: $2" "$(screen_text 20 22 $((9 + ${#2})))"
  expect_eq "student label attribute" 07 "$(attr_at 20 22)"
  expect_eq "student name attribute" 03 "$(attr_at 20 31)"
  expect_eq "request prompt" "$CONTINUE" "$(screen_text 22 22 ${#CONTINUE})"
  expect_eq "request prompt attribute" 07 "$(attr_at 22 22)"
}

NAMES_HEADER="         NAMES                                    NAMES"

# grid_cursor_at ROW COL: the selection cursor "X" stands there, in cyan
# (its glyph looked for first, without Python).
grid_cursor_at() { text_at "$1" "$2" X && [[ "$(cell_span "$1" "$2" 1)" == $'X\n03' ]]; }

# expect_consistent DISK_PATH [TEST]: on a management disk, the roster of
# test 1 (or 2) and the score files agree, byte for byte as a save writes
# them: each used roster line is the summary of its slot's score file (name
# field, status label, answers right against the disk's key), whose slot line
# is the slot; an empty slot has no score file; and no temporary or lock
# file is left on the disk.
expect_consistent() {
  local disk=$1 test=${2:-1} problems
  local roster=eng$test.dat prefix=se_act.x key=ae_act.dat
  if [[ $test == 2 ]]; then prefix=se_ac2.x key=ae_ac2.dat; fi
  problems=$("$PYTHON" - "$disk" "$roster" "$prefix" "$key" <<'PY'
import os, sys
disk, roster, prefix, key_file = sys.argv[1:]
labels = ["     ", "*****", "     ", "     ", "comp.", "*****", "     ", "     ", "comp."]
key = open(os.path.join(disk, key_file), "rb").read().split(b"\r\n", 1)[1][:75]
lines = open(os.path.join(disk, roster), "rb").read().split(b"\r\n")
out = []
if len(lines) != 33 or lines[32] != b"":
    out.append("%s: not 32 lines in DOS form" % roster)
for k, line in enumerate(lines[:32], 1):
    path = os.path.join(disk, "%s%02d" % (prefix, k))
    if line.startswith(b"*"):
        if os.path.exists(path):
            out.append("slot %d is empty but %s%02d is there" % (k, prefix, k))
        continue
    if not os.path.exists(path):
        out.append("slot %d (%s) has no score file" % (k, line.decode()))
        continue
    f = open(path, "rb").read().split(b"\r\n")
    status, answers = int(f[3]), f[5]
    right = sum(a == b for a, b in zip(answers, key)) if status in (4, 8) else 0
    summary = b"%-23s %s %2d" % (f[0][:23], labels[status].encode(), right)
    if line != summary:
        out.append("slot %d: roster [%s], score file [%s]" % (k, line.decode(), summary.decode()))
    if f[4] != b"%02d" % k:
        out.append("slot %d: score file carries slot %s" % (k, f[4].decode()))
for name in sorted(os.listdir(disk)):
    if name.startswith("."):
        out.append("left on the disk: " + name)
print("\n".join(out))
PY
  )
  [[ -z "$problems" ]] || fail "$disk, test $test: $problems"
  echo "ok: roster and score files agree on $(basename "$disk")"
}
