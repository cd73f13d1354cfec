# The disk turns read-only: write-protected at the prompt before a writer,
# the writer cannot open its file and the program ends through fatal with
# error 7 and the writer's tag; write-protected inside the writer, after the
# new text was written and before it replaces the old file, the program
# ends with error 8. The old file stays whole either way, and a later run
# reads it. Read-only binds need root.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

can_mount || skip_rest "read-only disks" "mounting needs root"

# writer_disk WRITER: the disk folder of the writer's file.
writer_disk() { echo "$T/disks/${WRITER_FILE[$1]%%/*}"; }

# At the prompt. The save's roster comes after its score file on the same
# disk, so its case is the score file's.
for w in delete rewrite score load; do
  echo "--- $w: read-only at the prompt"
  fault_disks
  to_writer "$w"
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  read_only "$(writer_disk "$w")"
  send "${WRITER_KEY[$w]}"
  expect_fatal "can't open file" "${WRITER_TAG[$w]}" "$(writer_cause "$w" read_only)"
  read_write "$(writer_disk "$w")"
  expect_kept "${WRITER_FILE[$w]}"
  expect_no_temp
  expect_eq "nothing changed" "$listing" "$(disk_listing)"
done
later_listing

# own_medium DIR: DIR's files moved onto a tmpfs of its own, a medium whose
# whole file system turns read-only with medium_read_only, as a disk
# write-protected in the drive: every open descriptor of it sees that too
# (the folder the disk's lock holds open, which a read-only bind over its
# path would leave writable). medium_read_write ends it; umounting it
# brings back the files as they were before.
own_medium() {
  cp -a "$1" "$1.files"
  mount_tmpfs "$1" 4m
  cp -a "$1.files/." "$1/"
  rm -rf "$1.files"
}
medium_read_only() { mount -o remount,ro "$1" || fail "cannot make $1 read-only"; }
medium_read_write() { mount -o remount,rw "$1" || fail "cannot make $1 writable"; }

# Inside the writer, held by gdb at the rename that would replace the file.
# A read-only medium does not let the temporary file be removed: it is the
# one thing left, a hidden file beside the old one, with the new text whole,
# named by host and process, and on the locked management disk the lock's
# empty file, which holds no lock once the program has gone.
for w in "${WRITERS[@]}"; do
  echo "--- $w: read-only inside the writer"
  fault_disks
  own_medium "$(writer_disk "$w")"
  to_writer "$w"
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  gdb_arm "$(program_pid)" drive_commit "${WRITER_AFTER[$w]}" renameat
  send "${WRITER_KEY[$w]}"
  gdb_wait_stop
  medium_read_only "$(writer_disk "$w")"
  gdb_release
  expect_fatal "I/O error" "${WRITER_TAG[$w]}" "$(writer_cause "$w" read_only)"
  medium_read_write "$(writer_disk "$w")"
  expect_kept "${WRITER_FILE[$w]}"
  name=${WRITER_FILE[$w]#*/}
  left=$(temp_files)
  [[ "$left" =~ ^\./${WRITER_FILE[$w]%%/*}/\.${name//./\\.}\.[A-Za-z0-9_-]+\.[0-9]+\.[0-9]+\.tmp$ ]] ||
    fail "expected one temporary file of $name, found [$left]"
  echo "ok: only the temporary file of $name is left"
  if [[ $(writer_disk "$w") == "$MGMT" ]]; then
    [[ -f $MGMT/.roster.lock && ! -s $MGMT/.roster.lock ]] || fail "no empty lock file left"
    rm "$MGMT/.roster.lock"
  fi
  if [[ $w == roster ]]; then
    # The score file of the save went before, whole.
    score_file "$T/new_score" "STUDENT 4" 8 04 70
    expect_file_eq "score file of the save complete" "$MGMT/se_act.x04" "$T/new_score"
    expect_eq "nothing else changed" "$(grep -v se_act.x04 <<<"$listing")" \
      "$(disk_listing | grep -v se_act.x04 | grep -v '\.tmp$')"
  else
    expect_eq "nothing else changed" "$listing" \
      "$(disk_listing | grep -v '\.tmp$')"
  fi
  rm -f "$T/disks/$left"
  end_session  # the pane's runner was started in the drive, on the medium
  read_write "$(writer_disk "$w")"
done
later_listing
