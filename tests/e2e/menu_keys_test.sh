# Moving the marker: Space and Down go to the next entry, Up to the one
# before, both wrapping; keys with no meaning leave the marker where it is.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"
menu_drive

for program in "${PROGRAMS[@]}"; do
  start_program "$program"
  wait_menu "$program" 0
  send Down
  wait_menu "$program" 1
  send Space
  wait_menu "$program" 2
  send Down Space
  wait_menu "$program" 4
  send Space
  wait_menu "$program" 0
  send Up
  wait_menu "$program" 4
  send Up
  wait_menu "$program" 3
  # Unassigned letters, digits, Tab and extended keys, then the help page as
  # a mark that all of them were read: the marker has not moved.
  send f z 5 Tab F2 F10 Home End Left Right BSpace F1
  wait_for "HELP"
  send Space
  wait_menu "$program" 3
done
