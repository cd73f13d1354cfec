# Start-up: a missing help file (in a folder that is no disk, on the
# MANAGEMENT disk, a TEST disk in the drive), a standard input or output
# that is not a terminal and a terminal type terminfo cannot drive end the
# program with 23 error lines, status 99 and one line on standard error that
# says what to do. A window smaller than 80 x 25 is asked, on one line, to grow: the
# program starts as soon as it is large enough, and Escape ends it as above.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

# expect_fatal WHAT LINE HINT: the history holds LINE 23 times and nothing
# else, and standard error holds HINT alone.
expect_fatal() {
  expect_eq "$1: exit status" 99 "$(wait_exit)"
  local all
  all=$(screen_history | grep -v '^ *$')
  expect_eq "$1: error lines" 23 "$(grep -cxF -- "$2" <<<"$all")"
  expect_eq "$1: other lines" 0 "$(grep -cvxF -- "$2" <<<"$all" || true)"
  expect_eq "$1: hint" "$3" "$(cat "$T/program.stderr")"
  : >"$T/program.stderr"
}

VIDEO="ERROR : video must be in 80 column text mode main"

# Each program opens its own help file: the other one does not do.
disk=$(make_disk other_help_only)
cp "$SOURCE_DIR/demo/management/mang1.hlp" "$disk/"
drive_to other_help_only
start_program listdel
expect_fatal "listdel without mang2.hlp" "ERROR : can't open file HELP_FILE" \
  "listdel: mang2.hlp is not in the folder $T/drive, which is no MANAGEMENT disk (it has no emang.txt): start listdel in the folder of the MANAGEMENT disk"

rm "$disk/mang1.hlp"
cp "$SOURCE_DIR/demo/management/mang2.hlp" "$disk/"
: >"$disk/emang.txt"
start_program saveload
expect_fatal "saveload without mang1.hlp" "ERROR : can't open file HELP_FILE" \
  "saveload: mang1.hlp is missing from the MANAGEMENT disk: copy it onto the disk from a backup, then start saveload again"

# A test disk left in the drive at the start.
demo_disk test2 >/dev/null
drive_to test2
start_program listdel
expect_fatal "listdel on a test disk" "ERROR : can't open file HELP_FILE" \
  "listdel: mang2.hlp is not here: TEST disk #2 is in the drive (it carries english2.txt): put the MANAGEMENT disk in the drive, then start listdel again"

menu_disk management >/dev/null
drive_to management

# size_line COLS ROWS: the line shown while the window is too small.
size_line() { echo "Needs 80 x 25, the window is $1 x $2: enlarge the window, or press Escape"; }

# A start at 80 x 24; the window shrinks, then grows to 80 x 25: the menu.
for program in "${PROGRAMS[@]}"; do
  PANE_COLS=80 PANE_ROWS=24 start_program "$program"
  wait_row 0 "$(size_line 80 24)"
  resize_pane 80 20
  wait_row 0 "$(size_line 80 20)"
  resize_pane 80 25
  wait_menu "$program" 0
  send Down
  wait_menu "$program" 1
  send Escape
  expect_eq "$program exit status" 157 "$(wait_exit)"
  expect_eq "$program leaves a clean screen" "" "$(screen_history | tr -d ' \n')"
done

# Escape while the window is too small.
for size in "79 25 saveload" "80 24 listdel"; do
  read -r cols rows program <<<"$size"
  PANE_COLS=$cols PANE_ROWS=$rows start_program "$program"
  wait_row 0 "$(size_line "$cols" "$rows")"
  send Escape
  expect_fatal "$program on a $cols x $rows window, Escape" "$VIDEO" \
    "$program: the window is $cols x $rows, smaller than 80 x 25: enlarge the window, then start $program again"
done

# Terminal types that terminfo does not know or that cannot place the cursor.
start_program listdel TERM=no-such-terminal
expect_fatal "an unknown terminal type" "$VIDEO" \
  "listdel: the terminal type TERM=no-such-terminal is not known here: set TERM to the terminal's type (xterm-256color, linux, vt220)"
start_program saveload TERM=dumb
expect_fatal "a terminal without cursor addressing" "$VIDEO" \
  "saveload: the terminal type TERM=dumb cannot place the cursor: set TERM to the terminal's type (xterm-256color, linux, vt220)"

# No terminal: the error at once, without waiting for anything.
(cd "$T/drive" && exec "$BUILD_DIR/listdel" </dev/null >"$T/out" 2>"$T/err") && status=0 || status=$?
expect_eq "standard input not a terminal: exit status" 99 "$status"
expect_eq "standard input not a terminal: error lines" 23 "$(grep -cxF -- "$VIDEO" "$T/out")"
expect_eq "standard input not a terminal: hint" \
  "listdel: standard input is not a terminal: start listdel in a terminal window, its input not redirected" \
  "$(cat "$T/err")"

cat >"$T/redirected.sh" <<EOF
#!/bin/sh
exec '$BUILD_DIR/saveload' >'$T/out'
EOF
chmod +x "$T/redirected.sh"
start_program "$T/redirected.sh"
expect_eq "standard output not a terminal: exit status" 99 "$(wait_exit)"
expect_eq "standard output not a terminal: error lines" 23 "$(grep -cxF -- "$VIDEO" "$T/out")"
expect_eq "standard output not a terminal: hint" \
  "saveload: standard output is not a terminal: start saveload in a terminal window, its output not redirected" \
  "$(cat "$T/program.stderr")"
