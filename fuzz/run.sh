#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and runs each one for SECONDS seconds
# (default 20), all at once, on a scratch copy of its seed corpus. Prints one
# line per target; exits non-zero when any target finds a fault, whose input
# is kept in build-fuzz/findings/. With --build-only it only builds them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=$root/build-fuzz
targets=(roster_file score_file answer_key help_file text_file key_decode)
CXX=clang++ cmake -S "$root" -B "$build" -DFUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null
[ "$seconds" != --build-only ] || exit 0
# Scratch space in memory when there is some: the writers sync every file.
scratch=/dev/shm
[ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch/fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings=$build/findings
mkdir -p "$findings"
for target in "${targets[@]}"; do
  mkdir -p "$work/$target" "$work/$target.tmp"
  cp -r "$root/fuzz/corpus/$target/." "$work/$target/"
  # The text layer reads in blocks of 4096 bytes; longer inputs cross them.
  max_len=4096
  [ "$target" = text_file ] && max_len=10000
  (rc=0
   TMPDIR=$work/$target.tmp "$build/fuzz/fuzz_$target" -max_total_time="$seconds" \
     -max_len=$max_len -print_final_stats=1 -close_fd_mask=1 \
     -artifact_prefix="$findings/$target-" "$work/$target" >"$work/$target.log" 2>&1 || rc=$?
   echo $rc >"$work/$target.rc") &
done
wait
status=0
for target in "${targets[@]}"; do
  runs=$(grep -m1 'stat::number_of_executed_units' "$work/$target.log" | awk '{print $2}')
  rc=$(cat "$work/$target.rc")
  if [ "$rc" = 0 ]; then
    echo "fuzz_$target: exit 0, ${runs:-?} executions in ${seconds}s"
  else
    echo "fuzz_$target: exit $rc, a finding after ${runs:-?} executions"
    status=1
    grep -v '^#[0-9]' "$work/$target.log" | tail -n 40
  fi
done
exit $status
