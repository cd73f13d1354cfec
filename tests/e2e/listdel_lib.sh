# The management disk of the listdel end-to-end tests, built with printf as
# DOS files, and the print run it gives, written out line by line by hand.
# Sourced after lib.sh.

# Item categories in runs: 16 Punctuation, 12 each of the next four, 11 Style.
CATEGORIES=$(printf '1%.0s' {1..16})$(printf '2%.0s' {1..12})$(printf '3%.0s' {1..12})
CATEGORIES+=$(printf '4%.0s' {1..12})$(printf '5%.0s' {1..12})$(printf '6%.0s' {1..11})

# roster_file PATH [SLOT LINE]...: 32 lines, the slots not named are "*".
roster_file() {
  local path=$1 k
  shift
  local -A lines=()
  while (($# >= 2)); do
    lines[$1]=$2
    shift 2
  done
  : >"$path"
  for ((k = 1; k <= 32; k++)); do printf '%s\r\n' "${lines[$k]:-*}" >>"$path"; done
}

# summary NAME LABEL COUNT: a used roster line as a save writes it.
summary() { printf '%-23s %s %2d' "$1" "$2" "$3"; }

# make_management: the management disk in the drive, its path in $MGMT.
# Test #1: ANN (slot 1, finished, all right), BEN (slot 2, in progress),
# CARL (slot 3, no score file), DORA (slot 17, finished, one right).
# Test #2 has no students.
make_management() {
  MGMT=$(make_disk management)
  : >"$MGMT/emang.txt"
  printf '2                          3\r\nLIST AND DELETE HELP\r\nSPACE BAR TO GO ON\r\n' >"$MGMT/mang2.hlp"
  printf 'ACT ENGLISH KEY\r\n%s%s' "$KEY" "$CATEGORIES" >"$MGMT/ae_act.dat"
  printf 'ACT ENGLISH KEY 2\r\n%s%s' "$KEY" "$CATEGORIES" >"$MGMT/ae_ac2.dat"
  roster_file "$MGMT/eng1.dat" \
    1 "$(summary ANN comp. 75)" 2 "$(summary BEN '*****' 0)" \
    3 "$(summary CARL comp. 60)" 17 "$(summary DORA comp. 1)"
  roster_file "$MGMT/eng2.dat"
  score_file "$MGMT/se_act.x01" ANN 4 1 75
  score_file "$MGMT/se_act.x02" BEN 1 2 30
  score_file "$MGMT/se_act.x17" DORA 8 17 1
  drive_to management
}

# expected_run PATH: the bytes of the print run of test #1 (LF only).
expected_run() {
  printf '\n\n\n' >"$1"
  printf '%s\n' \
    '   ACT ENGLISH TEST #1 SCORES' \
    '   ==========================' \
    '' \
    '   STUDENT: ANN' \
    ' ' \
    '   Total Questions         =  75' \
    '   Questions Correct       =  75 ' \
    '   Questions Incorrect     =   0 ' \
    '   Percent Correct         =  100.0 ' \
    ' ' \
    '   TOPIC                                     QUESTIONS   CORRECT   PERCENT  ' \
    '  Usage / Mechanics                              40        40       100.0 ' \
    '  Rhetorical Skills                              35        35       100.0 ' \
    ' ' \
    '   ITEM                                      QUESTIONS   CORRECT   PERCENT  ' \
    '  Punctuation                                    16        16       100.0 ' \
    '  Grammar and Usage                              12        12       100.0 ' \
    '  Sentence Structure                             12        12       100.0 ' \
    '  Strategy                                       12        12       100.0 ' \
    '  Organization                                   12        12       100.0 ' \
    '  Style                                          11        11       100.0 ' \
    '  ======================================================================== ' \
    ' ' \
    '   STUDENT: BEN' \
    ' ' \
    '    Test in Progress ' \
    '  ======================================================================== ' \
    ' ' \
    '   STUDENT: DORA' \
    ' ' \
    '   Total Questions         =  75' \
    '   Questions Correct       =   1 ' \
    '   Questions Incorrect     =  74 ' \
    '   Percent Correct         =   1.3 ' \
    ' ' \
    '   TOPIC                                     QUESTIONS   CORRECT   PERCENT  ' \
    '  Usage / Mechanics                              40         1         2.5 ' \
    '  Rhetorical Skills                              35         0         0.0 ' \
    ' ' \
    '   ITEM                                      QUESTIONS   CORRECT   PERCENT  ' \
    '  Punctuation                                    16         1         6.3 ' \
    '  Grammar and Usage                              12         0         0.0 ' \
    '  Sentence Structure                             12         0         0.0 ' \
    '  Strategy                                       12         0         0.0 ' \
    '  Organization                                   12         0         0.0 ' \
    '  Style                                          11         0         0.0 ' \
    '  ======================================================================== ' \
    ' ' \
    ' ' \
    ' ' \
    ' ' \
    '   CLASS AVERAGE  ' \
    '   ============= ' \
    '   Number of Students in Class =   2 ' \
    '   Questions on Test           =  75 ' \
    '   Average Correct             =  38.0 ' \
    '   Average Incorrect           =  37.0 ' \
    '   Average Percent Correct     =  50.7 ' \
    ' ' \
    '   TOPIC                                  AVERERGE PERCENT CORRECT ' \
    '  Usage / Mechanics                                51.3 ' \
    '  Rhetorical Skills                                50.0 ' \
    ' ' \
    '   ITEM                                   AVERERGE PERCENT CORRECT ' \
    '  Punctuation                                      53.1 ' \
    '  Grammar and Usage                                50.0 ' \
    '  Sentence Structure                               50.0 ' \
    '  Strategy                                         50.0 ' \
    '  Organization                                     50.0 ' \
    '  Style                                            50.0 ' \
    '================================================================= ' \
    ' ' >>"$1"
}

# wait_menu: until the main menu stands alone, with its prompt and no
# message or wait over it.
wait_menu() { wait_until menu_alone 4 19 "]A. List/Print Students in ENGLISH TEST #1 File"; }

# start_listdel [ENV=VAL...]: listdel in the pane, through a small shell
# that writes its exit status to $T/status. tmux's own record of the status
# (wait_exit) sometimes stays empty after the pane has died.
start_listdel() {
  printf '#!/bin/sh\n%q\necho $? >%q\n' "$BUILD_DIR/listdel" "$T/status" >"$T/listdel.sh"
  chmod +x "$T/listdel.sh"
  rm -f "$T/status"
  start_program "$T/listdel.sh" "$@"
}

# exit_status: waits for the end of a program started with start_listdel
# and prints its exit status.
exit_status() {
  wait_until test -s "$T/status"
  cat "$T/status"
}

# print_test1 [ENV=VAL...]: listdel started with the settings given prints
# test #1 (F9) and is back at the menu.
print_test1() {
  start_listdel "$@"
  wait_menu
  print_from_menu
}

# print_from_menu: at the menu, List/Print of test #1 and F9; back at the menu.
print_from_menu() {
  send a
  wait_for "<F9> PRINT"
  send F9
  wait_gone "P R I N T I N G"
  wait_menu
}

# expect_incomplete_notice: the notice after a print run that lost bytes,
# in window 9 in the red of the printer message, waiting for Space.
expect_incomplete_notice() {
  wait_for " PRINTOUT INCOMPLETE"
  wait_for "<Space Bar to Continue>"
  expect_eq "notice at row 19" " PRINTOUT INCOMPLETE" "$(screen_text 19 20 20)"
  expect_eq "its prompt at row 20" "<Space Bar to Continue>" "$(screen_text 20 20 23)"
  expect_eq "notice in red" 04 "$(attr_at 19 21)"
  expect_eq "prompt in red" 04 "$(attr_at 20 20)"
  screen_lacks "P R I N T I N G" || fail "the printing line stands beside the notice"
}

# expect_notice TEXT: the row below the page of a pane of 26 rows shows
# TEXT as far as it takes it (79 columns: its last cell stays blank), the
# terminal's title all of it.
notice_row_is() { [[ "$(screen_row 25)" == "$1" ]]; }
notice_title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }
expect_notice() {
  local cut=${1:0:79}
  cut=${cut%"${cut##*[! ]}"}
  wait_until notice_row_is "$cut"
  wait_until notice_title_is "$1"
  echo "ok: row and title: $1"
}
