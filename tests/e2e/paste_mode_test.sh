# The terminal's bracketed paste: on while the program holds the page, off
# whenever it gives the terminal back (a stop, an exec, the exit, a fatal
# error, a termination) and on again when it takes it back (a continue, a
# failed exec); terminfo's code, xterm's for its families that lack one,
# none for other terminals, whose bare paste markers still drop a paste.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/menu_lib.sh"

MGMT=$(demo_disk management)
rm "$MGMT/manage.exe"
demo_disk test1 >/dev/null
drive_to management

# logged TERM PROGRAM: PROGRAM on a pty of its own with that TERM, every
# byte it sends kept in $T/sent.log.
logged() {
  rm -f "$T/sent.log"
  printf '#!/bin/sh\nTERM=%q exec python3 %q %q %q\n' "$1" "$E2E_DIR/pty_logger.py" \
    "$T/sent.log" "$BUILD_DIR/$2" >"$T/logged.sh"
  chmod +x "$T/logged.sh"
  start_program "$T/logged.sh"
}
# paste_codes: the paste mode's codes sent so far, in order, on one line
# ("on", "off"), and "probe" where the exec probe's output began.
paste_codes() {
  python3 - "$T/sent.log" <<'EOF'
import re, sys
data = open(sys.argv[1], "rb").read()
names = {b"h": "on", b"l": "off"}
print(" ".join(names.get(m.group(1), "probe")
               for m in re.finditer(rb"\x1b\[\?2004([hl])|EXEC PROBE", data)))
EOF
}
codes_are() { [[ "$(paste_codes)" == "$1" ]]; }
# expect_codes WHAT CODES: until the codes sent are CODES.
expect_codes() {
  local end=$((SECONDS + E2E_TIMEOUT))
  until codes_are "$2"; do
    ((SECONDS < end)) || fail "$1: the paste codes are [$(paste_codes)], not [$2]"
    sleep 0.05
  done
  echo "ok: $1"
}
child_of() { cat /proc/"$1"/task/*/children 2>/dev/null | xargs; }

echo "--- tmux-256color: terminfo's BE and BD"
logged tmux-256color listdel
wait_menu listdel 0
expect_codes "on at the start" "on"
# The program has a pty of its own, with no shell to continue it: the stop
# is refused, and it takes the terminal back at once.
kill -TSTP "$(child_of "$(program_pid)")"
expect_codes "off at a stop, on again after it" "on off on"
send e # manage.exe is missing: the exec fails
wait_menu listdel 0
expect_codes "off before an exec, on again when it failed" "on off on off on"
install_probe "$MGMT" manage.exe
send e
wait_for "EXEC PROBE"
expect_codes "off before the exec that replaced the program" "on off on off on off probe"
rm "$MGMT/manage.exe"

logged tmux-256color saveload
wait_menu saveload 0
send Escape
expect_eq "saveload ends on Escape" 157 "$(wait_exit)"
expect_codes "off at the exit" "on off"

logged tmux-256color listdel
wait_menu listdel 0
drive_to test1 # the roster is not there: entry A ends in a fatal error
send a
expect_eq "listdel ends on the fatal error" 99 "$(wait_exit)"
expect_codes "off at a fatal error" "on off"
drive_to management

logged tmux-256color listdel
wait_menu listdel 0
kill -TERM "$(child_of "$(program_pid)")"
expect_eq "listdel ends on SIGTERM" 143 "$(wait_exit)"
expect_codes "off at a termination" "on off"

echo "--- screen-256color: xterm's codes, by the family"
logged screen-256color listdel
wait_menu listdel 0
expect_codes "on at the start" "on"
send Escape
expect_eq "listdel ends on Escape" 157 "$(wait_exit)"
expect_codes "off at the exit" "on off"

echo "--- vt220: no paste mode; bare markers still drop a paste"
logged vt220 listdel
wait_menu listdel 0
tm set-buffer -b paste -- $'\033[200~cat 12\r\033[201~'
tm paste-buffer -d -b paste -t e2e
send Down
wait_menu listdel 1
send Escape
expect_eq "listdel ends on Escape" 157 "$(wait_exit)"
expect_codes "no paste code" ""
