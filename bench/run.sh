#!/usr/bin/env bash
# Builds the benchmarks and measures both programs on a scratch copy of the
# demo management disk (without manage.exe, so entry E is a plain menu pass),
# on a pseudo-terminal of 80 x 25, TERM=xterm-256color, in a UTF-8 locale,
# the file readers, listdel's exports, the key wait and the disk swap beside
# many files and folders, then how long printers that stop answering keep
# listdel waiting, and a print run to CUPS beside lp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j >/dev/null
disk=$(mktemp -d)
scratch=$(mktemp -d)
helpers=()
cleanup() {
  local pid
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
  [[ ! -f "$scratch/cups/cupsd.pid" ]] || bash "$root/tests/e2e/cups.sh" cups_stop "$scratch/cups"
  rm -rf "$disk" "$scratch"
}
trap cleanup EXIT
cp -r "$root/demo/management/." "$disk/"
rm -f "$disk/manage.exe"
# The command of each round: listdel's List/Print of test #1, saveload's
# Load of test #1; Escape leaves both at their grid.
bench=$build/bench
"$bench/menu_bench" "$build/listdel" "$bench/minimal_curses" "$bench/curses_replay" "$disk" a
echo
"$bench/menu_bench" "$build/saveload" "$bench/minimal_curses" "$bench/curses_replay" "$disk" c
echo
# The file readers on small files and on sparse files of 4 GiB (in $TMPDIR).
"$build/bench/file_bench"
echo
# listdel's exports on full rosters of both tests (32 students, in $TMPDIR).
"$build/bench/export_bench" "$build/listdel"
echo
# The key wait with 3, 1,000 and 10,000 files on the drive (system calls by
# strace -c, CPU by /proc/PID/schedstat), and the disk swap beside 3, 1,000
# and 10,000 folders and with ENGLISH_DISKS of 10,000 entries (in $TMPDIR).
"$bench/key_bench" "$build/listdel" "$root/demo/management"
echo
"$bench/swap_bench"
"$root/bench/swap_calls.sh" "$bench/swap_once"

# Printers that stop answering, 5 runs each: a CUPS server that never
# answers (tests/e2e/stuck_cups.py) at the check and, in front of a private
# cupsd (needs root), during the job; a device that takes no byte
# (tests/e2e/unread_pty.py).
e2e=$root/tests/e2e
# helper NAME ARGS...: a helper script in the background; waits for the file
# it writes and leaves what it holds in $helped.
helper() {
  local name=$1
  shift
  rm -f "$scratch/$name"
  python3 "$e2e/$name.py" "$scratch/$name" "$@" >/dev/null &
  helpers+=($!)
  until [[ -s "$scratch/$name" ]]; do sleep 0.05; done
  helped=$(cat "$scratch/$name")
}
bench=("$build/bench/printer_bench" "$build/listdel" "$disk" 5)
echo
helper stuck_cups hang
echo "CUPS server that never answers, at the check (default destination):"
"${bench[@]}" "PRINTER NOT SELECTED" CUPS_SERVER=127.0.0.1:"$helped"
echo "CUPS server that never answers, at the check (cups:QUEUE):"
"${bench[@]}" "PRINTER NOT SELECTED" CUPS_SERVER=127.0.0.1:"$helped" PRN=cups:ld1
helper unread_pty
echo "Device that takes no byte (a pseudo-terminal nobody reads):"
"${bench[@]}" "PRINTOUT INCOMPLETE" PRN="$helped"
if [[ $(id -u) -eq 0 ]] && command -v cupsd >/dev/null; then
  (
    . "$e2e/cups.sh"
    cups_start "$scratch/cups" >/dev/null && cups_add_raw_queue ld1 "$scratch/printed"
  ) || { echo "the private cupsd did not start" >&2; exit 1; }
  # Each run's check goes through, its job's connection hangs.
  upstream=(--upstream "$scratch/cups/socket")
  helper stuck_cups "${upstream[@]}" $(printf 'pass hang %.0s' 1 2 3 4 5)
  echo "CUPS server that stops answering at the start of the job:"
  "${bench[@]}" "PRINTOUT INCOMPLETE" PRN=cups:ld1 CUPS_SERVER=127.0.0.1:"$helped"
  helper stuck_cups "${upstream[@]}" $(printf 'pass pass:1500 %.0s' 1 2 3 4 5)
  echo "CUPS server that stops answering in the middle of the document:"
  "${bench[@]}" "PRINTOUT INCOMPLETE" PRN=cups:ld1 CUPS_SERVER=127.0.0.1:"$helped"
  # A whole print run to CUPS beside lp of the same bytes.
  echo
  "$root/bench/cups_print.sh" "$build/bench/printer_bench" "$build/listdel"
else
  echo "(CUPS during a job and the print run beside lp: skipped, a private cupsd needs root)"
fi
