#!/usr/bin/env bash
# Builds the benchmarks and measures both programs on a scratch copy of the
# demo management disk (without manage.exe, so entry E is a plain menu pass),
# on a pseudo-terminal of 80 x 25, TERM=xterm-256color, in a UTF-8 locale.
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
bench=$build/bench
"$bench/menu_bench" "$build/listdel" "$bench/minimal_curses" "$bench/curses_replay" "$disk" a
echo
"$bench/menu_bench" "$build/saveload" "$bench/minimal_curses" "$bench/curses_replay" "$disk" c
