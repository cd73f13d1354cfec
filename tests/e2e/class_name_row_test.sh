# The class of the MANAGEMENT disk in the drive on the row below the page
# and, at 80 x 25, in the terminal's title: the first line of class.txt in
# any case of its name, shown as typed without its control bytes (no byte
# of them reaches the terminal); without the file, the folder the drive's
# link leads to, never the link's own name; and a class named meanwhile by
# another program's --class-name at the next key. The page never changes.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
mv "$MGMT" "$T/disks/period3"
MGMT=$T/disks/period3
drive_to period3
HINT="   Ctrl-F4: next disk"
title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }
# count LOG PATTERN: how often the bytes (a Python bytes regex) stand in LOG.
count() { "$PYTHON" -c 'import re, sys; print(len(re.findall(sys.argv[2].encode("latin-1"), open(sys.argv[1], "rb").read())))' "$1" "$2"; }

# A clear-screen and a bell, a C1 CSI in UTF-8 and a right-to-left
# override, which would turn round the rest of the row.
TYPED=$'Period\x1b[2J 3\x07 \xc2\x9b6n\xe2\x80\xaeA'
SHOWN="Period[2J 3 6nA"
for spelling in CLASS.TXT Class.Txt; do
  echo "--- $spelling"
  dos_file "$MGMT/$spelling" "$TYPED" "a second line, not the name"
  log="$T/sent.log"
  rm -f "$log"
  printf '#!/bin/sh\nexec %q %q %q %q\n' "$PYTHON" "$E2E_DIR/pty_logger.py" "$log" \
    "$BUILD_DIR/listdel" >"$T/logged.sh"
  chmod +x "$T/logged.sh"
  PANE_ROWS=26 start_program "$T/logged.sh"
  wait_menu
  wait_until row_is 25 "Drive: period3 - MANAGEMENT disk of $SHOWN$HINT"
  wait_until title_is "Drive: period3 - MANAGEMENT disk of $SHOWN"
  echo "ok: the row and the title show the class as typed"
  send Escape
  expect_eq "exit status" 157 "$(wait_exit)"
  expect_eq "no clear-screen sent" 0 "$(count "$log" '\x1b\[2J')"
  expect_eq "no CSI sent" 0 "$(count "$log" '\xc2\x9b|\x9b')"
  expect_eq "no direction control sent" 0 "$(count "$log" '\xe2\x80\xae')"
  expect_eq "a bell only to end a title" "$(count "$log" '\x1b\]')" "$(count "$log" '\x07')"
  rm "$MGMT/$spelling"
done

echo "--- at 80 x 25: the title alone, the page as it is"
dos_file "$MGMT/class.txt" "Period 3"
start_program listdel
wait_menu
wait_until title_is "Drive: period3 - MANAGEMENT disk of Period 3"
wait_page listdel 256 "the page at 80 x 25 is the text page"

echo "--- no class.txt: the folder behind the drive's link"
rm "$MGMT/class.txt"
send Down
wait_until title_is "Drive: period3 - MANAGEMENT disk of period3"
echo "ok: the folder the link leads to, not the link ($(basename "$DRIVE"))"

echo "--- named by another program meanwhile"
(cd "$DRIVE" && "$BUILD_DIR/saveload" --class-name "Period 3 (Ames)") || fail "--class-name"
send Down
wait_until title_is "Drive: period3 - MANAGEMENT disk of Period 3 (Ames)"
echo "ok: the new name at the next key"
send Escape
expect_eq "exit status" 157 "$(wait_exit)"
