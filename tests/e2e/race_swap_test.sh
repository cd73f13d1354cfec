# A save's read of the test disk and its rewrite of the slot there keep to
# the disk read. saveload is stopped by strace between the two (at the
# read, at the sync of the new file, at its rename) while another test
# disk is swapped in, or while another score file takes the name on the
# disk read. A swap changes nothing: the rewrite lands on the disk read, the
# disk swapped in stays as it was. A file in the place of the one read is
# never replaced: window 9 says so and nothing is written on any disk.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/race_lib.sh"

# stop point | strace options | what happens meanwhile
CASES=(
  "the read|read|swap"
  "the read|read|replace"
  "the sync|sync|swap"
  "the sync|sync|replace"
  "the rename|rename|swap"
)

listing_of() { (cd "$1" && find . -type f | sort | xargs md5sum); }

for entry in "${CASES[@]}"; do
  IFS='|' read -r what stop meanwhile <<<"$entry"
  echo "--- stopped at $what, then a $meanwhile"
  rm -rf "${T:?}"/disks/*
  make_disks
  for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
  test_disk test1 "ANN READ" 99 30
  test_disk test1b "BEN SWAPPED IN" 99 60
  case $stop in
  read) options=(-P "$(real_path "$TEST1/se_act.dat")" -e inject=read:signal=STOP:when=1) ;;
  sync) options=(-e inject=fsync:signal=STOP:when=1) ;;
  rename) options=(-e inject=renameat:signal=STOP:when=1) ;;
  esac
  drive_to management
  start_slowed saveload "${options[@]}"
  wait_menu
  send a
  expect_message "Place ACT ENGLISH TEST #1 disk in drive" 03 >/dev/null
  drive_to test1
  mgmt_before=$(listing_of "$MGMT")
  send Space
  pid=$(held)
  case $meanwhile in
  swap)
    swapped_in=$(listing_of "$T/disks/test1b")
    drive_to test1b
    kill -CONT "$pid"
    expect_message "Place MANAGEMENT disk back in drive " 03 >/dev/null
    expect_eq "$what, swap: the disk swapped in untouched" "$swapped_in" \
      "$(listing_of "$T/disks/test1b")"
    drive_to management
    send Space
    wait_menu
    expect_filed test1
    expect_eq "$what, swap: ANN in slot 5" "$(summary "ANN READ" comp. 30)" \
      "$(sed -n 5p "$MGMT/eng1.dat" | tr -d '\r')"
    ;;
  replace)
    score_file "$T/new" "ANN READ" 8 99 75
    cp "$T/new" "$TEST1/.in_place" && mv "$TEST1/.in_place" "$TEST1/se_act.dat"
    kill -CONT "$pid"
    expect_message "SCORE FILE CHANGED: STUDENT NOT SAVED" 0C
    expect_eq "$what, replace: what to do" "SAVE the TEST disk AGAIN" "$(screen_text 19 22 24)"
    send Space
    wait_menu
    expect_file_eq "$what, replace: the file in its place kept" "$TEST1/se_act.dat" "$T/new"
    expect_eq "$what, replace: nothing written on the management disk" "$mgmt_before" \
      "$(listing_of "$MGMT")"
    ;;
  esac
  expect_no_temp
  send Escape
  expect_eq "exit status" 157 "$(wait_exit)"
done
