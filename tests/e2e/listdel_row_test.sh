# The row below the page after listdel's commands: a print run says how many
# reports went to which printer, a printer that is not selected says why
# (window 9's message stays as it is), a delete names the student; each
# notice goes at the next key or swap and the row names the disk again. The
# row is in the page's colours across its whole width on every kind of
# terminal; at 80 x 25 the title carries the notices and the page's bytes
# are those of a terminal without a title.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
expected_run "$T/expected"
DRIVE_LINE="Drive: management - MANAGEMENT disk of management   Ctrl-F4: next disk"

row_shows() { [[ "$(screen_row 25)" == "$1" ]]; }
expect_row() {
  wait_until row_shows "$1"
  echo "ok: row: $1"
}
title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }

# row_colours: how the 80 cells of the row below the page look, each look
# once: " (BG)" for a blank, "G(FG,BG,BOLD,UL,REV)" for a character.
row_colours() {
  tm capture-pane -p -e -N -t "$SESSION" | python3 "$E2E_DIR/screen_cells.py" looks 25 80 |
    sed -E 's/[^ (]+\(/(/g' | tr ' ' '\n' | grep -v '^$' | sort -u | xargs
}

# to_f9 [ENV=VAL...]: listdel at 80 x 26 with the settings given, at the F9
# prompt of test #1.
to_f9() {
  PANE_ROWS=26 start_listdel "$@"
  wait_menu
  expect_row "$DRIVE_LINE"
  send a
  wait_for "<F9> PRINT"
}

echo "--- a printer that is not selected: the cause on the row, and what to do"
mkdir "$T/f"
device=/dev/no-such-printer-$$
spool_fix="make the folder (or put its disk in), or set PRN to a file in a folder that is there"
for case in "$T/spool/printed|no folder $T/spool: $spool_fix" \
  "$device|no device $device: connect the printer, or set PRN=cups:QUEUE or PRN=/path/to/file" \
  "$T/f|$T/f is a folder, not a file or a device: set PRN to a file in it, such as PRN=$T/f/printout.txt"; do
  prn=${case%%|*}
  to_f9 PRN="$prn"
  send F9
  wait_for " PRINTER NOT SELECTED"
  expect_eq "PRN=$prn: window 9's message" " PRINTER NOT SELECTED" "$(screen_text 19 20 21)"
  expect_notice "Printer not selected: ${case#*|}"
  send Space
  wait_for "<F9> PRINT"
  expect_row "$DRIVE_LINE"
  send Escape
  wait_menu
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
done
[[ ! -e "$T/spool" && ! -e "$device" ]] || fail "a printer that is not selected was made"

echo "--- a print run: how many reports to which printer, and whom it left out"
# CARL's score file is missing: the list shows him finished, the run passes
# over him, and the row names him.
to_f9 PRN="$T/printed"
send F9
wait_menu
expect_notice "Printed 2 reports, 1 in progress, of test #1, appended to $T/printed; not printed: CARL (score file missing)"
expect_file_eq "the run printed" "$T/printed" "$T/expected"
send Down
expect_row "$DRIVE_LINE"
send Escape
expect_eq "exit status" 157 "$(exit_status)"

to_f9 PRN=/dev/full
send F9
expect_incomplete_notice
expect_notice "Printout incomplete: 2 reports, 1 in progress, of test #1 to device /dev/full; not printed: CARL (score file missing)"
send Space
wait_menu
expect_row "$DRIVE_LINE"
send Escape
expect_eq "exit status" 157 "$(exit_status)"

echo "--- a delete names the student; a swap takes the notice away too"
cp -a "$MGMT" "$T/kept"
PANE_ROWS=26 start_listdel
wait_menu
send c
wait_for "<ENTER> to Make SELECTION"
send Enter
expect_row "Deleted ANN from slot 1 of test #1 of management - Ctrl-U: undo"
send C-F4
expect_row "Disk not swapped: there is no other disk"
send Enter
expect_row "Deleted BEN from slot 2 of test #1 of management - Ctrl-U: undo"
send Escape
wait_menu
expect_row "$DRIVE_LINE"
send Escape
expect_eq "exit status" 157 "$(exit_status)"

