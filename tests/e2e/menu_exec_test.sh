# Entry E replaces the program with manage.exe from the drive: argument
# list {"exec"}, the drive as working directory. Without manage.exe the menu
# is drawn again with no word on the page; the row below it says why.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

disk=$(menu_disk management)
install_probe "$disk" manage.exe
drive_to management
log=$disk/exec_probe.log

# The letter in either case runs E wherever the marker stands; Enter runs
# the entry under the marker (Up from A wraps to E).
run=0
for way in "listdel E" "saveload e" "listdel Up Enter"; do
  read -r program keys <<<"$way"
  start_program "$program"
  wait_menu "$program" 0
  # shellcheck disable=SC2086
  send $keys
  wait_for "EXEC PROBE"
  expect_eq "$way: exit status of manage.exe" 0 "$(wait_exit)"
  run=$((run + 1))
  expect_eq "$way: runs so far" "$run" "$(grep -c '^argc=' "$log")"
  expect_eq "$way: argument list" "argv[0]=exec
cwd=$(cd "$disk" && pwd -P)
argc=1" "$(tail -n 4 "$log" | grep -v '^pwd=')"
  # The drive stays a path: manage.exe sees it as its logical directory too.
  expect_eq "$way: PWD of manage.exe" "pwd=$T/drive" "$(tail -n 4 "$log" | grep '^pwd=')"
done

# manage.exe missing, or there but not startable: no message, the menu
# comes back drawn afresh (marker on A, though it stood on C); the row below
# the page tells why until the next key.
row_shows() { [[ "$(screen_row 25)" == "$1" ]]; }
# wait_page PROGRAM MARKER: wait_menu for the page above the row.
page_is() { [[ "$(screen | head -n 25)" == "$1" ]]; }
wait_page() {
  wait_until page_is "$(menu_screen "$1" "$2")"
  echo "ok: $1 menu, marker on entry $2"
}
rm "$disk/manage.exe"
for program in "${PROGRAMS[@]}"; do
  PANE_ROWS=26 start_program "$program"
  wait_page "$program" 0
  send Down Down
  wait_page "$program" 2
  send e
  wait_page "$program" 0
  wait_until row_shows "manage.exe did not start: not found"
  echo "ok: $program: the row says why"
done
printf 'not a program\n' >"$disk/manage.exe"
chmod -x "$disk/manage.exe"
PANE_ROWS=26 start_program listdel
wait_page listdel 0
send Space E
wait_page listdel 0
wait_until row_shows "manage.exe did not start: not executable"
send Down
wait_page listdel 1
wait_until row_shows "Drive: management - no disk label   Ctrl-F4: next disk"
echo "ok: the row names the disk again at the next key"
expect_eq "no probe run without manage.exe" 3 "$(grep -c '^argc=' "$log")"
