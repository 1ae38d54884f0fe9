#!/usr/bin/env bash
# Times `ringwerk-estimate --batch` on a generated table of N estimates
# (default 100000) and prints estimates per second.
# Usage: bench/batch_bench.sh path/to/ringwerk-estimate [N]
set -euo pipefail
exe=${1:?path to ringwerk-estimate}
n=${2:-100000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v n="$n" 'BEGIN {
  OFS = "\t"
  print "BU","AU","BUp","AUp","TL","TLp","AL","Gamma","Di","Dd","Di2","Dd2","Weave","Kings","Dragonscale","Gamma2"
  split("4in1 6in1 8in1 saracen italian", weave, " ")
  for (i = 0; i < n; i++)
    print 70 + i % 50, 18 + i % 10, "10", "2", "80", i % 7, "20", "7,92", 6 + i % 9, "1,2", "6", "1,2",
          weave[1 + i % 5], i % 2, int(i / 2) % 2, "7,92"
}' > "$dir/in.tsv"
start=$(date +%s.%N)
"$exe" --batch --separator , < "$dir/in.tsv" > "$dir/out.tsv"
end=$(date +%s.%N)
lines=$(wc -l < "$dir/out.tsv")
ok=$(grep -c '^ok' "$dir/out.tsv" || true)
awk -v s="$start" -v e="$end" -v n="$n" -v lines="$lines" -v ok="$ok" 'BEGIN {
  t = e - s
  printf "batch: %d lines in, %d out (%d ok) in %.3f s: %.0f estimates/s\n", n, lines, ok, t, n / t
}'
