# F1 shows the program's help page over the menu; only Space closes it, and
# the menu is back exactly as it was, the marker on the same entry.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

disk=$(menu_disk management)
drive_to management

for program in "${PROGRAMS[@]}"; do
  hlp="$disk/$(help_file_of "$program")"
  start_program "$program"
  wait_menu "$program" 0
  send Down Down
  wait_menu "$program" 2
  before=$(screen_look)

  send F1
  # Window 4: frame at rows 2 to 23, columns 2 to 76; the page is lines 2 to
  # 21 of the help file, highlight characters not shown.
  wait_row 2 "│ ┌$(repeat ─ 73)┐ │"
  for ((n = 2; n <= 21; n++)); do
    line=$(sed -n "${n}p" "$hlp" | tr -d '\r{}@')
    expect_eq "$program help line $n" "│ │$(printf '%-73s' "$line")│ │" "$(screen_row $((n + 1)))"
  done
  expect_eq "$program help bottom" "│ └$(repeat ─ 73)┘ │" "$(screen_row 23)"
  expect_eq "$program heading in yellow" 0E "$(attr_at 3 3)"
  expect_eq "$program key in reverse" 70 "$(attr_at 8 3)"
  expect_eq "$program page text" 07 "$(attr_at 5 3)"

  # Escape and Enter do nothing here; the program is still at the page after them.
  send Escape Enter a
  send Space
  wait_menu "$program" 2
  expect_eq "$program menu restored with its attributes" "$before" "$(screen_look)"
  pane_dead && fail "$program ended at the help page"

  # The page can be shown again and again.
  for ((i = 0; i < 5; i++)); do
    send F1
    wait_for "HELP"
    send Space
    wait_menu "$program" 2
  done
done
