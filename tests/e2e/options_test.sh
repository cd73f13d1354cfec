# The command line of both programs: --help and --version (-h, -V) on
# standard output with status 0 and no terminal; every argument checked
# before anything is done, a wrong one as one line on standard error with
# status 2 and nothing on standard output; -o FILE written whole or not at
# all (a folder that is not there, a full disk); the HTML page refused to a
# terminal; and the menu as ever with no arguments, with "exec" alone (as
# manage.exe starts them) and with "--" alone.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/menu_lib.sh"

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ -n "$version" ]] || fail "no version in CMakeLists.txt"
disk=$(demo_disk management)

# run PROGRAM ARG...: the program in the demo's management disk with no
# terminal and no TERM; standard output in $T/out, standard error in
# $T/err. Prints the exit status.
run() {
  local program=$1 status=0
  shift
  (cd "$disk" && exec env -u TERM "$BUILD_DIR/$program" "$@" </dev/null >"$T/out" 2>"$T/err") ||
    status=$?
  echo "$status"
}

# expect_refused WHAT STATUS LINE: the last run ended with STATUS, wrote
# nothing to standard output and LINE alone to standard error.
expect_refused() {
  expect_eq "$1: exit status" "$2" "$3"
  expect_eq "$1: standard output" "" "$(cat "$T/out")"
  expect_eq "$1: the one line on standard error" "$4" "$(cat "$T/err")"
}

# files_in FOLDER: its names, the dot files too.
files_in() { (cd "$1" && ls -A | sort | xargs); }

for program in "${PROGRAMS[@]}"; do
  expect_eq "$program --help: status" 0 "$(run "$program" --help)"
  expect_eq "$program --help: standard error" "" "$(cat "$T/err")"
  expect_eq "$program --help: first line" "Usage: $program" "$(head -n 1 "$T/out")"
  for part in "Keys:" "F1 " "Escape " "eng1.dat" "se_act.xNN" "ae_ac2.dat" "manage.exe" \
    "Settings (environment variables):" "  PRN " "  NO_COLOR " "Exit status:" "  157 " \
    "-h, --help" "-V, --version"; do
    grep -qF -- "$part" "$T/out" || fail "$program --help: no \"$part\""
  done
  if awk 'length > 79' "$T/out" | grep -q .; then fail "$program --help: a line over 79 columns"; fi
  cp "$T/out" "$T/help.$program"
  expect_eq "$program -h: status" 0 "$(run "$program" -h)"
  expect_file_eq "$program -h is --help" "$T/out" "$T/help.$program"
  echo "ok: $program --help and -h tell the keys, the disks and the settings"

  for option in --version -V; do
    expect_eq "$program $option: status" 0 "$(run "$program" "$option")"
    expect_eq "$program $option" "$program (english-management) $version" "$(cat "$T/out")"
    expect_eq "$program $option: standard error" "" "$(cat "$T/err")"
  done
done

# Arguments that are not taken: arguments | status | the line before "; see".
# Nothing runs before they are all checked: --version with a slip is refused.
refused=(
  "csv 1|unknown argument 'csv' (did you mean --csv?)"
  "--csv|--csv needs a test number, 1 or 2"
  "--csv 3|--csv takes test number 1 or 2, not '3'"
  "--csv --items 1|--csv needs a test number, 1 or 2"
  "extra --csv 1|unknown argument 'extra'"
  "--reprot 1|unknown argument '--reprot' (did you mean --report?)"
  "--JSON 1|unknown argument '--JSON' (did you mean --json?)"
  "-x|unknown argument '-x'"
  "-|unknown argument '-'"
  "--bogus|unknown argument '--bogus'"
  "--version2|unknown argument '--version2' (did you mean --version?)"
  "--help=1|--help takes no value"
  "--version --bogus|unknown argument '--bogus'"
  "-- --csv 1|unknown argument '--csv'"
  "exec --csv 1|unknown argument 'exec'"
  "-o|-o needs a file name (or - for standard output)"
  "--csv 1 -o|-o needs a file name (or - for standard output)"
  "--csv 1 --output=|-o needs a file name (or - for standard output)"
  "-o class.csv|-o goes with --csv, --items, --json, --report, --sheets, --matrix or --progress"
  "--trash -o t.txt|-o goes with --csv, --items, --json, --report, --sheets, --matrix or --progress"
  "--restore 1 -o t.txt|-o goes with --csv, --items, --json, --report, --sheets, --matrix or --progress"
  "--class-name -o t.txt|-o goes with --csv, --items, --json, --report, --sheets, --matrix or --progress"
  "--help -o t.txt|-o goes with --csv, --items, --json, --report, --sheets, --matrix or --progress"
  "--csv 1 -o a.csv -o b.csv|one -o at a time"
  "--report 1 --json 1|one option with a test number at a time"
  "--anonymous|--anonymous goes with --report, --sheets or --progress"
  "--csv 1 --anonymous|--anonymous goes with --report, --sheets or --progress"
  "--items 1 --summary|--summary goes with --csv"
  "--progress --csv --summary|--summary goes with --csv"
  "--progress --slot 2|--slot goes with --sheets"
  "--progress 1|--progress takes no test number"
  "--trash 1 extra|unknown argument 'extra'"
  "--class-name A B|unknown argument 'B'"
  "--restore 1 --trash|one option at a time"
  "--sheet 1|unknown argument '--sheet' (did you mean --sheets?)"
  "--report 1 --anonymous=1|--anonymous takes no value"
)
for entry in "${refused[@]}"; do
  IFS='|' read -r arguments reason <<<"$entry"
  read -ra words <<<"$arguments"
  expect_refused "listdel $arguments" 2 "$(run listdel "${words[@]}")" \
    "listdel: $reason; see 'listdel --help'"
