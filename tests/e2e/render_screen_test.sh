# Every screen change as the renderer sends it, on the terminals people
# have: after each one, tmux's screen is cell for cell the text page in the
# program's memory, colours included. At the end, Escape leaves a blank
# screen: the alternate screen dropped, or (linux, which has none) the
# cleared page.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

demo_disk management >/dev/null
drive_to management

# TERM and its number of colours (eight: bright foregrounds go bold).
for terminal in xterm-256color:256 screen-256color:256 linux:8; do
  name=${terminal%:*}
  colours=${terminal#*:}
  for program in "${PROGRAMS[@]}"; do
    what="$name $program"
    start_program "$program" TERM="$name"
    wait_menu "$program" 0
    wait_page "$program" "$colours" "$what first frame"
    send Down
    wait_menu "$program" 1
    wait_page "$program" "$colours" "$what marker move"
    send F1
    wait_row 2 "│ ┌"
    wait_page "$program" "$colours" "$what help page"
    send Space
    wait_menu "$program" 1
    wait_page "$program" "$colours" "$what help page closed"
    # The first roster grid, then the delete grid (its title in 0Ch) or
    # test #2's load grid, each left with Escape.
    if [[ $program == listdel ]]; then
      grids=("a:List/Print - ENGLISH #1" "c:D E L E T E - ENGLISH #1")
    else
      grids=("c: STUDENTS " "d: STUDENTS ")
    fi
    for grid in "${grids[@]}"; do
      send "${grid%%:*}"
      wait_for "${grid#*:}"
      wait_page "$program" "$colours" "$what grid ${grid%%:*}"
      send Escape
      wait_menu "$program" 0
      wait_page "$program" "$colours" "$what grid ${grid%%:*} closed"
    done
    send Escape
    expect_eq "$what exit status" 157 "$(wait_exit)"
    expect_eq "$what screen after exit" "" "$(screen | tr -d ' \n')"
  done
done
