# Disks copied off DOS floppies carry upper-case names (ENG1.DAT, EMANG.TXT,
# SE_ACT.X05, MANG2.HLP, AE_MN1.EXE). The programs find every file in any
# case, replace and remove it under its own spelling and name a new file in
# the case of its disk. The same session of saves, a load, a print run, a
# delete and the exec of manage.exe, on a lower-case and on an upper-case
# copy of the demo disks, leaves the two alike byte for byte, every name of
# the upper-case copy in upper case and none of them twice.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"

upper() { tr '[:lower:]' '[:upper:]'; }

# demo_disks CASE: the demo disks with their names in CASE (lower or
# upper); manage.exe and the test programs are the exec probe.
demo_disks() {
  rm -rf "${T:?}"/disks/*
  local disk f
  for disk in management test1 test2; do
    demo_disk "$disk" >/dev/null
    rm "$T/disks/$disk"/*.exe
  done
  install_probe "$T/disks/management" manage.exe
  install_probe "$T/disks/test1" ae_mn1.exe
  install_probe "$T/disks/test2" ae_mn2.exe
  if [[ $1 == upper ]]; then
    for f in "$T"/disks/*/*; do mv "$f" "$(dirname "$f")/$(basename "$f" | upper)"; done
  fi
  drive_to management
}

# listing: every file of every disk with its checksum, the probes' logs left
# out; the descriptions of the trash's items without the time they were
# kept, in any case.
listing() {
  (
    cd "$T/disks"
    find . \( -type f -o -type l \) ! -name exec_probe.log ! -ipath '*/trash/*.txt' | sort | xargs md5sum
    find . -ipath '*/trash/*.txt' | sort | while read -r f; do
      echo "$(grep -iv '^when: ' "$f" | tr '[:lower:]' '[:upper:]' | md5sum | cut -d' ' -f1)  $f"
    done
  )
}

# session CASE: the whole session on that copy of the disks; the printout
# goes to $T/printout.CASE.
session() {
  echo "=== the $1-case disks"
  demo_disks "$1"
  start_program saveload
  wait_menu
  save_through a test1  # FOSTER, KIM to slot 4 of test #1: a new SE_ACT.X04
  save_through b test2  # GRANT, OLIVIA to slot 3 of test #2
  send c
  wait_until grid_cursor_at 4 3
  send Enter
  wait_until text_at 20 31 "ADAMS, JANE"
  drive_to test1
  send Space
  wait_for "EXEC PROBE"
  expect_eq "the test program ran" 0 "$(wait_exit)"
  expect_eq "the test program ran on test disk #1" "argv[0]=exec" "$(head -1 "$T/disks/test1/exec_probe.log")"

  drive_to management
  start_program listdel "PRN=$T/printout.$1"
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send F1
  wait_for "LIST & DELETE STUDENTS"
  send Space
  wait_gone "LIST & DELETE STUDENTS"
  send a
  wait_for "FOSTER, KIM"
  send F9
  wait_until test -s "$T/printout.$1"
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send c
  wait_for "<ENTER> to Make SELECTION"
  send Enter  # ADAMS, JANE, slot 1
  wait_until screen_lacks "ADAMS, JANE"
  send Escape
  wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
  send e
  wait_for "EXEC PROBE"
  expect_eq "manage.exe ran" 0 "$(wait_exit)"
  expect_eq "manage.exe ran on the management disk" "argv[0]=exec" \
    "$(head -1 "$T/disks/management/exec_probe.log")"
}

session lower
lower_listing=$(listing)
grep -q "se_act.x04" <<<"$lower_listing" || fail "the save made no se_act.x04"
grep -q "se_act.x01" <<<"$lower_listing" && fail "the delete left se_act.x01"
grep -q "FOSTER, KIM" "$T/printout.lower" || fail "the new student is not printed"

session upper
upper_listing=$(listing)
expect_eq "the upper-case disks as the lower-case ones, in upper case" \
  "$(upper <<<"$lower_listing" | sort -k2)" "$(upper <<<"$upper_listing" | sort -k2)"
names=$(cd "$T/disks" && find . -mindepth 2 ! -name exec_probe.log -printf '%h/%f\n' | sort)
expect_eq "no file name in lower case" "" "$(sed 's|.*/||' <<<"$names" | grep '[a-z]' || true)"
expect_eq "no name in two spellings" "" "$(upper <<<"$names" | uniq -d)"
expect_file_eq "the same printout" "$T/printout.upper" "$T/printout.lower"

# Two spellings of one name: the exact one is read.
echo "=== eng1.dat beside ENG1.DAT"
demo_disks upper
roster_file "$T/disks/management/eng1.dat" "$(student 9)"
start_program listdel
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send a
wait_for "STUDENT 9"
screen_lacks "ADAMS, JANE" || fail "ENG1.DAT read beside eng1.dat"
echo "ok: eng1.dat read, not ENG1.DAT"
send Escape
wait_for "]A. List/Print Students in ENGLISH TEST #1 File"
send Escape
expect_eq "listdel ends at Escape" 157 "$(wait_exit)"
