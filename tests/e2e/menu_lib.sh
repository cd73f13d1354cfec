# What the main menu of listdel and saveload looks like, for the menu tests.
# Sourced after lib.sh.

PROGRAMS=(listdel saveload)

menu_title() {
  case $1 in
    listdel) echo " ENGLISH MANAGEMENT FUNCTIONS - [List & Delete Students] " ;;
    saveload) echo " ENGLISH MANAGEMENT FUNCTIONS - [Save & Load Files] " ;;
  esac
}

# menu_entry PROGRAM K: entry K (0 to 4) of the menu.
menu_entry() {
  local -a listdel=(
    " [ ]A. List/Print Students in ENGLISH TEST #1 File"
    " [ ]B. List/Print Students in ENGLISH TEST #2 File"
    " [ ]C. Delete Student from ENGLISH TEST #1 File"
    " [ ]D. Delete Student from ENGLISH TEST #2 File"
    " [ ]E. MANAGEMENT SYSTEM MENU")
  local -a saveload=(
    " [ ]A. Save ENGLISH Test 1 Score File to MANAGEMENT DISK"
    " [ ]B. Save ENGLISH Test 2 Score File to MANAGEMENT DISK"
    " [ ]C. Load ENGLISH Test 1 Score File to TEST DISK #1"
    " [ ]D. Load ENGLISH Test 2 Score File to TEST DISK #2"
    " [ ]E. MANAGEMENT SYSTEM MENU")
  local -n entries=$1
  echo "${entries[$2]}"
}

help_file_of() {
  case $1 in
    listdel) echo mang2.hlp ;;
    saveload) echo mang1.hlp ;;
  esac
}

repeat() {
  local out="" i
  for ((i = 0; i < $2; i++)); do out+=$1; done
  printf '%s' "$out"
}

# menu_screen PROGRAM MARKER: the whole menu screen with the marker on entry
# MARKER (0 to 4): the frame of window 0 (columns 0 to 78) with the title
# centred on its top line, entry k at row 2k + 4 from column 16, the prompt
# on row 23.
menu_screen() {
  local program=$1 marker=$2 title row k text
  title=$(menu_title "$program")
  local x=$(((78 - ${#title}) / 2))
  printf '┌%s%s%s┐\n' "$(repeat ─ $((x - 1)))" "$title" "$(repeat ─ $((78 - x - ${#title})))"
  for ((row = 1; row <= 23; row++)); do
    text=""
    if ((row >= 4 && row <= 12 && row % 2 == 0)); then
      k=$(((row - 4) / 2))
      text="               $(menu_entry "$program" $k)"
      if ((k == marker)); then text="${text:0:17}X${text:18}"; fi
    elif ((row == 23)); then
      text=" <ESC> EXIT :  <F1> HELP"
    fi
    printf '│%-77s│\n' "$text"
  done
  printf '└%s┘\n' "$(repeat ─ 77)"
}

# wait_menu PROGRAM MARKER: until the menu shows with the marker there.
wait_menu() { wait_screen "$(menu_screen "$1" "$2")" "$1 menu, marker on entry $2"; }

# menu_disk NAME: a management disk holding just the two help files.
menu_disk() {
  local disk
  disk=$(make_disk "$1")
  cp "$SOURCE_DIR/demo/management/mang1.hlp" "$SOURCE_DIR/demo/management/mang2.hlp" "$disk/"
  echo "$disk"
}

# menu_drive: the drive on a management disk made by menu_disk, where a menu
# test starts the programs.
menu_drive() {
  menu_disk management >/dev/null
  drive_to management
}
