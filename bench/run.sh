#!/usr/bin/env bash
# Builds the benchmarks and measures both programs on a scratch copy of the
# demo management disk (without manage.exe, so entry E is a plain menu pass).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j >/dev/null
disk=$(mktemp -d)
trap 'rm -rf "$disk"' EXIT
cp -r "$root/demo/management/." "$disk/"
rm -f "$disk/manage.exe"
# The command of each round: listdel's List/Print of test #1, saveload's
# Load of test #1; Escape leaves both at their grid.
"$build/bench/menu_bench" "$build/listdel" "$build/bench/minimal_curses" "$disk" a
echo
"$build/bench/menu_bench" "$build/saveload" "$build/bench/minimal_curses" "$disk" c
echo
# The file readers on small files and on sparse files of 4 GiB (in $TMPDIR).
"$build/bench/file_bench"
