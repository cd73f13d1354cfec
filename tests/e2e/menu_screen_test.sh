# The main menu of both programs: the framed screen with the centred title,
# the five entries, the marker on A and the prompt, cell by cell, and the
# attributes of frame, text, marker and prompt.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"
menu_drive

for program in "${PROGRAMS[@]}"; do
  start_program "$program"
  wait_menu "$program" 0
  expect_eq "$program frame corner" 07 "$(attr_at 0 0)"
  expect_eq "$program title" 07 "$(attr_at 0 12)"
  expect_eq "$program entry text" 07 "$(attr_at 4 22)"
  expect_eq "$program bracket" 07 "$(attr_at 4 17)"
  expect_eq "$program marker" 03 "$(attr_at 4 18)"
  expect_eq "$program empty bracket" 07 "$(attr_at 12 18)"
  expect_eq "$program prompt" 07 "$(attr_at 23 3)"
  expect_eq "$program right frame" 07 "$(attr_at 23 78)"
done

# A terminal larger than 80 x 25 shows the same page in its top left corner
# (rows compare whole, so nothing stands right of column 79 either), and
# below it only the line that names the disk in the drive.
PANE_COLS=100 PANE_ROWS=30 start_program listdel
top_rows_are_menu() { [[ "$(screen | head -25)" == "$(menu_screen listdel 0)" ]]; }
wait_until top_rows_are_menu
expect_eq "the row below the page" "Drive: management - no disk label   Ctrl-F4: next disk" \
  "$(screen_row 25)"
expect_eq "the rows below it" "" "$(screen | tail -n +27 | tr -d ' \n')"
