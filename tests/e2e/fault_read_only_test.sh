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

# Inside the writer, held by gdb at the rename that would replace the file.
# A read-only medium does not let the temporary file be removed: it is the
# one thing left, a hidden file beside the old one, with the new text whole;
# on the management disk so is the empty lock file, which holds no lock.
for w in "${WRITERS[@]}"; do
  echo "--- $w: read-only inside the writer"
  fault_disks
  to_writer "$w"
  keep_copies "${WRITER_FILE[$w]}"
  listing=$(disk_listing)
  gdb_arm "$(program_pid)" drive_commit "${WRITER_AFTER[$w]}" rename
  send "${WRITER_KEY[$w]}"
  gdb_wait_stop
  read_only "$(writer_disk "$w")"
  gdb_release
  expect_fatal "I/O error" "${WRITER_TAG[$w]}" "$(writer_cause "$w" read_only)"
  read_write "$(writer_disk "$w")"
  expect_kept "${WRITER_FILE[$w]}"
  name=${WRITER_FILE[$w]#*/}
  left=$(temp_files)
  [[ "$left" =~ ^\./${WRITER_FILE[$w]%%/*}/\.${name//./\\.}\.[0-9]+\.[0-9]+\.tmp$ ]] ||
    fail "expected one temporary file of $name, found [$left]"
  echo "ok: only the temporary file of $name is left"
  lock=""
  if [[ ${WRITER_FILE[$w]%%/*} == management ]]; then
    lock=$MGMT/.roster.lock
    [[ -f "$lock" && ! -s "$lock" ]] || fail "no empty lock file left beside it"
  fi
  if [[ $w == roster ]]; then
    # The score file of the save went before, whole.
    score_file "$T/new_score" "STUDENT 4" 8 04 70
    expect_file_eq "score file of the save complete" "$MGMT/se_act.x04" "$T/new_score"
    expect_eq "nothing else changed" "$(grep -v se_act.x04 <<<"$listing")" \
      "$(disk_listing | grep -v se_act.x04 | grep -v '\.tmp$' | grep -v '/\.roster\.lock$')"
  else
    expect_eq "nothing else changed" "$listing" \
      "$(disk_listing | grep -v '\.tmp$' | grep -v '/\.roster\.lock$')"
  fi
  rm -f "$T/disks/$left" $lock
done
later_listing
