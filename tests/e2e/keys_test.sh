# The keys of today's keyboards, sent through tmux at the menu and at every
# prompt: Alt with a letter, F11 and F12, Ctrl or Shift with cursor and
# function keys, and pastes end nothing and change nothing; the keypad acts
# as a PC's, its cursor keys moving the marker and its Enter running the
# entry. A key read interrupted by a signal (EINTR) reads on.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/menu_lib.sh"

MGMT=$(demo_disk management)
rm "$MGMT/manage.exe"  # entry E is then a pass of the menu after a failed start
demo_disk test1 >/dev/null
drive_to management

# stray_keys: keys that a PC gives as words no prompt uses, and a paste of
# letters no prompt uses, plain and between the markers of a bracketed paste.
stray_keys() {
  send M-a M-x F11 F12 C-Left C-Right C-Up S-F1 M-F2
  tm set-buffer -b stray "xyz"
  tm paste-buffer -d -b stray -t e2e
  tm send-keys -t e2e -H 1b 5b 32 30 30 7e 71 77 1b 5b 32 30 31 7e
}

# grid_cursor_at ROW COL: the selection cursor "X" stands there.
grid_cursor_at() { [[ "$(screen_text "$1" "$2" 1)" == X && "$(attr_at "$1" "$2")" == 03 ]]; }

CONTINUE="<SPACE BAR> CONTINUE :  <ESC> EXIT "

# grid_by_keypad: from the menu's entry A, keypad Enter on entry C opens its
# name grid; stray keys leave the cursor on slot 1, KP2 takes it to slot 2.
grid_by_keypad() {
  send KP2 KP2 KPEnter
  wait_for "<ENTER> to Make SELECTION"
  wait_until grid_cursor_at 4 3
  stray_keys
  send KP2
  wait_until grid_cursor_at 5 3
}

# --- the menu, both programs -----------------------------------------------
for program in "${PROGRAMS[@]}"; do
  echo "--- $program: the menu"
  start_program "$program"
  wait_menu "$program" 0
  stray_keys
  send KP2
  wait_menu "$program" 1
  stray_keys
  send KP2 KP2
  wait_menu "$program" 3
  send KP8 KP8 KP8
  wait_menu "$program" 0
  pane_dead && fail "$program ended at the menu"
  # The terminal is given back for the start of manage.exe and taken again
  # when it fails: the keypad still acts as before.
  send e
  wait_menu "$program" 0
  send KP2
  wait_menu "$program" 1
  send KP8
  wait_menu "$program" 0
  if [[ $program == listdel ]]; then
    # --- listdel: the list grid and its print prompt, then the delete grid
    send KPEnter
    wait_for "<F9> PRINT"
    echo "ok: keypad Enter ran entry A"
    stray_keys
    send KP2 KP8 KPEnter  # no meaning at the print prompt
    send Escape
    wait_menu listdel 0
    grid_by_keypad
    send KP8
    wait_until grid_cursor_at 4 3
    stray_keys
    send KP2 KPEnter  # deletes BAKER, slot 2
    wait_until screen_lacks "BAKER"
    expect_eq "slot 2 deleted by keypad Enter" "*" "$(sed -n 2p "$MGMT/eng1.dat" | tr -d '\r')"
    expect_eq "slot 1 kept" "ADAMS, JANE             comp. 61" \
      "$(sed -n 1p "$MGMT/eng1.dat" | tr -d '\r')"
    send Escape
    wait_menu listdel 0
  else
    # --- saveload: the save's two disk requests, the load grid and request
    send KPEnter
    wait_for "Place ACT ENGLISH TEST #1 disk in drive"
    echo "ok: keypad Enter ran entry A"
    stray_keys
    send KP2 KP8 KPEnter
    drive_to test1
    send Space
    wait_for "Place MANAGEMENT disk back in drive"
    stray_keys
    drive_to management
    send Space
    wait_menu saveload 0
    grid_by_keypad
    send KPEnter
    second=$(sed -n 2p "$MGMT/eng1.dat" | cut -c1-23 | sed 's/ *$//')
    wait_for "STUDENT: $second"
    wait_for "$CONTINUE"
    stray_keys
    send KP2 KP8 KPEnter
    pane_dead && fail "saveload ended at the load's request"
    send Escape  # Escape alone ends the program at the request
    expect_eq "saveload ends on Escape" 157 "$(wait_exit)"
    continue
  fi
  send Escape
  expect_eq "$program ends on Escape" 157 "$(wait_exit)"
done

# --- an interrupted key read -------------------------------------------------
# strace interrupts the first three reads of the terminal and the first
# three waits for it (EINTR); the program reads on.
echo "--- listdel: EINTR in the key read"
cat >"$T/traced.sh" <<EOF
#!/bin/sh
export ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0"  # no leak check under ptrace
exec strace -f -qq -o '$T/strace.log' -P "\$(tty)" -e trace=read,poll \
  -e inject=read:error=EINTR:when=1..3 -e inject=poll:error=EINTR:when=1..3 \
  '$BUILD_DIR/listdel'
EOF
chmod +x "$T/traced.sh"
start_program "$T/traced.sh"
wait_menu listdel 0
send KP2
wait_menu listdel 1
send Down
wait_menu listdel 2
expect_eq "reads interrupted" 3 "$(grep -c '^[0-9]* *read(0.*EINTR.*INJECTED' "$T/strace.log")"
expect_eq "waits interrupted" 3 "$(grep -c '^[0-9]* *poll(.*EINTR.*INJECTED' "$T/strace.log")"
send Escape
expect_eq "listdel ends on Escape" 157 "$(wait_exit)"

# --- a burst of keys ---------------------------------------------------------
# 42 Ctrl-F4 and 3 keypad Downs in one write: the reads cut a sequence, and
# the swaps before the cut take long (each looks through the 300 folders
# beside the disks). The rest of the cut key is read before its time runs
# out, so no Escape ends the program; the 42 swaps go round the three disks.
echo "--- listdel: a burst of keys"
demo_disk test2 >/dev/null
for ((i = 1; i <= 300; i++)); do mkdir "$T/disks/folder$i"; done
drive_to management
start_program listdel
wait_menu listdel 0
burst=()
for ((i = 0; i < 42; i++)); do burst+=(1b 5b 31 3b 35 53); done
for ((i = 0; i < 3; i++)); do burst+=(1b 4f 42); done
tm send-keys -t e2e -H "${burst[@]}"
wait_menu listdel 3
pane_dead && fail "listdel ended in the burst"
expect_eq "42 swaps, round the three disks" "disks/management" "$(readlink "$T/drive")"
send Escape
expect_eq "listdel ends on Escape" 157 "$(wait_exit)"
