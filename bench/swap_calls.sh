#!/usr/bin/env bash
# System calls of one disk swap (strace -c): the drive's symlink beside
# management, test1 and test2 among 3, 1,000 and 10,000 folders (the others
# unlabelled, sorting before the disks), to the next name (management to
# test1) and past all the others (test2 round to management); and with
# ENGLISH_DISKS of 10,000 folders, the drive's disk last, in the middle and
# first.  bench/swap_calls.sh SWAP_ONCE (the program bench/swap_once.cpp)
set -euo pipefail
program=$1
[[ -x "$program" ]] || { echo "swap_calls.sh: no program $program" >&2; exit 2; }
command -v strace >/dev/null || { echo "(swap system calls: skipped, no strace)"; exit 0; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# put NAME: the drive's symlink re-pointed by hand.
put() { ln -sfn "$1" "$scratch/drive.new" && mv -Tf "$scratch/drive.new" "$scratch/drive"; }
# calls SWAPS [LIST_FILE]: the system calls of a whole run.
calls() {
  strace -c -o "$scratch/summary" "$program" "$scratch/drive" "$@" >/dev/null
  awk '$NF == "total" { print $4 }' "$scratch/summary"
}
# one FROM [LIST_FILE]: the calls of one swap from disk FROM.
one() {
  local from=$1 start swap
  shift
  put "$from" && start=$(calls 0 "$@")
  put "$from" && swap=$(calls 1 "$@")
  echo $((swap - start))
}
for folders in 3 1000 10000; do
  rm -rf "$scratch/disks"
  mkdir -p "$scratch"/disks/{management,test1,test2}
  : >"$scratch/disks/management/emang.txt"
  : >"$scratch/disks/test1/ENGLISH1.TXT"
  : >"$scratch/disks/test2/english2.txt"
  for ((k = 0; k < folders - 3; k++)); do printf '%s/disks/class%05d\n' "$scratch" "$k"; done |
    xargs -r mkdir
  printf '%-6s folders: to the next name %6d calls, past all the others %6d calls\n' \
    "$folders" "$(one disks/management)" "$(one disks/test2)"
done
for place in 9999 4999 0; do
  for ((k = 0, other = 0; k < 10000; k++)); do
    if ((k == place)); then
      printf '%s/disks/management' "$scratch"
    else
      printf '%s/disks/class%05d' "$scratch" $((other++))
    fi
    ((k == 9999)) || printf ':'
  done >"$scratch/list"
  echo "ENGLISH_DISKS of 10,000, the drive's disk at entry $((place + 1)): $(one "$scratch/disks/management" "$scratch/list") calls"
done
