# No control byte from a disk reaches the terminal through the row below the
# page or the title: a folder named with a C1 control (9Bh, the CSI
# introducer, raw or as U+009B in UTF-8), an ESC or a title of its own, and
# a student's name with ESC and 9Bh in a notice. The bytes the program sent
# (tests/e2e/pty_logger.py) hold none of them, in a UTF-8 locale and in the
# C locale, where nothing above 7Fh is sent at all.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/listdel_lib.sh"

make_management
# ANN's roster line: her name with ESC [ 6 n (a cursor report request) and 9Bh.
roster_file "$MGMT/eng1.dat" 1 "$(summary $'ANN\x1b[6n\x9b' comp. 75)" 2 "$(summary BEN '*****' 0)"
cp -a "$MGMT" "$T/kept"
HINT="   Ctrl-F4: next disk"

# logged LOG LOCALE: listdel at 80 x 26 through the pty logger.
logged() {
  printf '#!/bin/sh\nexec python3 %q %q %q\n' "$E2E_DIR/pty_logger.py" "$1" "$BUILD_DIR/listdel" >"$T/logged.sh"
  chmod +x "$T/logged.sh"
  PANE_ROWS=26 start_program "$T/logged.sh" LC_ALL="$2"
}
# count LOG PATTERN: how often the bytes (a Python bytes regex) stand in LOG.
count() { python3 -c 'import re, sys; print(len(re.findall(sys.argv[2].encode("latin-1"), open(sys.argv[1], "rb").read())))' "$1" "$2"; }
title_is() { [[ "$(tm display -p -t "$SESSION" '#{pane_title}')" == "$1" ]]; }

previous=management
for case in $'raw\x9b[6n|raw[6n|raw?[6n' $'utf8\xc2\x9b[6n|utf8[6n|utf8[6n' \
  $'esc\x1b[6n|esc[6n|esc[6n' $'osc\x1b]0;owned\x07|osc]0;owned|osc]0;owned'; do
  IFS='|' read -r folder in_utf8 in_c <<<"$case"
  for locale in C.UTF-8 C; do
    rm -rf "$T/disks/$previous"
    cp -a "$T/kept" "$T/disks/$folder"
    previous=$folder
    drive_to "$folder"
    shown=$in_utf8 name=$'ANN\xe2\x86\x90[6n\xc2\xa2'
    if [[ $locale == C ]]; then shown=$in_c name="ANN?[6n?"; fi
    what="folder $(printf %q "$folder"), LC_ALL=$locale"
    log="$T/sent.log"
    rm -f "$log"
    logged "$log" "$locale"
    wait_menu
    # The class is the folder's, its controls left out in any locale.
    wait_until row_is 25 "Drive: $shown - MANAGEMENT disk of $in_utf8$HINT"
    wait_until title_is "Drive: $shown - MANAGEMENT disk of $in_utf8"
    echo "ok: $what: the row and the title"
    send c
    wait_for "<ENTER> to Make SELECTION"
    send Enter
    wait_until row_is 25 "Deleted $name from slot 1 of test #1 of $in_utf8 - Ctrl-U: undo"
    echo "ok: $what: the notice"
    send Escape
    wait_menu
    send Escape
    expect_eq "exit status" 157 "$(wait_exit)"
    expect_eq "$what: no 9Bh sent" 0 "$(count "$log" '\x9b')"
    expect_eq "$what: no cursor report asked" 0 "$(count "$log" '\x1b\[6n|\x9b6n')"
    expect_eq "$what: every title the program's own" "$(count "$log" '\x1b\]0;Drive: |\x1b\]0;Deleted ')" \
      "$(count "$log" '\x1b\]')"
    expect_eq "$what: a bell only to end a title" "$(count "$log" '\x1b\]')" "$(count "$log" '\x07')"
    if [[ $locale == C ]]; then
      expect_eq "$what: nothing above 7Fh" 0 "$(count "$log" '[\x80-\xff]')"
    fi
  done
done
