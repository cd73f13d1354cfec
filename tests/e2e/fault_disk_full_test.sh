# The disk fills up in the middle of each writer: the file-size limit of the
# running program (prlimit; the drive ignores SIGXFSZ, so the write fails)
# and a small tmpfs filled to the last page. The old file stays whole, the
# program ends through fatal with error 8 and the writer's tag (and a line
# that says the disk is full, or the limit reached), no
# temporary file is left, and a later run reads the old file. A writer that
# replaces or removes a score file keeps it in the trash first: there the
# copy is what the full disk stops, and the command says so in window 9 and
# ends with nothing written.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

# The score file of the save is about 110 bytes and the roster about 250:
# 160 lets the one through and stops the other in its middle.
declare -A FSIZE=([delete]=40 [rewrite]=40 [score]=40 [roster]=160 [load]=40)

# after_fault WRITER FAULT: what must hold once the writer has failed.
after_fault() {
  local w=$1
  expect_fatal "I/O error" "${WRITER_TAG[$w]}" "$(writer_cause "$w" "$2")"
  expect_kept "${WRITER_FILE[$w]}"
  expect_no_temp
  if [[ $w == roster ]]; then
    # The score file before it was written whole; the roster line is old.
    score_file "$T/new_score" "STUDENT 4" 8 "$SAVE_SLOT" 70
    expect_file_eq "score file of the save complete" "$MGMT/se_act.x$SAVE_SLOT" "$T/new_score"
    expect_eq "nothing else changed" "$(grep -v "se_act.x$SAVE_SLOT" <<<"$listing")" \
      "$(disk_listing | grep -v "se_act.x$SAVE_SLOT")"
  else
    expect_eq "nothing else changed" "$listing" "$(disk_listing)"
  fi
}

# The writers whose copy goes first: the file kept, and what stays.
declare -A KEPT_FILE=([delete]=se_act.x01 [score]=se_act.x04 [load]=se_act.dat)
declare -A KEPT_STAYS=([delete]="STUDENT NOT DELETED" [score]="STUDENT NOT SAVED"
  [load]="STUDENT NOT LOADED")

# after_keep_fault WRITER CAUSE: the copy failed: window 9 names the file
# and the cause, nothing changed, and the program goes on.
after_keep_fault() {
  local w=$1 stays=${KEPT_STAYS[$1]}
  wait_until text_at 18 22 "CANNOT KEEP ${KEPT_FILE[$w]} in the TRASH"
  expect_eq "the cause" "$2" "$(screen_text 19 22 ${#2})"
  expect_eq "what stays" "$stays" "$(screen_text 20 22 ${#stays})"
  expect_kept "${WRITER_FILE[$w]}"
  expect_no_temp
  expect_eq "nothing changed" "$listing" "$(disk_listing)"
  expect_eq "nothing in the trash" "" "$(cd "$T/disks" && find . -ipath '*/trash/*')"
  send Space
  if [[ $w == delete ]]; then
    wait_for "<ENTER> to Make SELECTION"
    send Escape
  fi
  wait_for "MANAGEMENT SYSTEM MENU"
  send Escape
  wait_exit >/dev/null
}

# start_piped PROGRAM: PROGRAM with its standard error through a pipe: the
# file-size limit set on the program would cut its line in the file that
# keeps it.
start_piped() {
  printf '#!/bin/bash\nexec %q 2> >(exec cat >&2)\n' "$BUILD_DIR/$1" >"$T/piped.sh"
  chmod +x "$T/piped.sh"
  start_program "$T/piped.sh"
}

# File-size limit: no privilege needed. The roster's case is a first save,
# which replaces no score file: its copy would meet the limit first.
for w in "${WRITERS[@]}"; do
  echo "--- $w: file-size limit ${FSIZE[$w]}"
  rm -rf "${T:?}"/disks/*
  SAVE_SLOT=04
  if [[ $w == roster ]]; then SAVE_SLOT=05; fi
  fault_disks "$([[ $w == roster ]] && echo 99 || echo 04)"
  to_writer "$w" start_piped
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  prlimit --pid "$(program_pid)" --fsize="${FSIZE[$w]}" || fail "prlimit failed"
  send "${WRITER_KEY[$w]}"
  if [[ -n ${KEPT_FILE[$w]:-} ]]; then
    after_keep_fault "$w" "FILE TOO LARGE"
  else
    after_fault "$w" size_limit
  fi
  if [[ $w == delete || $w == roster ]]; then later_listing; fi
done

# A full tmpfs: the write fails with ENOSPC. For the roster one page is left,
# which the save's new score file (slot 5, a first save) takes.
can_mount || skip_rest "full tmpfs" "mounting needs root"
mount_tmpfs "$T/disks" 1m
for w in "${WRITERS[@]}"; do
  echo "--- $w: full disk"
  rm -rf "${T:?}"/disks/*
  free=0 SAVE_SLOT=04
  if [[ $w == roster ]]; then free=1 SAVE_SLOT=05; fi
  fault_disks "$([[ $w == roster ]] && echo 99 || echo 04)"
  to_writer "$w"
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  fill_disk "$T/disks" "$free"
  send "${WRITER_KEY[$w]}"
  if [[ -n ${KEPT_FILE[$w]:-} ]]; then
    after_keep_fault "$w" "NO SPACE LEFT ON DEVICE"
  else
    after_fault "$w" full
  fi
  unfill_disk "$T/disks"
  if [[ $w == delete || $w == roster ]]; then later_listing; fi
done
