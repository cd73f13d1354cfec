# The page in the terminal's character set, over terminals and locales:
# UTF-8 in a UTF-8 locale; otherwise the box lines through the terminal's
# line-drawing set (or + - | on a terminal without one) and the other
# glyphs in the locale's codeset, ? for those it lacks. For each pair, the
# bytes the program sends (kept by a pty logger: tmux shows them in its own
# UTF-8) hold no byte the codeset cannot show, tmux's screen shows the
# frame, and a help line of accents arrives as the codeset spells it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/menu_lib.sh"

latin1=en_US.ISO-8859-1
locale -a | grep -qix 'en_US.iso88591' ||
  fail "no $latin1 locale (scripts/test makes it with localedef)"

# A terminal without a line-drawing set: vt100 without acsc, smacs, rmacs.
terminfo="$T/terminfo"
infocmp -x vt100 | sed -e 's/\bacsc=[^,]*,//; s/\bsmacs=[^,]*,//; s/\brmacs=[^,]*,//' \
  -e 's/^vt100|/vt100-noacs|/' >"$T/vt100-noacs.src"
tic -x -o "$terminfo" "$T/vt100-noacs.src" 2>/dev/null
TERMINFO=$terminfo infocmp vt100-noacs >/dev/null || fail "tic made no vt100-noacs"

# A help line of listdel (row 5 of the screen): é ï £ ► √ in code page 437.
disk=$(demo_disk management)
python3 - "$disk/mang2.hlp" <<'EOF'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().split(b"\r\n")
lines[3] = b"Accents: caf\x82 na\x8bve \x9c5 \x10 \xfb"
open(path, "wb").write(b"\r\n".join(lines))
EOF
drive_to management

cat >"$T/logged_listdel" <<EOF
#!/bin/sh
exec python3 "$E2E_DIR/pty_logger.py" "$T/sent.log" "$BUILD_DIR/listdel"
EOF
chmod +x "$T/logged_listdel"

# check_sent CODESET: every byte sent is one the codeset can show.
check_sent() {
  python3 - "$T/sent.log" "$1" <<'EOF'
import sys
data, codeset = open(sys.argv[1], "rb").read(), sys.argv[2]
if codeset == "UTF-8":
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        sys.exit("not UTF-8: %s" % error)
elif codeset == "ASCII":
    bad = sorted({b for b in data if b >= 0x80})
    if bad: sys.exit("bytes above 7Fh: %s" % [hex(b) for b in bad])
else:
    bad = sorted({b for b in data if 0x80 <= b < 0xA0})
    if bad: sys.exit("C1 controls: %s" % [hex(b) for b in bad])
EOF
}

# The accent line as each codeset spells it.
declare -A accents=(
  [UTF-8]="Accents: café naïve £5 ► √"
  [ASCII]="Accents: caf? na?ve ?5 ? ?"
  [Latin-1]=$'Accents: caf\xe9 na\xefve \xa35 ? ?'
)

for locale in C.UTF-8:UTF-8 C:ASCII "$latin1:Latin-1"; do
  lc=${locale%:*}
  codeset=${locale#*:}
  for term in xterm-256color screen-256color linux vt220 vt100 xterm-mono vt100-noacs; do
    what="$term $lc"
    rm -f "$T/sent.log"
    start_program "$T/logged_listdel" TERM="$term" LC_ALL="$lc" TERMINFO="$terminfo"
    expected=$(menu_screen listdel 0)
    if [[ $term == vt100-noacs && $codeset != UTF-8 ]]; then
      expected=$(sed 'y/┌┐└┘─│/++++-|/' <<<"$expected")
    fi
    glyphs_are() { [[ "$(screen_glyphs)" == "$expected" ]]; }
    wait_until glyphs_are
    echo "ok: $what: the frame"
    send F1
    wait_for "LIST & DELETE STUDENTS"
    if [[ $codeset != Latin-1 ]]; then  # tmux would take Latin-1 for broken UTF-8
      wait_row 5 "${accents[$codeset]}"
    fi
    send Space
    wait_for "MANAGEMENT SYSTEM MENU"
    send Escape
    expect_eq "$what exit status" 157 "$(wait_exit)"
    msg=$(check_sent "$codeset" 2>&1) || fail "$what: $msg"
    LC_ALL=C grep -qaF -- "${accents[$codeset]}" "$T/sent.log" || fail "$what: no accent line as $codeset"
    echo "ok: $what: sent in $codeset"
  done
done
