# A student's name is shown and printed as typed, never as markup or as a
# control: a name with the window routine's highlight characters (@, {, }),
# an ESC sequence, a CR, a form feed and 9Ah (Ü in code page 437) shows in
# the grids of both programs and in the load's request character for
# character, in the grid's own colours, with no later text turned yellow;
# the printer file carries no control byte but the printout's own line and
# form feeds, and 9Ah as it is; the CSV carries no control character. The
# help page's highlights keep their meaning.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

# The name (15 bytes) and how the screen shows it: ESC, CR and FF as their
# code page 437 glyphs.
NAME=$(printf '@SUM{A}\x1bE\r\f\x9aBER')
SHOWN="@SUM{A}←E♪♀ÜBER"

make_management
cp "$SOURCE_DIR/demo/management/mang1.hlp" "$SOURCE_DIR/demo/management/mang2.hlp" "$MGMT/"
roster_file "$MGMT/eng1.dat" 1 "$NAME         comp. 75" 2 "$(summary NEXT comp. 1)"
score_file "$MGMT/se_act.x01" "$NAME" 8 1 75
score_file "$MGMT/se_act.x02" NEXT 4 2 1
TEST1=$(make_disk test1)
: >"$TEST1/english1.txt"

# attrs_of ROW COL LEN: the attribute bytes of LEN cells, joined by blanks.
attrs_of() { attr_span "$@"; }
# all_attrs ATTR LEN: ATTR LEN times, joined by blanks.
all_attrs() {
  local out=() k
  for ((k = 0; k < $2; k++)); do out+=("$1"); done
  echo "${out[*]}"
}

# listdel's List/Print grid: slot 1 at screen row 4, slot 2 below it, from column 5.
start_listdel PRN="$T/printed" PRN_PAGE_PER_STUDENT=1 LC_ALL=C.UTF-8
wait_menu
send a
wait_for "<F9> PRINT"
expect_eq "listdel grid: the name as typed" "$SHOWN         comp. 75" "$(screen_text 4 5 32)"
expect_eq "listdel grid: the name's colours" "$(all_attrs 07 32)" "$(attrs_of 4 5 32)"
expect_eq "listdel grid: the next name" "$(summary NEXT comp. 1)" "$(screen_text 5 5 32)"
expect_eq "listdel grid: the next name's colours" "$(all_attrs 07 32)" "$(attrs_of 5 5 32)"
expect_eq "listdel grid: the prompt's colours" "$(all_attrs 07 25)" "$(attrs_of 22 2 25)"
send F9
wait_gone "<F9> PRINT"
wait_menu

# The help page's own highlights: its first line in yellow, {A} in reverse.
send F1
wait_for "LIST & DELETE STUDENTS"
expect_eq "help page: the highlighted title" "LIST & DELETE STUDENTS" "$(screen_text 3 3 22)"
expect_eq "help page: the title in yellow" "0E 0E 07" "$(attrs_of 3 3 1) $(attrs_of 3 24 1) $(attrs_of 3 25 1)"
if screen_has "@LIST" || screen_has "{A}"; then fail "help page: a highlight character shown"; fi
echo "ok: the help page keeps its highlights"
send Space
wait_menu
send Escape
expect_eq "listdel exit status" 157 "$(exit_status)"

# The printer file: the name's controls as '?', 9Ah as it is; the only
# control bytes are the line feeds and the form feeds before the second
# report and the class average.
python3 - "$T/printed" <<'PY' || fail "the printer file"
import sys
data = open(sys.argv[1], "rb").read()
name_line = b"   STUDENT: @SUM{A}?E??\x9aBER\n \n"
assert data.count(name_line) == 1, data[:200]
controls = sorted({b for b in data if b < 0x20 or b == 0x7F})
assert controls == [0x0A, 0x0C], controls
assert data.count(b"\f") == 2, data.count(b"\f")
assert data.count(b"\f   STUDENT: NEXT\n") == 1 and data.count(b"\f \n \n \n   CLASS AVERAGE") == 1
PY
echo "ok: the printer file holds no control byte of the name"

# The CSV: the name's controls as their glyphs, behind the apostrophe that
# keeps a spreadsheet from taking it for a formula.
(cd "$T/drive" && "$BUILD_DIR/listdel" --csv 1 >"$T/results.csv") || fail "--csv 1 failed"
python3 - "$T/results.csv" "$SHOWN" <<'PY' || fail "the CSV"
import sys
data = open(sys.argv[1], "rb").read()
assert {b for b in data if b < 0x20 or b == 0x7F} == {0x0D, 0x0A}
assert data.count(b"\r\n") == data.count(b"\r") == data.count(b"\n")
rows = data.decode("utf-8").split("\r\n")
assert rows[1].startswith("1,'" + sys.argv[2] + ",finished,"), rows[1]
PY
echo "ok: the CSV holds no control character"

# saveload: the grid of the load, then the request with the name in cyan.
start_program saveload LC_ALL=C.UTF-8
wait_for "<ESC> EXIT :  <F1> HELP"
send c
wait_for "<ENTER> to Make SELECTION"
expect_eq "saveload grid: the name as typed" "$SHOWN         comp. 75" "$(screen_text 4 5 32)"
expect_eq "saveload grid: the name's colours" "$(all_attrs 07 32)" "$(attrs_of 4 5 32)"
expect_eq "saveload grid: the next name's colours" "$(all_attrs 07 32)" "$(attrs_of 5 5 32)"
send Enter
wait_for "STUDENT: "
expect_eq "load request: the name as typed" "STUDENT: $SHOWN" "$(screen_text 20 22 24)"
expect_eq "load request: the name in cyan" "$(all_attrs 03 15)" "$(attrs_of 20 31 15)"
expect_eq "load request: the prompt below" "$(all_attrs 07 10)" "$(attrs_of 22 22 10)"
send Escape
expect_eq "saveload exit status" 157 "$(wait_exit)"
