# --class-name of both programs, with no terminal: alone it prints the class
# of the MANAGEMENT disk in the folder (the folder's name without class.txt);
# with a name it writes class.txt in DOS form, in the disk's case, keeping
# the file's other lines, under the disk's lock (it waits for another
# program's write); a name that cannot be one is refused with one line and
# status 2, a folder that is no MANAGEMENT disk with status 1, and a write
# that fails leaves the old name whole. Nothing is written in any refusal.
. "$(dirname "$0")/lib.sh"
. "$E2E_DIR/saveload_lib.sh"

make_disks
drive_to management

# Each program runs without a terminal (run_in), in folders of the drive link's path.
one_line() { expect_eq "$1: one line on standard error" 1 "$(wc -l <"$T/err")"; }

for program in listdel saveload; do
  echo "--- $program"
  rm -f "$MGMT/class.txt"
  expect_eq "$program --class-name: status" 0 "$(run_in "$DRIVE" "$program" --class-name)"
  expect_eq "without class.txt, the folder behind the link" management "$(cat "$T/out")"
  expect_eq "$program --class-name NAME: status" 0 "$(run_in "$DRIVE" "$program" --class-name "Period 3")"
  expect_eq "nothing on standard error" "" "$(cat "$T/err")"
  expect_eq "class.txt in DOS form" "$(printf 'Period 3\r\n' | od -c)" "$(od -c <"$MGMT/class.txt")"
  expect_eq "printed back" 0 "$(run_in "$DRIVE" "$program" --class-name)"
  expect_eq "the name" "Period 3" "$(cat "$T/out")"
  printf 'Period 3\r\nMr Ames, room 12\r\n' >"$MGMT/class.txt"
  expect_eq "--class-name=NAME" 0 "$(run_in "$DRIVE" "$program" "--class-name=  Period 5 ")"
  expect_eq "the blanks at the ends go, the other lines stay" \
    "$(printf 'Period 5\r\nMr Ames, room 12\r\n' | od -c)" "$(od -c <"$MGMT/class.txt")"

  cp "$MGMT/class.txt" "$T/kept"
  for refused in "" "   " "$(printf '%041d' 0)" $'Period\t3' $'Period 3\e[2J' $'\xe2\x80\xaePeriod' \
    $'Period \xff'; do
    what="$program --class-name $(printf %q "$refused")"
    expect_eq "$what: status" 2 "$(run_in "$DRIVE" "$program" --class-name "$refused")"
    one_line "$what"
    grep -q "^$program: the class name .*: nothing written\$" "$T/err" || fail "$what: $(cat "$T/err")"
  done
  expect_file_eq "$program: a refused name writes nothing" "$MGMT/class.txt" "$T/kept"

  expect_eq "$program --class-name in a test disk: status" 1 \
    "$(run_in "$TEST1" "$program" --class-name "Period 3")"
  one_line "$program in a test disk"
  expect_eq "$program in a test disk: the reason" \
    "$program: $TEST1 is no MANAGEMENT disk (it has no emang.txt): start $program in the folder of the MANAGEMENT disk" \
    "$(cat "$T/err")"
  expect_eq "$program: nothing written on the test disk" "" "$(cd "$TEST1" && ls | grep -i class || true)"
  expect_eq "$program --class-name alone in a test disk" 1 "$(run_in "$TEST1" "$program" --class-name)"
done
expect_eq "--class-name with another option" 2 "$(run_in "$DRIVE" listdel --class-name X --csv 1)"
expect_eq "the reason" "listdel: one option at a time; see 'listdel --help'" "$(cat "$T/err")"

echo "--- a disk copied off DOS: CLASS.TXT"
UPPER=$(make_disk upper)
cp "$MGMT/eng1.dat" "$UPPER/ENG1.DAT"
: >"$UPPER/EMANG.TXT"
expect_eq "status" 0 "$(run_in "$UPPER" saveload --class-name "Period 7")"
expect_eq "the new file in upper case" "CLASS.TXT" "$(cd "$UPPER" && ls | grep -i class)"
expect_eq "read back in any case" 0 "$(run_in "$UPPER" listdel --class-name)"
expect_eq "the name" "Period 7" "$(cat "$T/out")"

echo "--- another program writing the disk: the name waits for it"
# The other program's lock: flock on the disk's folder, as the programs take it.
"$PYTHON" -c 'import fcntl, os, sys, time
fcntl.flock(os.open(sys.argv[1], os.O_RDONLY), fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(30)' "$MGMT" "$T/held" &
holder=$!
wait_until [ -e "$T/held" ]
(cd "$DRIVE" && exec "$BUILD_DIR/saveload" --class-name "Period 9" 2>"$T/waited") &
writer=$!
wait_until grep -qF "waiting for it" "$T/waited"
expect_eq "not written while the other holds the lock" "Period 5" "$(head -n 1 "$MGMT/class.txt" | tr -d '\r')"
kill "$holder"
wait "$holder" 2>/dev/null || true
status=0
wait "$writer" || status=$?
expect_eq "written once the other is done: status" 0 "$status"
expect_eq "the name" "Period 9" "$(head -n 1 "$MGMT/class.txt" | tr -d '\r')"

echo "--- the rename fails"
command -v strace >/dev/null || skip_rest "a failing write" "strace is not installed"
cp "$MGMT/class.txt" "$T/kept"
status=0
# LeakSanitizer cannot run under ptrace.
(cd "$DRIVE" && ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" exec strace -f -qq -o "$T/strace.log" \
  -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EIO \
  "$BUILD_DIR/listdel" --class-name "Period 11" 2>"$T/err") || status=$?
grep -q INJECTED "$T/strace.log" || fail "strace injected no fault"
expect_eq "status" 1 "$status"
expect_eq "the reason" \
  "listdel: class.txt cannot be written on the MANAGEMENT disk: input/output error; the class name is as it was" \
  "$(cat "$T/err")"
expect_file_eq "the old name whole" "$MGMT/class.txt" "$T/kept"
expect_eq "no temporary file left" "" "$(cd "$MGMT" && ls -A | grep '\.tmp$' || true)"
