#!/usr/bin/env bash
# Times `ringwerk-estimate --batch` against the plain reference program
# (reference_tsv: strtold + snprintf over the same streamed table) on two
# generated tables of N rows each (default 200000):
#   valid  every row an estimate that succeeds;
#   mixed  one row in three succeeds, one has an unreadable number field,
#          one meets an arithmetic fault.
# Each program runs RUNS times (default 7), the two alternating so that a
# busy machine slows both alike. Printed per table: the median wall time and
# CPU time (user + sys) with their spread (min..max), rows per second of CPU
# time, and the time ratio estimate / reference (median CPU times; lower is
# better).
# Usage: bench/batch_bench.sh path/to/ringwerk-estimate path/to/reference_tsv [N] [RUNS]
# Set BENCH_DIR to keep the tables and the last answers there.
# On a shared machine times vary by a tenth or more; instruction counts do
# not. Instructions per row: count a run on the first rows of a kept table
# and one on its header alone, and divide the difference by the rows:
#   head -20001 "$BENCH_DIR/valid.tsv" > rows.tsv; head -1 rows.tsv > header.tsv
#   valgrind --tool=callgrind --callgrind-out-file=/dev/null \
#     ringwerk-estimate --batch --separator , < rows.tsv > /dev/null   # "I refs"
set -euo pipefail
exe=${1:?path to ringwerk-estimate}
ref=${2:?path to reference_tsv}
n=${3:-200000}
runs=${4:-7}
if [[ -n ${BENCH_DIR:-} ]]; then
  dir=$BENCH_DIR
  mkdir -p "$dir"
else
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi

# The header as the tests' batch table has it.
header=$(head -n1 "$(dirname "$0")/../tests/data/batch.tsv")

# Valid rows: every weave, King's and Dragonscale in turn, everyday texts
# ("92,5", "7,92", "1,2") and one row in eight with a long digit string.
awk -v n="$n" -v header="$header" 'BEGIN {
  OFS = "\t"
  print header
  split("4in1 6in1 8in1 saracen italian", weave, " ")
  split("7,92 8,96 2,7 19,3 10,49 7,85 8,4", gamma, " ")
  for (i = 0; i < n; i++) {
    bu = (i % 4 == 0) ? (70 + i % 50) ",5" : 70 + i % 50
    tlp = (i % 8 == 3) ? "0,333333333333333333333333" : i % 7
    print bu, 18 + i % 10, "10", "2", 60 + i % 30, tlp, 15 + i % 15, gamma[1 + i % 7],
          6 + i % 9, "1,2", "6", "1,2", weave[1 + i % 5], i % 2, int(i / 2) % 2, gamma[1 + (i + 3) % 7]
  }
}' > "$dir/valid.tsv"

# Mixed rows: a valid row, then one with an unreadable field (a wrong
# separator, a word, an empty field, a thousands blank, an exponent out of
# range), then one with an arithmetic fault (division by zero, the root of a
# negative number, a count beyond 64 bits, an overflow, a negative cosine).
awk -v n="$n" -v header="$header" 'BEGIN {
  OFS = "\t"
  gsub(/\\t/, "\t", header); print header
  split("4in1 6in1 8in1 saracen italian", weave, " ")
  for (i = 0; i < n; i++) {
    bu = 70 + i % 50; au = 18 + i % 10; tl = 60 + i % 30; gm = "7,92"
    di = 6 + i % 9; dd = "1,2"; w = weave[1 + i % 5]; k = i % 2; ds = int(i / 3) % 2
    j = int(i / 3) % 5
    if (i % 3 == 1) {
      if (j == 0) dd = "1.8"
      else if (j == 1) bu = "abc"
      else if (j == 2) tl = ""
      else if (j == 3) au = "1 000"
      else di = "1E5000"
    } else if (i % 3 == 2) {
      if (j == 0) { w = "saracen"; di = "0" }
      else if (j == 1) { w = "4in1"; k = 1; di = "10"; dd = "11" }
      else if (j == 2) { w = "saracen"; k = 0; di = "1E-10" }
      else if (j == 3) { bu = "1E4932"; tl = "1E4932" }
      else { w = "8in1"; k = 0; di = "10"; dd = "10,5" }
    }
    print bu, au, "10", "2", tl, i % 7, "20", gm, di, dd, "6", "1,2", w, k, ds, "7,92"
  }
}' > "$dir/mixed.tsv"

# Runs "$@" < $1 once; prints "wall cpu" in seconds.
time_one() {
  local input=$1 output=$2
  shift 2
  local TIMEFORMAT='%R %U %S'
  local t
  t=$({ time "$@" < "$input" > "$output"; } 2>&1)
  awk '{ printf "%.4f %.4f\n", $1, $2 + $3 }' <<< "$t"
}

# Median, minimum and maximum of the numbers on standard input.
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f %.4f %.4f\n", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

for table in valid mixed; do
  : > "$dir/$table.est.times"
  : > "$dir/$table.ref.times"
  for ((r = 0; r < runs; r++)); do
    time_one "$dir/$table.tsv" "$dir/$table.ref.out" "$ref" , >> "$dir/$table.ref.times"
    time_one "$dir/$table.tsv" "$dir/$table.est.out" "$exe" --batch --separator , >> "$dir/$table.est.times"
  done
  lines=$(wc -l < "$dir/$table.est.out")
  ok=$(grep -c '^ok' "$dir/$table.est.out" || true)
  read -r ew_med ew_min ew_max < <(cut -d' ' -f1 "$dir/$table.est.times" | stats)
  read -r ec_med ec_min ec_max < <(cut -d' ' -f2 "$dir/$table.est.times" | stats)
  read -r rw_med rw_min rw_max < <(cut -d' ' -f1 "$dir/$table.ref.times" | stats)
  read -r rc_med rc_min rc_max < <(cut -d' ' -f2 "$dir/$table.ref.times" | stats)
  awk -v t="$table" -v n="$n" -v lines="$lines" -v ok="$ok" -v runs="$runs" \
      -v ew="$ew_med" -v ew0="$ew_min" -v ew1="$ew_max" -v ec="$ec_med" -v ec0="$ec_min" -v ec1="$ec_max" \
      -v rw="$rw_med" -v rw0="$rw_min" -v rw1="$rw_max" -v rc="$rc_med" -v rc0="$rc_min" -v rc1="$rc_max" 'BEGIN {
    printf "%s: %d rows, %d answered (%d ok), median of %d runs\n", t, n, lines, ok, runs
    printf "  estimate  wall %.3f s (%.3f..%.3f)  cpu %.3f s (%.3f..%.3f)  %.0f rows/s\n", ew, ew0, ew1, ec, ec0, ec1, n / ec
    printf "  reference wall %.3f s (%.3f..%.3f)  cpu %.3f s (%.3f..%.3f)  %.0f rows/s\n", rw, rw0, rw1, rc, rc0, rc1, n / rc
    printf "  time ratio estimate/reference: cpu %.2f, wall %.2f\n", ec / rc, ew / rw
  }'
done
