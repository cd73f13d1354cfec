# Odd files in the drive never hang a program. A FIFO (an open of it waits
# for a writer for ever) or a symlink to /dev/zero (endless) under a data
# file's name is a file that cannot be opened, with each routine's own
# reaction: fatal error 7, the "NOT a ..." message or the retry of a missing
# score file. A sparse roster of gigabytes is read like a small one. Nothing
# on any disk changes but what the command writes.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

ODD=(fifo zero)
# fresh_disks [SLOT]: fault_disks on disks made afresh, so that no odd file
# of the run before stands where a fixture file is written.
fresh_disks() {
  rm -rf "${T:?}"/disks/*
  fault_disks "$@"
}
# odd KIND FILE: an odd file of that kind at FILE (under $T/disks), in place
# of what was there.
odd() {
  local path=$T/disks/$2
  rm -rf "$path"
  case $1 in
  fifo) mkfifo "$path" ;;
  zero) ln -s /dev/zero "$path" ;;
  esac
}

# The files a command needs and cannot open: fatal error 7, nothing written.
# program | file | steps | tag
NEEDED=(
  "listdel|management/eng1.dat|list_test1|READ_FILE"
  "listdel|management/ae_act.dat|keys_print_test1|READ_SCORES"
  "listdel|management/mang2.hlp|start_only|HELP_FILE"
  "saveload|management/mang1.hlp|start_only|HELP_FILE"
  "saveload|test1/se_act.dat|load_to_test_disk|WRITE_X"
)
load_to_test_disk() {
  load_first_student
  expect_request "Place ACT ENGLISH TEST #1 disk in drive" "STUDENT 1"
  drive_to test1
  send Space
}
for entry in "${NEEDED[@]}"; do
  IFS='|' read -r program file steps tag <<<"$entry"
  for kind in "${ODD[@]}"; do
    echo "--- $kind as $file"
    fresh_disks 99
    odd "$kind" "$file"
    listing=$(disk_listing)
    start_program "$program" "PRN=$T/printout.txt"
    "$steps"
    expect_fatal "can't open file" "$tag"
    expect_eq "nothing written on any disk" "$listing" "$(disk_listing)"
    expect_no_temp
  done
done

# A save past every odd file it meets: the test disk's label and score file
# and the management disk's label, each a FIFO and then /dev/zero, each time
# told as the disk or file that is not there; then the real files are back
# and the save goes through.
echo "--- the save past odd labels and score files"
fresh_disks 99
cp "$TEST1/se_act.dat" "$T/se_act.dat"
start_program saveload
wait_menu
send a
for kind in "${ODD[@]}"; do
  expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
  odd "$kind" test1/english1.txt
  drive_to test1
  send Space
  expect_message "NOT a ACT ENGLISH TEST #1 disk" 0C
  send Space
done
expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03
rm "$TEST1/english1.txt" && : >"$TEST1/english1.txt"
odd fifo test1/se_act.dat
send Space
expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
odd zero test1/se_act.dat
send Space
expect_message "ERROR reading ACT ENGLISH TEST #1 disk" 0C
rm "$TEST1/se_act.dat" && cp "$T/se_act.dat" "$TEST1/se_act.dat"
send Space
for kind in "${ODD[@]}"; do
  expect_message "Place MANAGEMENT disk back in drive " 03
  odd "$kind" management/emang.txt
  drive_to management
  send Space
  expect_message "NOT a MANAGEMENT disk" 0C
  send Space
done
expect_message "Place MANAGEMENT disk back in drive " 03
rm "$MGMT/emang.txt" && : >"$MGMT/emang.txt"
send Space
wait_menu
expect_first_save

# A stored score file that is odd: the load cannot read the student, the
# print run leaves the student out as it does a missing file.
for kind in "${ODD[@]}"; do
  echo "--- $kind as the score file of slot 1"
  fresh_disks
  odd "$kind" management/se_act.x01
  listing=$(disk_listing)
  start_program saveload
  load_first_student
  expect_message "ERROR reading STUDENT file" 0C
  send Space
  wait_until no_message
  send Escape
  wait_menu
  send Escape
  expect_eq "saveload ends at Escape" 157 "$(wait_exit)"

  rm -f "$T/printout.txt"
  start_program listdel "PRN=$T/printout.txt"
  keys_print_test1
  wait_until test -s "$T/printout.txt"
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send Escape
  expect_eq "listdel ends at Escape" 157 "$(wait_exit)"
  expect_eq "students printed" "STUDENT 2,STUDENT 3,STUDENT 4" \
    "$(sed -n 's/^   STUDENT: //p' "$T/printout.txt" | paste -sd,)"
  expect_eq "nothing written on any disk" "$listing" "$(disk_listing)"
done

# A roster of 4 GiB: the 32 lines of a real roster, then holes. It is read
# like the small one (the time it takes is measured in bench/), and a save
# writes the roster back as its 32 lines.
echo "--- a sparse roster of 4 GiB"
fresh_disks 99
truncate -s 4G "$MGMT/eng1.dat"
start_program listdel
list_test1
wait_for "<F9> PRINT"
for k in 1 2 3 4; do screen_has "$(student "$k")" || fail "student $k missing from the grid"; done
echo "ok: the grid lists the roster's students"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "listdel ends at Escape" 157 "$(wait_exit)"
expect_eq "the roster untouched by the list" 4294967296 "$(stat -c %s "$MGMT/eng1.dat")"
start_program saveload
wait_menu
save_through a test1
expect_first_save

# Holes only: no line end in 4 GiB. The first line is a nameless student,
# the rest is never read; the program stays responsive and writes nothing.
echo "--- a sparse roster of holes only"
fresh_disks
rm "$MGMT/eng1.dat" && truncate -s 4G "$MGMT/eng1.dat"
start_program listdel
list_test1
wait_for "<F9> PRINT"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "listdel ends at Escape" 157 "$(wait_exit)"
expect_eq "the roster untouched" "4294967296 0" "$(stat -c '%s %b' "$MGMT/eng1.dat")"
