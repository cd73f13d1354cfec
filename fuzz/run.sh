#!/usr/bin/env bash
# Builds the fuzz targets with clang++ and runs each one for SECONDS seconds
# (default 20), all at once, on a scratch copy of its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=$root/build-fuzz
CXX=clang++ cmake -S "$root" -B "$build" -DFUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
targets=(roster_file score_file answer_key help_file text_file)
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  cp -r "$root/fuzz/corpus/$target/." "$work/$target/"
  (cd "$work" && "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
     -close_fd_mask=1 "$work/$target" >"$work/$target.log" 2>&1; echo $? >"$work/$target.rc") &
done
wait
status=0
for target in "${targets[@]}"; do
  runs=$(grep -m1 'stat::number_of_executed_units' "$work/$target.log" | awk '{print $2}')
  rc=$(cat "$work/$target.rc")
  echo "fuzz_$target: exit $rc, ${runs:-?} executions in ${seconds}s"
  if [ "$rc" != 0 ]; then
    status=1
    tail -n 40 "$work/$target.log"
  fi
done
exit $status
