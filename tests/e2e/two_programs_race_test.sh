# Two programs saving at once on one management disk, round after round:
# two teachers each save a test disk of their own, and both press the last
# Space together, so that the two saves' reads and writes of the roster
# meet. With a folder at the old lock file's name (which once turned the
# lock off without a word), every round ends with both students' lines the
# summaries of their new score files, and the rest of the roster as it was.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"

ROUNDS=25
make_disks
for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
mkdir "$MGMT/.roster.lock"
for disk in test1ann test1bob; do
  make_disk "$disk" >/dev/null
  : >"$T/disks/$disk/english1.txt"
done
score_file "$T/disks/test1ann/se_act.dat" "ANN RACE" 8 99 10
score_file "$T/disks/test1bob/se_act.dat" "BOB RACE" 8 99 10

# The first saves, one after the other: ANN into slot 5, BOB into slot 6.
drive_to management
start_program saveload
wait_menu
save_through a test1ann
use_session two
drive_to management
start_program saveload
wait_menu
save_through a test1bob

for ((round = 1; round <= ROUNDS; round++)); do
  ann=$((10 + round)) bob=$((40 + round))
  score_file "$T/disks/test1ann/se_act.dat" "ANN RACE" 8 05 "$ann"
  score_file "$T/disks/test1bob/se_act.dat" "BOB RACE" 8 06 "$bob"
  use_session e2e
  to_management_request test1ann
  use_session two
  to_management_request test1bob
  tm send-keys -t e2e Space
  tm send-keys -t two Space
  wait_menu
  use_session e2e
  wait_menu
  roster_file "$T/eng1" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)" \
    "$(summary "ANN RACE" comp. "$ann")" "$(summary "BOB RACE" comp. "$bob")"
  expect_file_eq "round $round: both saves in the roster" "$MGMT/eng1.dat" "$T/eng1" >/dev/null
  rmdir "$MGMT/.roster.lock"
  expect_consistent "$MGMT" >/dev/null
  mkdir "$MGMT/.roster.lock"
done
echo "ok: $ROUNDS rounds of two saves at once, every roster line its score file's"
send Escape
expect_eq "first saveload ends" 157 "$(wait_exit)"
use_session two
send Escape
expect_eq "second saveload ends" 157 "$(wait_exit)"
