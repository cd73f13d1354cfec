# What the row below the page says when the disk-swap key cannot swap: the
# new link cannot be made beside the drive (its name taken by a folder), or
# the drive's link cannot be read (it was removed). The program goes on.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/saveload_lib.sh"

make_disks
drive_to management
HINT="   Ctrl-F4: next disk"

PANE_ROWS=26 start_program saveload
wait_menu
wait_until row_is 25 "Drive: management - MANAGEMENT disk of management$HINT"

# The swap's new link is ".drive.swap.HOST.PID" beside the drive, HOST the
# host's name as it can stand in a file name.
host=$(hostname | tr -c 'A-Za-z0-9_-' '_' | cut -c1-32)
host=${host%_}
mkdir "$T/.drive.swap.$host.$(program_pid)"
send C-F4
wait_until row_is 25 "Disk not swapped: the drive's link cannot be changed: File exists"
expect_eq "the drive as it was" disks/management "$(readlink "$T/drive")"
send Down
wait_until row_is 25 "Drive: management - MANAGEMENT disk of management$HINT"
rmdir "$T/.drive.swap.$host.$(program_pid)"
send C-F4
wait_until row_is 25 "Drive: test1 - ENGLISH TEST #1 disk$HINT"
echo "ok: a failed swap says why, the next one swaps"

rm "$T/drive"
send Down
wait_until row_is 25 "Drive: drive - no disk label   (the drive's link cannot be read)"
send C-F4
wait_until row_is 25 "Disk not swapped: the drive's link cannot be read: No such file or directory"
echo "ok: a drive whose link cannot be read is told as such"
drive_to management
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