done
expect_eq "no file made by a refused -o" "" "$(cd "$disk" && ls -A | grep -E '^((a|b|class)\.csv|t\.txt|class\.txt)$')"
expect_refused "saveload --csv 1" 2 "$(run saveload --csv 1)" \
  "saveload: unknown argument '--csv'; see 'saveload --help'"
expect_refused "saveload -o x" 2 "$(run saveload -o x)" \
  "saveload: unknown argument '-o'; see 'saveload --help'"
expect_refused "saveload load" 2 "$(run saveload load)" \
  "saveload: unknown argument 'load'; see 'saveload --help'"
expect_refused "saveload --trash -o x" 2 "$(run saveload --trash -o x)" \
  "saveload: unknown argument '-o'; see 'saveload --help'"
echo "ok: ${#refused[@]} wrong command lines refused with one line each"

# -o FILE: the export whole in the file, nothing on standard output; in
# every spelling, a relative name from the folder the program started in,
# - for standard output, and "--" after the options.
expect_eq "--csv 1 to standard output" 0 "$(run listdel --csv 1)"
cp "$T/out" "$T/csv1"
for spelling in "-o class.csv" "-oclass.csv" "--output class.csv" "--output=class.csv" \
  "--csv 1 -o class.csv --" "-o - --csv 1"; do
  read -ra words <<<"$spelling"
  [[ $spelling == *--csv* ]] || words+=(--csv 1)
  rm -f "$disk/class.csv"
  expect_eq "listdel ${words[*]}: status" 0 "$(run listdel "${words[@]}")"
  expect_eq "listdel ${words[*]}: standard error" "" "$(cat "$T/err")"
  if [[ $spelling == *"-o -"* ]]; then
    expect_file_eq "listdel ${words[*]}: the CSV on standard output" "$T/out" "$T/csv1"
  else
    expect_eq "listdel ${words[*]}: standard output" "" "$(cat "$T/out")"
    expect_file_eq "listdel ${words[*]}: the CSV in the file" "$disk/class.csv" "$T/csv1"
  fi
done
printf 'old\n' >"$disk/class.csv"
chmod 600 "$disk/class.csv"
expect_eq "-o over a file of its own" 0 "$(run listdel --csv 1 -o class.csv)"
expect_file_eq "-o replaces the file whole" "$disk/class.csv" "$T/csv1"
expect_eq "-o keeps the file's permissions" 600 "$(stat -c %a "$disk/class.csv")"
mkdir "$T/reports"
expect_eq "-o to an absolute path" 0 "$(run listdel --report 1 -o "$T/reports/class.html")"
grep -q '^<!DOCTYPE html>' "$T/reports/class.html" || fail "no page in $T/reports/class.html"
echo "ok: -o writes the export to its file in every spelling"

# -o that cannot be written: one line naming the file and the cause, status
# 1, nothing on standard output, and no file or half file left.
before=$(files_in "$disk")
expect_refused "-o into a folder that is not there" 1 \
  "$(run listdel --csv 1 -o "$T/nowhere/class.csv")" \
  "listdel: $T/nowhere/class.csv cannot be written: there is no folder $T/nowhere"
[[ ! -e $T/nowhere ]] || fail "a folder was made for -o"
expect_refused "-o onto a folder" 1 "$(run listdel --csv 1 -o "$T/reports")" \
  "listdel: $T/reports cannot be written: is a directory"
