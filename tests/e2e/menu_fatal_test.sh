# Fatal start-up errors: a missing help file and a terminal that is not an
# 80 x 25 text screen end the program with 23 error lines and status 99.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

# expect_fatal WHAT LINE: the history holds LINE 23 times and nothing else.
expect_fatal() {
  expect_eq "$1: exit status" 99 "$(wait_exit)"
  local all
  all=$(screen_history | grep -v '^ *$')
  expect_eq "$1: error lines" 23 "$(grep -cxF -- "$2" <<<"$all")"
  expect_eq "$1: other lines" 0 "$(grep -cvxF -- "$2" <<<"$all" || true)"
}

# Each program opens its own help file: the other one does not do.
disk=$(make_disk other_help_only)
cp "$SOURCE_DIR/demo/management/mang1.hlp" "$disk/"
drive_to other_help_only
start_program listdel
expect_fatal "listdel without mang2.hlp" "ERROR : can't open file HELP_FILE"

rm "$disk/mang1.hlp"
cp "$SOURCE_DIR/demo/management/mang2.hlp" "$disk/"
start_program saveload
expect_fatal "saveload without mang1.hlp" "ERROR : can't open file HELP_FILE"

menu_disk management >/dev/null
drive_to management
for size in "79 25" "80 24"; do
  read -r cols rows <<<"$size"
  for program in "${PROGRAMS[@]}"; do
    PANE_COLS=$cols PANE_ROWS=$rows start_program "$program"
    expect_fatal "$program on a $cols x $rows terminal" \
      "ERROR : video must be in 80 column text mode main"
  done
done
