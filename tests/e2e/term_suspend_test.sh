# A stop from outside and a continue, as a shell's job control does them
# (kill -TSTP, then -CONT): while the program stands stopped the terminal
# is the shell's again, and when it goes on the whole screen is back as it
# was, colours included, though other output reached the terminal
# meanwhile; keys work on. A SIGSTOP gives nothing back, and its continue
# draws the screen afresh too.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/fault_lib.sh"
. "$E2E_DIR/menu_lib.sh"

demo_disk management >/dev/null
drive_to management

# whole_screen: every cell with its colours and attributes.
whole_screen() { tm capture-pane -p -e -N -t e2e; }
screen_back() { [[ "$(whole_screen)" == "$1" ]]; }
stopped() { [[ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" == T ]]; }
alternate_screen() { [[ "$(tm display -p -t e2e '#{alternate_on}')" == "$1" ]]; }

# stop_and_go SIGNAL WHAT: stops the program with SIGNAL (TSTP or STOP),
# writes over the terminal while it stands, continues it and waits for the
# whole screen as it was before.
stop_and_go() {
  local signal=$1 what=$2 before pid tty
  before=$(whole_screen)
  pid=$(wrapped_pid)
  tty=$(tm display -p -t e2e '#{pane_tty}')
  kill -"$signal" "$pid"
  wait_until stopped "$pid"
  if [[ $signal == TSTP ]]; then
    wait_until alternate_screen 0
    expect_eq "$what: the shell's screen is back" "SHELL TEXT BEFORE" "$(screen_row 0)"
    expect_eq "$what: cursor keys in normal mode" 0 "$(tm display -p -t e2e '#{keypad_cursor_flag}')"
    expect_eq "$what: cursor shown" 1 "$(tm display -p -t e2e '#{cursor_flag}')"
    stty -a <"$tty" >"$T/stty.stopped"
    expect_file_eq "$what: the shell's terminal settings" "$T/stty.stopped" "$T/stty.before"
  fi
  # The shell's output after a stop goes below its text; a program that
  # writes on the terminal of a stopped one may write anywhere.
  if [[ $signal == TSTP ]]; then
    printf 'OTHER OUTPUT WHILE STOPPED\r\n' >"$tty"
  else
    printf '\033[2J\033[HOTHER OUTPUT\033[7m WHILE STOPPED\r\n' >"$tty"
  fi
  kill -CONT "$pid"
  local end=$((SECONDS + E2E_TIMEOUT))
  until screen_back "$before"; do
    if ((SECONDS >= end)); then
      diff <(echo "$before") <(whole_screen) >&2 || true
      fail "$what: the screen did not come back"
    fi
    sleep 0.05
  done
  alternate_screen 1 || fail "$what: not on the alternate screen again"
  echo "ok: $what: the whole screen is back"
}

start_wrapped listdel
wait_menu listdel 0
send KP2
wait_menu listdel 1
stop_and_go TSTP "SIGTSTP at the menu"
send KP2
wait_menu listdel 2
send Up Up
wait_menu listdel 0
send a
wait_for "<F9> PRINT"
stop_and_go TSTP "SIGTSTP at the print prompt"
stop_and_go STOP "SIGSTOP at the print prompt"
send Escape
wait_menu listdel 0
send Escape
expect_eq "exit status" 157 "$(wrapped_status)"
expect_terminal_restored
