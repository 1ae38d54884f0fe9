#!/usr/bin/env bash
# Start-up time and peak memory of the window program, each as a ratio to a
# bare Qt Widgets window with one label of the same size, built here with the
# same compiler, build type, flags and Qt as the program.
#
# Time, two ways, both from just before exec: to the window as the user first
# sees it whole, its last paint (X Damage on the mapped window, until nothing
# more is drawn for SETTLE_MS), the figure that counts; and to the X server's
# MapNotify of the top-level window, kept beside it. A program can map its
# window before it has loaded its fonts, so the map alone flatters. Beside
# each, the CPU time the program had used by then, which load on the machine
# does not stretch. Memory: peak resident set size (ru_maxrss), including the
# paint. Each program is closed (WM_DELETE_WINDOW) once measured.
# PAIRS runs of each (default 7), alternating which goes first, after one
# unmeasured warm-up run each; the ratios are of the medians.
#
# Usage: bench/startup_bench.sh [BUILD_DIR]   (default: build; app/ringwerk
# must be built there). Starts its own Xvfb if DISPLAY is unset.
# Environment: PAIRS (7), SETTLE_MS (400, the quiet time that ends a paint).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
pairs=${PAIRS:-7}
settle=${SETTLE_MS:-400}
app=$build/app/ringwerk
[ -x "$app" ] || { echo "no $app: build the target ringwerk first" >&2; exit 2; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
build_type=$(cache_value CMAKE_BUILD_TYPE)
yard=$build/startup-bench
# The probe is C and measures from outside; only the bare window needs the
# program's own compiler and flags.
cmake -S "$src/bench/startup" -B "$yard" -G Ninja \
  -DCMAKE_CXX_COMPILER="$(cache_value CMAKE_CXX_COMPILER)" \
  -DCMAKE_BUILD_TYPE="${build_type:-RelWithDebInfo}" \
  -DCMAKE_CXX_FLAGS="$(cache_value CMAKE_CXX_FLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(cache_value CMAKE_EXE_LINKER_FLAGS)" \
  -DRINGWERK_WERROR="$(cache_value RINGWERK_WERROR)" > "$yard.log" 2>&1 \
  || { cat "$yard.log" >&2; exit 2; }
cmake --build "$yard" >> "$yard.log" 2>&1 || { cat "$yard.log" >&2; exit 2; }
bare=$yard/bare_window
probe=$yard/map_probe

# A display of our own unless one is given; $work is a scratch folder.
source "$src/bench/startup/x_display.sh"

# One measured run: appends "paint_ms maxrss_kib paint_cpu_ms map_ms map_cpu_ms"
# to the program's file.
run() {  # name exe
  local out
  out=$("$probe" "$settle" "$2") || { echo "run of $2 failed: $out" >&2; exit 1; }
  sed -n 's/^map_ms=\([0-9.]*\) cpu_ms=\([0-9.]*\) paint_ms=\([0-9.]*\) paint_cpu_ms=\([0-9.]*\) maxrss_kib=\([0-9]*\).*/\3 \5 \4 \1 \2/p' \
    <<< "$out" >> "$work/$1"
}
run warm "$bare"; run warm "$app"
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then run bare "$bare"; run ringwerk "$app"
  else run ringwerk "$app"; run bare "$bare"; fi
done

median() {  # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The ratio within each pair as well: less swayed by load that drifts while
# the runs go on.
pair_ratio() {  # column
  paste -d' ' "$work/ringwerk" "$work/bare" | awk -v c="$1" '{ print $c / $(c + 5) }' | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
line() {  # label column unit
  local b r
  b=$(median "$work/bare" "$2"); r=$(median "$work/ringwerk" "$2")
  awk -v l="$1" -v b="$b" -v r="$r" -v p="$(pair_ratio "$2")" -v u="$3" 'BEGIN {
    printf "  %-30s bare %8.1f %s  ringwerk %8.1f %s  ratio %.3f x  (pairs: %.3f x)\n", l, b, u, r, u, r / b, p }'
}
echo "startup: median of $pairs pairs, bare window of the same size as the yardstick"
line "to the painted window" 1 ms
line "  CPU time until painted" 3 ms
line "to MapNotify" 4 ms
line "  CPU time until mapped" 5 ms
awk -v b="$(median "$work/bare" 2)" -v r="$(median "$work/ringwerk" 2)" 'BEGIN {
  printf "  %-30s bare %8.2f MiB ringwerk %8.2f MiB ratio %.3f x\n", "peak RSS", b / 1024, r / 1024, r / b }'
echo "  runs to the painted window (ms) bare:     $(cut -d' ' -f1 "$work/bare" | tr '\n' ' ')"
echo "  runs to the painted window (ms) ringwerk: $(cut -d' ' -f1 "$work/ringwerk" | tr '\n' ' ')"
