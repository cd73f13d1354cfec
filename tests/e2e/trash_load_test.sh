# A load keeps the se_act.dat it replaces in the test disk's trash. When
# that held a test that is not on the roster (a finished test never saved),
# window 9 and the row below the page say so before the test program
# starts; saveload --trash lists it there and saveload --restore puts it
# back byte for byte, the se_act.dat it replaces going to the trash in turn.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

# on_test1 ARG...: saveload with those options in the folder of test disk #1.
on_test1() { run_in "$TEST1" saveload "$@"; }
when_pattern='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'

echo "--- a load over a finished test never saved"
fault_disks
install_probe "$TEST1" ae_mn1.exe
score_file "$TEST1/se_act.dat" "HUGHES, NINA" 8 99 60
cp "$TEST1/se_act.dat" "$T/unsaved"
PANE_ROWS=26 to_writer load
send Space
expect_message "The TEST disk held a test NOT SAVED" 0C
expect_eq "whose test" "HUGHES, NINA" "$(screen_text 19 22 12)"
expect_eq "where it is" "KEPT in its TRASH: saveload --trash" "$(screen_text 20 22 35)"
notice="The TEST disk held the test of HUGHES, NINA, not saved: kept in its trash (saveload --trash)"
expect_eq "the row, cut to fit" "${notice:0:79}" "$(screen_row 25)"
expect_eq "the title, whole" "$notice" "$(tm display -p -t "$SESSION" '#{pane_title}')"
expect_file_eq "the student loaded" "$TEST1/se_act.dat" "$MGMT/se_act.x01"
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ran" 0 "$(wait_exit)"

expect_eq "--trash" 0 "$(on_test1 --trash)"
[[ $(cat "$T/out") =~ ^1$'\t'1$'\t'99$'\t'"HUGHES, NINA"$'\t'comp.$'\t\t'$when_pattern$'\t'load$ ]] ||
  fail "--trash lists [$(cat "$T/out")]"
echo "ok: --trash lists the unsaved test"
expect_eq "--trash 2: none of test #2" 0 "$(on_test1 --trash 2)"
expect_eq "--trash 2 lists nothing" "" "$(cat "$T/out")"

echo "--- saveload --restore puts it back byte for byte"
cp "$TEST1/se_act.dat" "$T/loaded"
expect_eq "--restore 1" 0 "$(on_test1 --restore 1)"
expect_eq "what it says" "Put back se_act.dat of HUGHES, NINA on the TEST disk" "$(cat "$T/out")"
expect_file_eq "the unsaved test back" "$TEST1/se_act.dat" "$T/unsaved"
expect_eq "the file it replaced, kept in turn" "2 1 STUDENT 1 restore" \
  "$(on_test1 --trash >/dev/null; cut -f1,3,4,8 "$T/out" | tr '\t' ' ')"
expect_eq "--restore 2" 0 "$(on_test1 --restore 2)"
expect_file_eq "and that one back" "$TEST1/se_act.dat" "$T/loaded"
expect_eq "and the unsaved test kept again" "3 HUGHES, NINA restore" \
  "$(on_test1 --trash >/dev/null; cut -f1,4,8 "$T/out" | tr '\t' ' ')"

echo "--- a load over a test on the roster: kept, and nothing said"
fault_disks
install_probe "$TEST1" ae_mn1.exe
rm -rf "$TEST1/trash"
cp "$TEST1/se_act.dat" "$T/saved"
to_writer load
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ran" 0 "$(wait_exit)"
expect_eq "kept with its roster line" "1 4 STUDENT 4 comp. 40 load" \
  "$(on_test1 --trash >/dev/null; cut -f1,3-6,8 "$T/out" | tr '\t' ' ')"
expect_file_eq "its copy" "$TEST1/trash/00000001.dat" "$T/saved"

echo "--- a load of the very file the disk holds keeps nothing"
cp "$MGMT/se_act.x01" "$TEST1/se_act.dat"
rm -rf "$TEST1/trash"
drive_to management
to_writer load
send Space
wait_for "EXEC PROBE"
expect_eq "the test program ran" 0 "$(wait_exit)"
expect_eq "an empty trash" "" "$(ls "$TEST1/trash")"

echo "--- wrong disks and IDs"
expect_eq "--trash on the management disk" 1 \
  "$(cd "$MGMT" && "$BUILD_DIR/saveload" --trash 2>"$T/err" >/dev/null || echo $?)"
expect_eq "says which disk it wants" \
  "saveload: $MGMT is no TEST disk (it carries no english1.txt or english2.txt): start saveload in the folder of the TEST disk" \
  "$(cat "$T/err")"
expect_eq "--restore of no item" 1 "$(on_test1 --restore 9)"
expect_eq "says so" "saveload: no item 9 in the trash of the TEST disk (saveload --trash lists them)" \
  "$(cat "$T/err")"
expect_eq "--restore of no ID" 2 "$(on_test1 --restore x1)"
expect_eq "--restore without one" 2 "$(on_test1 --restore)"
expect_eq "--trash 3" 2 "$(on_test1 --trash 3)"
