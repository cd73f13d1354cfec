# Faults while a command keeps what it takes away (strace's fault injection
# in the real programs). A copy that fails (no room for its file, an I/O
# error as it is read or synced) takes nothing away: window 9 and the row
# below the page say which file and why, and the student stays. A program
# killed (SIGKILL) anywhere between the copy and the removal leaves the
# student in the roster, or the copy in the trash, never neither; and a
# copy whole in the trash goes back with listdel --restore.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

command -v strace >/dev/null || skip_rest "faults in the copy" "strace is not installed"

title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }
trash_list() { (cd "$MGMT" && "$BUILD_DIR/listdel" --trash); }
# no_item_of DISK: the disk's trash holds no file of an item.
no_item_of() { [[ -z $(find "$T/disks/$1/trash" -type f 2>/dev/null) ]]; }

echo "=== a copy that fails takes nothing away"
# What fails | the writer | strace's options on the disk's folders | the cause shown
FAULTS=(
  "no room for the copy's file|delete|trash|inject=openat:error=ENOSPC|NO SPACE LEFT ON DEVICE"
  "the trash's sync|delete|trash|inject=fsync:error=EIO|INPUT/OUTPUT ERROR"
  "the read of the file to keep|delete|se_act.x02|inject=read:error=EIO|INPUT/OUTPUT ERROR"
  "no room for the save's copy|score|trash|inject=openat:error=ENOSPC|NO SPACE LEFT ON DEVICE"
  "the load's copy synced|load|trash|inject=fsync:error=EIO|INPUT/OUTPUT ERROR"
)
declare -A KEPT_FILE=([delete]=se_act.x02 [score]=se_act.x04 [load]=se_act.dat)
declare -A DISK_OF=([delete]=management [score]=management [load]=test1)
declare -A NOTICE=(
  [delete]="se_act.x02 cannot be kept in the trash: CAUSE; STUDENT 2 is not deleted from slot 2 of test #1 of management"
  [score]="se_act.x04 cannot be kept in the trash: CAUSE; STUDENT 4 of management is not saved"
  [load]="se_act.dat cannot be kept in the trash: CAUSE; STUDENT 1 of management is not loaded to test disk #1")
for entry in "${FAULTS[@]}"; do
  IFS='|' read -r what w on rule cause <<<"$entry"
  echo "--- $what"
  rm -rf "${T:?}"/disks/*
  fault_disks
  disk=${DISK_OF[$w]}
  mkdir -p "$T/disks/$disk/trash"
  keep_copies "$disk/${KEPT_FILE[$w]}" management/eng1.dat
  listing=$(disk_listing)
  TRACE=(-P "$(realpath "$T/disks/$disk/$on")" -e "$rule")
  PANE_ROWS=26 to_writer "$w" start_traced
  if [[ $w == delete ]]; then
    wait_until grid_cursor_at 4 3
    send Down
  fi
  send "${WRITER_KEY[$w]}"
  wait_until text_at 18 22 "CANNOT KEEP ${KEPT_FILE[$w]} in the TRASH"
  expect_eq "in light red" 0C "$(attr_at 18 22)"
  expect_eq "the cause" "$cause" "$(screen_text 19 22 ${#cause})"
  expect_injected "$what"
  expect_kept "$disk/${KEPT_FILE[$w]}" management/eng1.dat
  expect_eq "nothing changed" "$listing" "$(disk_listing)"
  no_item_of "$disk" || fail "a file of an item is left in the trash"
  expect_no_temp
  send Space
  words=$(tr '[:upper:]' '[:lower:]' <<<"$cause")
  wait_until title_is "${NOTICE[$w]/CAUSE/$words}"
  echo "ok: the row and the title say so"
  if [[ $w == delete ]]; then
    wait_until grid_cursor_at 4 3
    text_at 5 5 "$(student 2)" || fail "STUDENT 2 is gone from the grid"
    send Escape
  fi
  wait_for "MANAGEMENT SYSTEM MENU"
  send Escape
  wait_exit >/dev/null
done

echo "=== killed between the copy and the removal: the student or the copy"
# Where the delete of STUDENT 2 is killed (as the call begins) | strace's
# options | what the disk then holds. The next program of this computer
# sweeps the temporary files the killed one left.
KILLS=(
  "the copy written, not yet in place|-e inject=renameat:signal=KILL:when=1|roster"
  "the copy in place, not yet described|-e inject=renameat:signal=KILL:when=2|roster"
  "the item whole, the roster not yet written|-e inject=renameat:signal=KILL:when=3|both"
  "the roster's line emptied, the score file not yet removed|-P se_act.x02 -e inject=unlinkat:signal=KILL:when=1|trash"
  "the score file removed|-P .roster.lock -e inject=unlinkat:signal=KILL:when=1|gone"
)
for entry in "${KILLS[@]}"; do
  IFS='|' read -r what rule holds <<<"$entry"
  echo "--- killed: $what"
  rm -rf "${T:?}"/disks/*
  fault_disks
  keep_copies management/se_act.x02 management/eng1.dat
  read -r -a TRACE <<<"$rule"
  to_writer delete start_traced
  wait_until grid_cursor_at 4 3
  send Down Enter
  expect_eq "killed" 137 "$(wait_exit)"
  in_roster=no in_trash=no
  if cmp -s "$MGMT/eng1.dat" "$T/kept/management/eng1.dat" &&
    cmp -s "$MGMT/se_act.x02" "$T/kept/management/se_act.x02"; then
    in_roster=yes
  fi
  if [[ $(trash_list | cut -f3,4) == $'2\tSTUDENT 2' ]] &&
    cmp -s "$MGMT/trash/00000001.dat" "$T/kept/management/se_act.x02"; then
    in_trash=yes
  fi
  case $holds in
  roster) expect_eq "in the roster, no item yet" "yes no" "$in_roster $in_trash" ;;
  both) expect_eq "in the roster and in the trash" "yes yes" "$in_roster $in_trash" ;;
  trash) expect_eq "in the trash" "no yes" "$in_roster $in_trash" ;;
  gone)
    expect_eq "in the trash" "no yes" "$in_roster $in_trash"
    [[ ! -e $MGMT/se_act.x02 ]] || fail "se_act.x02 was not removed"
    ;;
  esac
  # The lock's file stays behind a program killed, holding no lock.
  rm -f "$MGMT/.roster.lock"
  if [[ $holds == trash || $holds == gone ]]; then
    (cd "$MGMT" && "$BUILD_DIR/listdel" --restore 1 >/dev/null) || fail "--restore failed"
    expect_kept management/eng1.dat management/se_act.x02
  fi
  expect_no_temp
  expect_consistent "$MGMT"
done
