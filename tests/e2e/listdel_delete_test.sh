# Delete: students are removed one after another until none is left; the
# roster lines become "*" and the score files are removed. A roster without
# students shows the notice, for both commands.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
start_listdel
wait_menu

# Test #2 has no students: the notice, then Space goes back to the menu.
send b
wait_for "NO STUDENTS on FILE"
expect_eq "notice" "NO STUDENTS on FILE" "$(screen_text 18 29 19)"
expect_eq "notice in 0Ch" "0C" "$(attr_at 18 29)"
expect_eq "prompt" "<SPACE BAR> CONTINUE :  <ESC> EXIT " "$(screen_text 21 22 35)"
send Space
wait_gone "NO STUDENTS on FILE"
wait_menu
send d
wait_for "NO STUDENTS on FILE"
send Space
wait_gone "NO STUDENTS on FILE"
wait_menu

# Test #1: delete DORA (slot 17, right column), then the rest in slot order.
send c
wait_for " D E L E T E - ENGLISH #1 "
expect_eq "delete title in 0Ch" "0C" "$(attr_at 1 29)"
wait_for "<ENTER> to Make SELECTION"
send Down Down Down Enter
wait_until screen_lacks "DORA"
expect_eq "slot 17 emptied" "*" "$(sed -n 17p "$MGMT/eng1.dat" | tr -d '\r')"
[[ ! -e "$MGMT/se_act.x17" ]] || fail "se_act.x17 still there"
[[ -e "$MGMT/se_act.x01" ]] || fail "se_act.x01 removed too early"
echo "ok: DORA deleted"

send Enter  # ANN, slot 1
wait_until screen_lacks "ANN "
send Enter  # BEN, slot 2
wait_until screen_lacks "BEN "
send Enter  # CARL, slot 3, whose score file is missing
wait_menu   # no name left: straight back to the menu, without the notice
screen_lacks "NO STUDENTS on FILE" || fail "notice after the last delete"

printf '*\r\n%.0s' {1..32} >"$T/empty_roster"
expect_file_eq "roster all free" "$MGMT/eng1.dat" "$T/empty_roster"
for f in se_act.x01 se_act.x02 se_act.x17; do
  [[ ! -e "$MGMT/$f" ]] || fail "$f still there"
done
expect_eq "other files stay, the deleted ones in the trash" \
  "ae_ac2.dat ae_act.dat emang.txt eng1.dat eng2.dat mang2.hlp trash" "$(cd "$MGMT" && echo *)"

# Now test #1 shows the notice too; Escape there ends the program.
send a
wait_for "NO STUDENTS on FILE"
send Escape
expect_eq "exit status" 157 "$(exit_status)"