echo "--- the row in the page's colours across the whole width"
# tmux-256color has no bce (the row is written to its end), xterm-256color
# has (erased); ansi has neither bce nor xenl (the last cell of the last row
# is reached by an insert, and nothing scrolls); monochrome is plain.
for term in tmux-256color xterm-256color ansi; do
  PANE_ROWS=26 start_listdel TERM="$term"
  wait_menu
  expect_row "$DRIVE_LINE"
  expect_eq "$term: the row's cells" "(0) (7,0,0,0,0)" "$(row_colours)"
  expect_eq "$term: nothing scrolled" "┌" "$(screen_text 0 0 1)"
  send Escape
  expect_eq "exit status" 157 "$(exit_status)"
done
PANE_ROWS=26 start_listdel NO_COLOR=1
wait_menu
expect_row "$DRIVE_LINE"
expect_eq "monochrome: the row's cells" "(-1) (-1,-1,0,0,0)" "$(row_colours)"
send Escape
expect_eq "exit status" 157 "$(exit_status)"

echo "--- 80 x 25: the title carries the notices, the page's bytes do not change"
# A terminal type of tmux-256color's codes without a title, for the page alone.
infocmp -x tmux-256color | sed -e 's/^tmux-256color|[^,]*,/untitled-256color|tmux-256color without a title,/' \
  -e 's/\b\(hs\|tsl=[^,]*\|fsl=[^,]*\|dsl=[^,]*\),//g' >"$T/untitled.src"
mkdir -p "$T/terminfo"
tic -x -o "$T/terminfo" "$T/untitled.src" || fail "tic failed"
# stream LOG: what the program sent, its title codes taken out.
stream() { python3 -c 'import re,sys; sys.stdout.buffer.write(re.sub(rb"\x1b\]0;[^\x07]*\x07", b"", open(sys.argv[1],"rb").read()))' "$1"; }
titles() { python3 -c 'import re,sys; print("\n".join(t.decode() for t in re.findall(rb"\x1b\]0;([^\x07]*)\x07", open(sys.argv[1],"rb").read())))' "$1"; }
logged_run() {
  local log=$1
  shift
  rm -rf "$MGMT" && cp -a "$T/kept" "$MGMT"
  printf '#!/bin/sh\nexec python3 %q %q %q\n' "$E2E_DIR/pty_logger.py" "$log" "$BUILD_DIR/listdel" >"$T/logged.sh"
  chmod +x "$T/logged.sh"
  start_program "$T/logged.sh" PRN="$T/spool/printed" TERMINFO="$T/terminfo" "$@"
  wait_menu
  send c
  wait_for "<ENTER> to Make SELECTION"
  send Enter
  wait_for "BEN "
  wait_until screen_lacks "ANN "
  if [[ $# -eq 0 ]]; then wait_until title_is "Deleted ANN from slot 1 of test #1 of management - Ctrl-U: undo"; fi
  send Escape
  wait_menu
  send a
  wait_for "<F9> PRINT"
  send F9
  wait_for " PRINTER NOT SELECTED"
  if [[ $# -eq 0 ]]; then wait_until title_is "Printer not selected: no folder $T/spool: $spool_fix"; fi
  send Space
  wait_for "<F9> PRINT"
  send Escape
  wait_menu
  send Escape
  expect_eq "exit status" 157 "$(wait_exit)"
}
logged_run "$T/titled.log"
logged_run "$T/untitled.log" TERM=untitled-256color
expect_eq "the titles, in order" "Drive: management - MANAGEMENT disk of management
Deleted ANN from slot 1 of test #1 of management - Ctrl-U: undo
Drive: management - MANAGEMENT disk of management
Printer not selected: no folder $T/spool: $spool_fix
Drive: management - MANAGEMENT disk of management" "$(titles "$T/titled.log")"
expect_eq "no title without one" "" "$(titles "$T/untitled.log")"
cmp -s <(stream "$T/titled.log") "$T/untitled.log" || fail "the page's bytes depend on the notices"
echo "ok: the page's bytes are those of a terminal without a title"
