# A paste is never a key: text with menu letters, Space, line ends, the
# disk-swap key and a keypad key, pasted at listdel's menu, in each grid and
# at each kind of prompt, through the terminal's bracketed paste (which the
# programs turn on), with the markers sent bare and split across two writes,
# changes nothing on the disks and nothing on the screen.
. "$(dirname "$0")/lib.sh"

MGMT=$(demo_disk management)
rm "$MGMT/manage.exe" # a start of entry E would also leave the screen as it was
demo_disk test1 >/dev/null
demo_disk test2 >/dev/null
drive_to management
export PANE_ROWS=26 # the row below the page shows the swaps

START=$'\033[200~'
END=$'\033[201~'
# At the menu "c" opens the Delete grid and CR runs an entry; in a grid CR
# picks (deletes) the student under the cursor; Space goes on at a prompt
# and closes the help page; ESC [ 1 ; 5 S is Ctrl-F4, ESC O B keypad Down.
TEXT=$'Scores: cat 12\r \033[1;5S\033OB\rd\r'

# The page (rows 0 to 24, glyphs and colours) and the cursor; the disks.
page_state() {
  screen_look | sed -n 1,25p
  tm display -p -t "$SESSION" '#{cursor_x},#{cursor_y}'
}
disks_state() { (cd "$T/disks" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# paste BYTES: into the pane as they stand (no markers of tmux's own).
paste() {
  tm set-buffer -b paste -- "$1"
  tm paste-buffer -d -b paste -t "$SESSION"
}

# next_disk DISK: Ctrl-F4, which the program does not see as a key, and the
# drive then holding DISK: every byte sent before it has been read.
drive_holds() { [[ "$(readlink "$T/drive")" == "disks/$1" ]]; }
next_disk() {
  tm send-keys -t "$SESSION" -H 1b 5b 31 3b 35 53
  wait_until drive_holds "$1"
}

# unchanged WHAT: the page and the disks are as PAGE and DISKS hold them.
unchanged() {
  if [[ "$(page_state)" != "$PAGE" ]]; then
    diff <(echo "$PAGE") <(page_state) >&2 || true
    fail "$1: the screen changed (< before, > after)"
  fi
  [[ "$(disks_state)" == "$DISKS" ]] || fail "$1: a disk changed"
  echo "ok: $1"
}

# paste_every_way WHERE: the text pasted three ways at the program's place;
# the three swaps between them take the drive round to the management disk.
paste_every_way() {
  PAGE=$(page_state)
  DISKS=$(disks_state)
  tm set-buffer -b paste -- "$TEXT"
  tm paste-buffer -p -d -b paste -t "$SESSION"
  next_disk test1
  unchanged "$1: a bracketed paste"
  paste "$START$TEXT$END"
  next_disk test2
  unchanged "$1: a paste with the markers sent bare"
  paste "$START${TEXT:0:9}"
  sleep 0.3
  paste "${TEXT:9}$END"
  next_disk management
  unchanged "$1: a paste in two writes"
}

echo "--- listdel"
start_program listdel "PRN=$T/no such folder/printer"
wait_for "[X]A. List/Print Students in ENGLISH TEST #1 File"
paste_every_way "listdel's menu"
send F1
wait_for "<SPACE BAR> CONTINUE"
paste_every_way "the help page"
send Space
wait_gone "<SPACE BAR> CONTINUE"
send a
wait_for "<F9> PRINT"
paste_every_way "the List/Print grid at its F9 prompt"
send F9
wait_for "PRINTER NOT SELECTED"
paste_every_way "the printer's Space prompt"
send Space
wait_gone "PRINTER NOT SELECTED"
send Escape
wait_for "[X]A. List/Print Students in ENGLISH TEST #1 File"
send c
wait_for "<ENTER> to Make SELECTION"
paste_every_way "the Delete grid"
send Escape
wait_for "[X]A. List/Print Students in ENGLISH TEST #1 File"
pane_dead && fail "listdel ended"
send Escape
expect_eq "listdel ends on Escape" 157 "$(wait_exit)"

echo "--- saveload"
start_program saveload
wait_for "[X]A. Save ENGLISH Test 1 Score File to MANAGEMENT DISK"
send a
wait_for "Place ACT ENGLISH TEST #1 disk in drive"
paste_every_way "saveload's disk request"
send Escape
expect_eq "saveload ends on Escape at the request" 157 "$(wait_exit)"
start_program saveload
wait_for "[X]A. Save ENGLISH Test 1 Score File to MANAGEMENT DISK"
send c
wait_for "<ENTER> to Make SELECTION"
paste_every_way "saveload's name grid"
send Escape
wait_for "[X]A. Save ENGLISH Test 1 Score File to MANAGEMENT DISK"
send Escape
expect_eq "saveload ends on Escape" 157 "$(wait_exit)"
