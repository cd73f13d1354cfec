# Entry E replaces the program with manage.exe from the drive: argument
# list {"exec"}, the drive as working directory. Without manage.exe the menu
# is drawn again.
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
# comes back drawn afresh (marker on A, though it stood on C).
rm "$disk/manage.exe"
for program in "${PROGRAMS[@]}"; do
  start_program "$program"
  wait_menu "$program" 0
  send Down Down
  wait_menu "$program" 2
  send e
  wait_menu "$program" 0
done
printf 'not a program\n' >"$disk/manage.exe"
chmod -x "$disk/manage.exe"
start_program listdel
wait_menu listdel 0
send Space E
wait_menu listdel 0
send Down
wait_menu listdel 1
expect_eq "no probe run without manage.exe" 3 "$(grep -c '^argc=' "$log")"
