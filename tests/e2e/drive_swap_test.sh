# The drive is a path, resolved at every access: a disk swapped by
# re-pointing the drive symlink while the program waits at its menu is the
# disk the program sees next.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

a=$(menu_disk disk_a)
b=$(make_disk disk_b)
install_probe "$b" manage.exe
drive_to disk_a

for program in "${PROGRAMS[@]}"; do
  rm -f "$b/exec_probe.log"
  start_program "$program"
  wait_menu "$program" 0
  # Disk A has no manage.exe: the menu comes back.
  send Down
  wait_menu "$program" 1
  send E
  wait_menu "$program" 0
  # Disk B (no help files, manage.exe the probe) goes in: E starts it there.
  drive_to disk_b
  send E
  wait_for "EXEC PROBE"
  expect_eq "$program: exit status" 0 "$(wait_exit)"
  expect_eq "$program: manage.exe ran on disk B" "cwd=$(cd "$b" && pwd -P)" "$(grep '^cwd=' "$b/exec_probe.log")"
  [[ ! -e "$a/exec_probe.log" ]] || fail "$program: something ran on disk A"
  drive_to disk_a
done
