# Read errors and interrupted system calls in the drive, made by strace's
# fault injection in the real programs. A read that fails (EIO) is never the
# end of a file: each reader ends the program through fatal with error 8 and
# its tag before anything more is written, and says on standard error which
# file of which disk could not be read. An interrupted read, write or
# sync (EINTR) is tried again and the command goes on as usual. A failed
# sync of the folder after a rename ends like a failed write, the new file
# in place whole.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

# on_disk FILE: the real path of a file or folder under $T/disks.
on_disk() { realpath -m "$T/disks/$1"; }
# long_name: the test disk's student has a name line of some 5000
# characters, so that the rest of the score file lies in the drive's second
# block of 4 KiB: its read fails after the name was read.
long_name() { score_file "$TEST1/se_act.dat" "STUDENT 4$(printf '%5000s' '')" 8 99 70; }

# reader | failing file | program | steps | tag | failing read | disk change
READERS=(
  "test disk score file|test1/se_act.dat|saveload|save_to_test_disk|READ_TEST_SCORE|1"
  "test disk score file after its name|test1/se_act.dat|saveload|save_to_test_disk|READ_TEST_SCORE|2|long_name"
  "score file at the load|management/se_act.x01|saveload|load_first_student|READ_X|1"
  "score file in the print run|management/se_act.x02|listdel|keys_print_test1|READ_X|1"
  "roster|management/eng1.dat|listdel|list_test1|READ_FILE|1"
  "answer key|management/ae_act.dat|listdel|keys_print_test1|READ_SCORES|1"
  "help file|management/mang2.hlp|listdel|start_only|HELP_FILE|1"
)
for entry in "${READERS[@]}"; do
  IFS='|' read -r what file program steps tag when change <<<"$entry"
  echo "--- EIO in the $what"
  fault_disks 99
  ${change:-}
  listing=$(disk_listing)
  rm -f "$T/printout.txt"
  TRACE=(-P "$(on_disk "$file")" -e "inject=read:error=EIO:when=$when")
  start_traced "$program" "PRN=$T/printout.txt"
  "$steps"
  disk="the MANAGEMENT disk"
  [[ $file == test1/* ]] && disk="TEST disk #1"
  expect_fatal "I/O error" "$tag" "$program: ${file#*/} on $disk cannot be read to its end: the disk reports an I/O error and may be damaged: copy its files to a sound disk, then start $program again"
  expect_injected "read of $file"
  expect_eq "nothing written on any disk" "$listing" "$(disk_listing)"
  expect_no_temp
  if [[ -e "$T/printout.txt" ]]; then
    # The half-read student is never printed as a nameless test in progress.
    expect_eq "no test in progress printed" 0 "$(grep -c 'Test in Progress' "$T/printout.txt" || true)"
  fi
done

# Every read of the save's files is interrupted once (EINTR), then every
# other write and sync of the program, the terminal's included: the save
# goes on as it does without them.
echo "--- EINTR in every read of the save's files"
fault_disks 99
TRACE=(-e inject=read:error=EINTR:when=1+2)
for file in management/mang1.hlp management/eng1.dat test1/se_act.dat management/ae_act.dat; do
  TRACE+=(-P "$(on_disk "$file")")
done
start_traced saveload
save_through a test1
expect_injected "interrupted reads"
expect_first_save
send Escape
expect_eq "saveload ends at Escape" 157 "$(wait_exit)"

echo "--- EINTR in every other write and sync"
fault_disks 99
TRACE=(-e inject=write:error=EINTR:when=1+2 -e inject=fsync:error=EINTR:when=1+2)
start_traced saveload
save_through a test1
expect_injected "interrupted writes and syncs"
expect_first_save
send Escape
expect_eq "saveload ends at Escape" 157 "$(wait_exit)"

# The folder's sync after each writer's rename fails (EIO): the program ends
# with error 8 and the writer's tag; the file it wrote is in place whole.
written() {
  case $1 in
  delete) roster_file "$T/written" "*" "$(student 2)" "$(student 3)" "$(student 4)" ;;
  rewrite | score) score_file "$T/written" "STUDENT 4" 8 05 70 ;;
  roster)
    roster_file "$T/written" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
      "$(summary "STUDENT 4" comp. 70)"
    ;;
  load) cp "$MGMT/se_act.x01" "$T/written" ;;
  esac
}
declare -A WRITTEN_FILE=([delete]=management/eng1.dat [rewrite]=test1/se_act.dat
  [score]=management/se_act.x05 [roster]=management/eng1.dat [load]=test1/se_act.dat)
# The syncs of the disk's folder before the writer's own: the making of the
# trash that keeps what the delete and the load take away (the first save
# replaces no file), and the save's score file before its roster.
declare -A SYNCS_BEFORE=([delete]=1 [rewrite]=0 [score]=0 [roster]=1 [load]=1)
for w in "${WRITERS[@]}"; do
  echo "--- folder sync fails after the $w's rename"
  rm -rf "${T:?}"/disks/*  # no trash yet, nor the score file of slot 5
  fault_disks 99
  file=${WRITTEN_FILE[$w]}
  TRACE=(-P "$(on_disk "$(dirname "$file")")"
    -e "inject=fsync:error=EIO:when=$((SYNCS_BEFORE[$w] + 1))")
  to_writer "$w" start_traced
  send "${WRITER_KEY[$w]}"
  expect_fatal "I/O error" "${WRITER_TAG[$w]}" "$(writer_cause "$w" io "${file#*/}")"
  expect_injected "folder sync"
  written "$w"
  expect_file_eq "the $w's file in place whole" "$T/disks/$file" "$T/written"
  expect_no_temp
done
