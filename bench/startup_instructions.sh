#!/usr/bin/env bash
# Start-up work counted in instructions, which load on a shared machine does
# not sway: the instructions each program runs from exec until its window,
# painted and quiet for a second, has been closed again (closing is a small
# share), under callgrind, for the window program and the bare window of
# bench/startup_bench.sh, and their ratio. The whole run, not the part before
# the message loop: the bare window loads its font and paints inside the loop,
# the program partly before it. Callgrind runs one thread at a time and counts
# them all: the program reads the font configuration on a thread of its own
# beside the main one, which shortens the wait but not the work counted here.
# Run startup_bench.sh once first: it builds the bare window and the probe in
# BUILD_DIR/startup-bench.
#
# Usage: bench/startup_instructions.sh [BUILD_DIR]   (default: build)
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
app=$build/app/ringwerk
bare=$build/startup-bench/bare_window
probe=$build/startup-bench/map_probe
for f in "$app" "$bare" "$probe"; do
  [ -x "$f" ] || { echo "no $f: build ringwerk and run bench/startup_bench.sh first" >&2; exit 2; }
done
valgrind=$(command -v valgrind) || { echo "valgrind is not installed" >&2; exit 2; }

# A display of our own unless one is given; $work is a scratch folder.
source "$src/bench/startup/x_display.sh"

count() {  # name exe
  "$probe" 1000 "$valgrind" --tool=callgrind --callgrind-out-file="$work/$1.out" "$2" > /dev/null 2>&1 ||
    { echo "run of $2 failed" >&2; exit 1; }
  sed -n 's/^summary: *//p' "$work/$1.out"
}
b=$(count bare "$bare")
r=$(count ringwerk "$app")
awk -v b="$b" -v r="$r" 'BEGIN {
  printf "instructions from exec to the painted window closed again (callgrind)\n"
  printf "  bare window: %12d\n  ringwerk:    %12d\n  ratio:       %12.3f x\n", b, r, r / b
}'
