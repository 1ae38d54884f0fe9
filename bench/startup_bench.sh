#!/usr/bin/env bash
# Start-up time and peak memory of the window program, each as a ratio to a
# bare Qt Widgets window with one label, built here with the same compiler,
# build type, flags and Qt as the program.
#
# Time: from just before exec to the X server's MapNotify of the program's
# top-level window; beside it the CPU time the program had used by then, which
# load on the machine does not stretch. Memory: peak resident set size
# (ru_maxrss), including the first paint. Each program is closed (WM_DELETE_WINDOW) once measured.
# PAIRS runs of each (default 7), alternating which goes first, after one
# unmeasured warm-up run each; the ratios are of the medians.
#
# Usage: bench/startup_bench.sh [BUILD_DIR]   (default: build; app/ringwerk
# must be built there). Starts its own Xvfb if DISPLAY is unset.
# Environment: PAIRS (7), SETTLE_MS (500, wait after mapping before closing).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
pairs=${PAIRS:-7}
settle=${SETTLE_MS:-500}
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

# One measured run: appends "map_ms maxrss_kib cpu_ms" to the program's file.
run() {  # name exe
  local out
  out=$("$probe" "$settle" "$2") || { echo "run of $2 failed: $out" >&2; exit 1; }
  sed -n 's/^map_ms=\([0-9.]*\) cpu_ms=\([0-9.]*\) maxrss_kib=\([0-9]*\).*/\1 \3 \2/p' <<< "$out" >> "$work/$1"
}
run warm "$bare"; run warm "$app"
for i in $(seq "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then run bare "$bare"; run ringwerk "$app"
  else run ringwerk "$app"; run bare "$bare"; fi
done

median() {  # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bt=$(median "$work/bare" 1); bm=$(median "$work/bare" 2); bc=$(median "$work/bare" 3)
rt=$(median "$work/ringwerk" 1); rm_=$(median "$work/ringwerk" 2); rc=$(median "$work/ringwerk" 3)
# The ratio within each pair as well: less swayed by load that drifts while
# the runs go on.
pair_ratio=$(paste -d' ' "$work/ringwerk" "$work/bare" | awk '{ print $1 / $4 }' | sort -g |
  awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
awk -v pairs="$pairs" -v bt="$bt" -v bm="$bm" -v rt="$rt" -v rm="$rm_" -v pr="$pair_ratio" -v bc="$bc" -v rc="$rc" \
    -v bts="$(cut -d' ' -f1 "$work/bare" | tr '\n' ' ')" -v rts="$(cut -d' ' -f1 "$work/ringwerk" | tr '\n' ' ')" 'BEGIN {
  printf "startup: median of %d pairs (exec to MapNotify, peak RSS)\n", pairs
  printf "  bare window: %7.1f ms  %6.2f MiB\n", bt, bm / 1024
  printf "  ringwerk:    %7.1f ms  %6.2f MiB\n", rt, rm / 1024
  printf "  ratio:       %7.3f x   %6.3f x   (median of the pairs'"'"' time ratios: %.3f x)\n", rt / bt, rm / bm, pr
  printf "  CPU time until mapped (all threads; not stretched by load): bare %.1f ms, ringwerk %.1f ms, ratio %.3f x\n", bc, rc, rc / bc
  printf "  runs (ms) bare:     %s\n  runs (ms) ringwerk: %s\n", bts, rts
}'
