# Escape at the menu ends the program with exit status -99 (157 in the
# shell) and leaves a clean screen.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"
menu_drive

for program in "${PROGRAMS[@]}"; do
  start_program "$program"
  wait_menu "$program" 0
  send Down
  wait_menu "$program" 1
  send Escape
  expect_eq "$program exit status" 157 "$(wait_exit)"
  expect_eq "$program screen after exit" "" "$(screen | tr -d ' \n')"
done
