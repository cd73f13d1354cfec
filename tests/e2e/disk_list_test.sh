# The disks that the swap key goes round: the drive's own symlink beside the
# disks, whatever its name, is never a disk; ENGLISH_DISKS with entries
# that are missing, repeated or the drive itself puts in only folders, each
# once. A disk swapped by hand shows on the row below the page at the next
# key (the symlink re-pointed, a label file added or removed, another medium
# mounted), also when the drive was last looked at long enough ago to be
# trusted.
# A swap that puts no disk in says why on that row until the next key.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"
. "$(dirname "$0")/fault_lib.sh"

make_disks
drive_to management

HINT="   Ctrl-F4: next disk"
# line NAME: the row below the page with disk NAME in the drive.
line() {
  case $1 in
    management) echo "Drive: management - MANAGEMENT disk of management$HINT" ;;
    test1) echo "Drive: test1 - ENGLISH TEST #1 disk$HINT" ;;
    test2) echo "Drive: test2 - ENGLISH TEST #2 disk$HINT" ;;
  esac
}
status_is() { [[ "$(screen_row 25)" == "$1" ]]; }
# round NAME...: each Ctrl-F4 puts the next of the disks named in the drive.
round() {
  local name
  for name in "$@"; do
    send C-F4
    wait_until status_is "$(line "$name")"
    [[ -d "$DRIVE" ]] || fail "the drive leads to no folder after the swap to $name"
  done
  echo "ok: the swap went round: $*"
}
# at_menu: saveload has started with management in the drive.
at_menu() {
  wait_menu
  wait_until status_is "$(line management)"
}
# wait_aged PATH...: until each path, and what it leads to, last changed
# 2 s ago or more: past FAT's steps of 2 s, where the program trusts what it
# found while nothing changed.
wait_aged() {
  local t newest=0
  for t in $(stat -c %.6Z -- "$@" && stat -L -c %.6Z -- "$@"); do
    t=${t/./}
    ((t <= newest)) || newest=$t
  done
  wait_until since_over "$newest" 2000000
}
# since_over TIME US: more than US microseconds have passed since TIME (in
# microseconds, as EPOCHREALTIME without its point).
since_over() { ((${EPOCHREALTIME/./} - $1 > $2)); }
# program_ends: Escape at the menu ends saveload.
program_ends() {
  send Escape
  expect_eq "exit status" 157 "$(wait_exit)"
}

for name in adrive drive mdrive zdrive; do
  echo "--- the drive's link beside the disks, named $name"
  ln -s management "$T/disks/$name"
  DRIVE=$T/disks/$name
  PANE_ROWS=26 start_program saveload
  at_menu
  round test1 test2 management test1
  program_ends
  rm "$T/disks/$name"
done
DRIVE=$T/drive

# list | the disks that the round puts in, from management
LISTS=(
  "disks/management::/nonexistent:disks/test1:disks/test2|test1 test2 management test1"
  "disks/test1:disks/test1:disks/management|test1 management test1"
  "drive:disks/management:disks/test1:disks/test2|test1 test2 management"
  "disks/test1:$T/disks/test1/:disks/management/:disks/management|test1 management test1"
)
for entry in "${LISTS[@]}"; do
  IFS='|' read -r list disks <<<"$entry"
  echo "--- ENGLISH_DISKS=$list"
  drive_to management
  PANE_ROWS=26 start_program saveload "ENGLISH_DISKS=$list"
  at_menu
  # shellcheck disable=SC2086 # the names, one word each
  round $disks
  program_ends
done

echo "--- disks swapped by hand"
drive_to management
PANE_ROWS=26 start_program saveload
at_menu
# Past FAT's 2 s the program trusts what it found while nothing changed;
# each change below must still show at the next key.
wait_aged "$DRIVE"
drive_to test2
send Down
wait_until status_is "$(line test2)"
echo "ok: the symlink re-pointed by hand"
wait_aged "$DRIVE"
: >"$TEST2/EMANG.TXT"
send Up
wait_until status_is "Drive: test2 - MANAGEMENT disk of test2$HINT"
echo "ok: a label file added by hand"
wait_aged "$DRIVE"
rm "$TEST2/EMANG.TXT"
send Down
wait_until status_is "$(line test2)"
echo "ok: a label file removed by hand"
program_ends

echo "--- no other disk"
drive_to management
PANE_ROWS=26 start_program saveload "ENGLISH_DISKS=disks/management:/nonexistent:drive"
at_menu
send C-F4
wait_until status_is "Disk not swapped: there is no other disk"
send Down
wait_until status_is "$(line management)"
echo "ok: the notice goes at the next key"
program_ends

# The new link cannot be made, or not renamed over the drive.
for call in symlink rename; do
  echo "--- EIO in the swap's $call"
  drive_to management
  TRACE=(-e "trace=$call" -e "inject=$call:error=EIO")
  PANE_ROWS=26 start_traced saveload
  at_menu
  send C-F4
  wait_until status_is "Disk not swapped: the drive's link cannot be changed: Input/output error"
  expect_injected "$call of the swap"
  expect_eq "the drive keeps its disk" "disks/management" "$(readlink "$T/drive")"
  expect_eq "no new link left beside the drive" "" "$(cd "$T" && ls -A | grep swap || true)"
  send Down
  wait_until status_is "$(line management)"
  program_ends
done

echo "--- the drive's link cannot be read"
drive_to management
TRACE=(-P "$T/drive" -e trace=readlink -e inject=readlink:error=EIO)
PANE_ROWS=26 start_traced saveload
wait_menu
wait_until status_is "Drive: drive - MANAGEMENT disk   (the drive's link cannot be read)"
send C-F4
wait_until status_is "Disk not swapped: the drive's link cannot be read: Input/output error"
expect_injected "readlink of the drive"
expect_eq "the drive keeps its disk" "disks/management" "$(readlink "$T/drive")"
send Down
wait_until status_is "Drive: drive - MANAGEMENT disk   (the drive's link cannot be read)"
program_ends

echo "--- another medium mounted in the drive's place"
can_mount || skip_rest "a medium mounted in the drive's place" "this process cannot mount"
mkdir "$T/floppy"
cp -a "$MGMT/." "$T/floppy/"
DRIVE=$T/floppy
BY_HAND="   (disks are swapped by hand here)"
PANE_ROWS=26 start_program saveload
wait_menu
wait_until status_is "Drive: floppy - MANAGEMENT disk of floppy$BY_HAND"
wait_aged "$T/floppy"
mount_tmpfs "$T/floppy" 1m
: >"$T/floppy/english1.txt"
# Both folders' change times are old by now: only the device tells.
wait_aged "$T/floppy"
send Down
wait_until status_is "Drive: floppy - ENGLISH TEST #1 disk$BY_HAND"
echo "ok: the other medium shows at the next key"
program_ends
