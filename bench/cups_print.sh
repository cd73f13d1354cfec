#!/usr/bin/env bash
# The print run to CUPS beside lp: F9 for 32 finished students of test #1 on
# a scratch management disk, to a raw queue of a private cupsd
# (tests/e2e/cups.sh), timed by printer_bench until the row below the page
# says the run is printed; lp of the bytes the queue received, timed the
# same number of times; and the sends of each to the server, counted with
# strace. Needs root (the private cupsd) and strace.
#
#   bench/cups_print.sh PRINTER_BENCH LISTDEL [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=$(realpath "$1") listdel=$(realpath "$2") runs=${3:-11}
scratch=$(mktemp -d)
cleanup() {
  [[ ! -f "$scratch/cups/cupsd.pid" ]] || bash "$root/tests/e2e/cups.sh" cups_stop "$scratch/cups"
  rm -rf "$scratch"
}
trap cleanup EXIT

# The disk: the demo's key and help file, 32 finished students with answers
# that differ from student to student.
disk=$scratch/disk
mkdir "$disk"
cp "$root/demo/management/"{emang.txt,ae_act.dat,ae_ac2.dat,mang2.hlp,eng2.dat} "$disk/"
: >"$disk/eng1.dat"
for ((k = 1; k <= 32; k++)); do
  name=$(printf 'STUDENT NUMBER %02d' "$k")
  answers=""
  for ((i = 0; i < 75; i++)); do answers+=$(((i * k + i / 3) % 4 + 1)); done
  printf '%-23s comp. %2d\r\n' "$name" 40 >>"$disk/eng1.dat"
  printf '%s\r\n0012\r\n0345\r\n4\r\n%02d\r\n%s' "$name" "$k" "$answers" >"$disk/se_act.x$(printf %02d "$k")"
done

(
  . "$root/tests/e2e/cups.sh"
  cups_start "$scratch/cups" >/dev/null && cups_add_raw_queue ld1 "$scratch/printed"
) || { echo "the private cupsd did not start" >&2; exit 1; }
export CUPS_SERVER=$scratch/cups/socket
settings=(PRN=cups:ld1 CUPS_SERVER="$CUPS_SERVER")

# wait_printed COUNT: until the queue has put out COUNT jobs.
wait_printed() {
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    (($(lpstat -W completed -o ld1 2>/dev/null | wc -l) >= $1)) && return 0
    sleep 0.05
  done
  echo "the queue did not print" >&2
  exit 1
}

echo "F9, 32 students of test #1, to a raw CUPS queue (until \"Printed 32 reports\"):"
"$bench" --rows 26 "$listdel" "$disk" "$runs" "Printed 32 reports" "${settings[@]}"
wait_printed "$runs"
# One run's bytes, as the queue received them.
size=$(($(stat -c %s "$scratch/printed") / runs))
head -c "$size" "$scratch/printed" >"$scratch/run.txt"
echo "one run: $size bytes"

times=()
for ((i = 0; i < runs; i++)); do
  start=${EPOCHREALTIME/./}
  lp -d ld1 "$scratch/run.txt" >/dev/null
  times+=($((${EPOCHREALTIME/./} - start)))
done
mapfile -t times < <(printf '%s\n' "${times[@]}" | sort -n)
printf 'lp of the same bytes, %d runs: min %.2f  median %.2f  max %.2f ms\n' "$runs" \
  "${times[0]}e-3" "${times[runs / 2]}e-3" "${times[runs - 1]}e-3"

# sends LOG: the writes to sockets in an strace log (strace -y names each
# descriptor), and the bytes they took; of them, those of the connection
# that took the most bytes (the job's).
sends() {
  awk '/^[0-9]+ +(write|writev|sendto|sendmsg)\([0-9]+<(UNIX|TCP|socket)/ {
         fd = $2; sub(/^[a-z]+\(/, "", fd); sub(/,$/, "", fd)
         n++; sub(/.*= /, ""); bytes += $1; fd_n[fd]++; fd_bytes[fd] += $1 }
       END { for (fd in fd_bytes) if (fd_bytes[fd] > most) { most = fd_bytes[fd]; job = fd }
             printf "%d sends, %d bytes; the job'"'"'s connection %d sends, %d bytes\n",
                    n, bytes, fd_n[job], most }' "$1"
}
printf '#!/bin/sh\nexec strace -f -qq -y -e trace=write,writev,sendto,sendmsg -o %q %q\n' \
  "$scratch/listdel.strace" "$listdel" >"$scratch/traced.sh"
chmod +x "$scratch/traced.sh"
"$bench" --rows 26 "$scratch/traced.sh" "$disk" 1 "Printed 32 reports" "${settings[@]}" >/dev/null
echo "listdel's run to the server: $(sends "$scratch/listdel.strace")"
strace -f -qq -y -e trace=write,writev,sendto,sendmsg -o "$scratch/lp.strace" \
  lp -d ld1 "$scratch/run.txt" >/dev/null
echo "lp to the server: $(sends "$scratch/lp.strace")"
