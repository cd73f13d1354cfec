# Two students of one name filed at the same time by two saveloads into one
# management disk, round after round, each program slowed at every rename
# so that their writes meet. Both test disks carry 99, so both saves chose
# the same free slot: the first to lock fills it; the other finds a
# namesake there, saves nothing, says so and takes the slot back from its
# test disk, whose next save gets a free slot. Every round keeps both
# students, each score file holding the answers of the disk it came from.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/race_lib.sh"

ROUNDS=4
NAME="SMITH, JOHN"
make_disks
for session in e2e two; do
  use_session "$session"
  drive_to management
  start_slowed saveload -e inject=renameat:delay_enter=50000
  wait_menu
done

# takes_back SESSION: the session asks for its test disk to take its slot back.
takes_back() { tm capture-pane -p -t "$1" | grep -qF "TO TAKE ITS SLOT BACK"; }
one_takes_back() { takes_back e2e || takes_back two; }

for ((round = 1; round <= ROUNDS; round++)); do
  roster_file "$MGMT/eng1.dat" "$(student 1)" "$(student 2)" "$(student 3)" "$(student 4)"
  rm -f "$MGMT"/se_act.x*
  for k in 1 2 3 4; do score_file "$MGMT/se_act.x0$k" "STUDENT $k" 8 "0$k" 40; done
  test_disk test1ann "$NAME" 99 $((10 + round))
  test_disk test1bob "$NAME" 99 $((40 + round))
  use_session e2e
  to_management_request test1ann
  use_session two
  to_management_request test1bob
  tm send-keys -t e2e Space
  tm send-keys -t two Space
  wait_until one_takes_back
  if takes_back e2e; then
    late=e2e late_disk=test1ann first=two first_disk=test1bob
  else
    late=two late_disk=test1bob first=e2e first_disk=test1ann
  fi
  use_session "$first"
  wait_menu
  use_session "$late"
  expect_message "ROSTER CHANGED: STUDENT NOT SAVED" 0C >/dev/null
  expect_eq "round $round: the request" "Place ACT ENGLISH TEST #1 disk in drive" \
    "$(screen_text 19 22 39)" >/dev/null
  drive_to "$late_disk"
  send Space
  expect_message "Place MANAGEMENT disk back in drive " 03 >/dev/null
  drive_to management
  send Space
  expect_message "ROSTER CHANGED: STUDENT NOT SAVED" 0C >/dev/null
  expect_eq "round $round: what to do" "SAVE the TEST disk AGAIN" "$(screen_text 19 22 24)" >/dev/null
  send Space
  wait_menu
  expect_eq "round $round: the late disk's slot taken back" 99 \
    "$(sed -n 5p "$T/disks/$late_disk/se_act.dat" | tr -d '\r')" >/dev/null
  expect_eq "round $round: the first disk in slot 5" 05 \
    "$(sed -n 5p "$T/disks/$first_disk/se_act.dat" | tr -d '\r')" >/dev/null
  # Saved again, the late disk gets the next free slot.
  save_through a "$late_disk"
  expect_eq "round $round: the late disk in slot 6" 06 \
    "$(sed -n 5p "$T/disks/$late_disk/se_act.dat" | tr -d '\r')" >/dev/null
  expect_eq "round $round: six students" 6 "$(grep -vc '^\*' "$MGMT/eng1.dat")" >/dev/null
  expect_filed test1ann test1bob
done
echo "ok: $ROUNDS rounds of two namesakes saved at once, both kept"

for session in e2e two; do
  use_session "$session"
  send Escape
  expect_eq "$session ends" 157 "$(wait_exit)"
done