rm "$disk/eng2.dat"
expect_refused "-o with no roster on the disk" 1 "$(run listdel --csv 2 -o new.csv)" \
  "listdel: no roster eng2.dat in $disk (start listdel in the folder of the MANAGEMENT disk)"
cp "$SOURCE_DIR/demo/management/eng2.dat" "$disk/"
expect_eq "nothing new on the disk" "$before" "$(files_in "$disk")"

# A full disk: strace makes the first write, the file's, fail with ENOSPC.
# (LeakSanitizer cannot run under strace, ptrace; the other checks stay.)
command -v strace >/dev/null || fail "strace is not installed"
printf 'old\n' >"$disk/class.csv"
before=$(files_in "$disk")
status=0
(cd "$disk" && exec env -u TERM "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq -o "$T/strace.log" \
  -e trace=write -e inject=write:error=ENOSPC:when=1 \
  "$BUILD_DIR/listdel" --csv 1 -o class.csv </dev/null >"$T/out" 2>"$T/err") || status=$?
grep -q 'INJECTED' "$T/strace.log" || fail "strace injected no ENOSPC"
expect_refused "-o on a full disk" 1 "$status" \
  "listdel: class.csv cannot be written: no space left on device"
expect_eq "-o on a full disk: the old file stays" old "$(cat "$disk/class.csv")"
expect_eq "-o on a full disk: no temporary file left" "$before" "$(files_in "$disk")"

# The page to a terminal without -o: not written, one line says how. With
# -o, or - to ask for it, it goes.
on_terminal() {
  "$PYTHON" - "$T/err" "$T/out" "$@" <<'EOF'
import os, subprocess, sys
err, out, argv = sys.argv[1], sys.argv[2], sys.argv[3:]
master, slave = os.openpty()
child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=slave, stderr=open(err, "w"))
os.close(slave)
shown = b""
while True:  # read while it writes: a full terminal would hold it
    try:
        chunk = os.read(master, 65536)
    except OSError:  # EIO: the terminal's last writer has gone
        break
    if not chunk:
        break
    shown += chunk
open(out, "wb").write(shown)
print(child.wait())
EOF
}
cd "$disk"
expect_refused "--report 1 to a terminal" 2 "$(on_terminal "$BUILD_DIR/listdel" --report 1)" \
  "listdel: the report page is HTML; give a file: listdel --report 1 -o class.html"
expect_refused "--report 2 --anonymous to a terminal" 2 \
  "$(on_terminal "$BUILD_DIR/listdel" --anonymous --report 2)" \
  "listdel: the report page is HTML; give a file: listdel --report 2 --anonymous -o class.html"
expect_refused "--sheets with its modifiers to a terminal" 2 \
  "$(on_terminal "$BUILD_DIR/listdel" --anonymous --sheets 1 --slot=5)" \
  "listdel: the sheets page is HTML; give a file: listdel --sheets 1 --anonymous --slot 5 -o sheets.html"
expect_refused "--progress to a terminal" 2 "$(on_terminal "$BUILD_DIR/listdel" --progress)" \
  "listdel: the progress page is HTML; give a file: listdel --progress -o progress.html"
expect_eq "--progress --csv to a terminal" 0 "$(on_terminal "$BUILD_DIR/listdel" --progress --csv)"
grep -q '^Name,' "$T/out" || fail "no progress CSV on the terminal"
expect_eq "--report 1 -o - to a terminal" 0 "$(on_terminal "$BUILD_DIR/listdel" --report 1 -o -)"
grep -q 'DOCTYPE html' "$T/out" || fail "-o - gave no page on the terminal"
expect_eq "--csv 1 to a terminal" 0 "$(on_terminal "$BUILD_DIR/listdel" --csv 1)"
grep -q '^Slot,Name' "$T/out" || fail "no CSV on the terminal"
cd /
echo "ok: the page goes to a terminal only when asked for"

# No option: the menu, as always, also for argv {"exec"} and for "exec" or
# "--" alone.
drive_to management
for program in "${PROGRAMS[@]}"; do
  for way in argv0 exec --; do
    if [[ $way == argv0 ]]; then
      printf '#!/bin/bash\nexec -a exec %q\n' "$BUILD_DIR/$program" >"$T/start.sh"
    else
      printf '#!/bin/sh\nexec %q %s\n' "$BUILD_DIR/$program" "$way" >"$T/start.sh"
    fi
    chmod +x "$T/start.sh"
    start_program "$T/start.sh"
    wait_menu "$program" 0
    send Escape
    expect_eq "$program started with $way: Escape at the menu" 157 "$(wait_exit)"
  done
done
