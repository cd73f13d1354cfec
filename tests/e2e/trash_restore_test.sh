# A save that replaces a slot's score file keeps the old one in the
# management disk's trash; listdel --trash lists it, and listdel --restore
# puts it back: into the first free slot when its own is taken (its slot
# line that slot's), nowhere when the roster is full (exit status 1,
# nothing changed). The trash keeps the last 100 items: the 101st takes
# the oldest away.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"
. "$E2E_DIR/fault_lib.sh"

# on_management ARG...: listdel with those options in the management disk's folder.
on_management() { run_in "$MGMT" listdel "$@"; }
# save_test1: saveload's save of test disk #1, from its start to its end.
save_test1() {
  to_writer score
  send Space
  wait_menu
  send Escape
  expect_eq "saveload ends" 157 "$(wait_exit)"
}

echo "--- a save over an earlier attempt keeps it"
fault_disks
cp "$MGMT/se_act.x04" "$T/earlier"
save_test1
score_file "$T/now" "STUDENT 4" 8 04 70
expect_file_eq "slot 4 holds the new attempt" "$MGMT/se_act.x04" "$T/now"
expect_eq "--trash 1" 0 "$(on_management --trash 1)"
[[ $(cat "$T/out") =~ ^1$'\t'1$'\t'4$'\t'"STUDENT 4"$'\t'comp.$'\t'40$'\t'[-0-9T:+]+$'\t'save$ ]] ||
  fail "--trash 1 lists [$(cat "$T/out")]"
echo "ok: --trash 1 lists the earlier attempt"
expect_eq "--trash 2 lists nothing" "0 " "$(on_management --trash 2) $(cat "$T/out")"
expect_file_eq "its copy, byte for byte" "$MGMT/trash/00000001.dat" "$T/earlier"

echo "--- the roster full: nothing put back"
cp "$MGMT/eng1.dat" "$T/roster"
lines=("$(student 1)" "$(student 2)" "$(student 3)" "$(summary "STUDENT 4" comp. 70)")
for ((k = 5; k <= 32; k++)); do lines+=("$(printf 'FILLER %-16s comp. 10' "$k")"); done
roster_file "$MGMT/eng1.dat" "${lines[@]}"
before=$(snapshot)
expect_eq "--restore 1" 1 "$(on_management --restore 1)"
expect_eq "why" "listdel: eng1.dat has no free slot: the roster of test #1 is full; item 1 stays in the trash" \
  "$(cat "$T/err")"
expect_eq "nothing on standard output" "" "$(cat "$T/out")"
expect_eq "nothing changed" "$before" "$(snapshot)"
expect_no_temp

echo "--- its own slot taken: the first free slot"
cp "$T/roster" "$MGMT/eng1.dat"
expect_eq "--restore 1" 0 "$(on_management --restore 1)"
expect_eq "where it went" "Put back STUDENT 4 in slot 5 of test #1" "$(cat "$T/out")"
score_file "$T/x05" "STUDENT 4" 8 05 40
expect_file_eq "the earlier attempt in slot 5, its slot line 05" "$MGMT/se_act.x05" "$T/x05"
expect_eq "its roster line as it was" "$(student 4)" "$(sed -n 5p "$MGMT/eng1.dat" | tr -d '\r')"
expect_file_eq "slot 4 still the new attempt" "$MGMT/se_act.x04" "$T/now"
expect_consistent "$MGMT"
expect_eq "the trash empty" "0 " "$(on_management --trash) $(cat "$T/out")"
expect_eq "--restore 1 again" 1 "$(on_management --restore 1)"
expect_eq "says there is none" "listdel: no item 1 in the trash of the MANAGEMENT disk (listdel --trash lists them)" \
  "$(cat "$T/err")"

echo "--- the 101st item takes the oldest away"
for ((k = 1; k <= 100; k++)); do
  id=$(printf '%08d' "$k")
  dos_file "$MGMT/trash/$id.txt" "item: $k" "file: se_ac2.x01" "test: 2" "slot: 1" \
    "name: OLD $k" "by: delete" "copy: $id.dat"
  printf 'copy %d' "$k" >"$MGMT/trash/$id.dat"
done
score_file "$TEST1/se_act.dat" "STUDENT 4" 8 04 75
save_test1
expect_eq "--trash" 0 "$(on_management --trash)"
expect_eq "100 items" 100 "$(wc -l <"$T/out")"
expect_eq "the newest first" "101 STUDENT 4" "$(head -1 "$T/out" | cut -f1,4 | tr '\t' ' ')"
expect_eq "the oldest now" "2 OLD 2" "$(tail -1 "$T/out" | cut -f1,4 | tr '\t' ' ')"
[[ ! -e $MGMT/trash/00000001.txt && ! -e $MGMT/trash/00000001.dat ]] || fail "item 1 is still there"
echo "ok: item 1 gone"

echo "--- wrong disks"
expect_eq "--trash on a test disk" 1 \
  "$(cd "$TEST1" && "$BUILD_DIR/listdel" --trash 2>"$T/err" >/dev/null || echo $?)"
expect_eq "says which disk it wants" \
  "listdel: $TEST1 is no MANAGEMENT disk (it carries no emang.txt): start listdel in the folder of the MANAGEMENT disk" \
  "$(cat "$T/err")"
