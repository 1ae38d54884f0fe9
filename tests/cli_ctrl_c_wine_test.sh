#!/bin/sh
# Ctrl+C in the middle of a batch whose caller has sent one row and waits:
# the answer already given stays whole, nothing follows it, and the status is
# 130, as for SIGINT on Linux. Wine turns a SIGINT sent to a Windows program
# into the CTRL_C_EVENT that Windows sends for Ctrl+C, so this runs the
# program's Windows handling of it.
#   cli_ctrl_c_wine_test.sh <ringwerk-estimate.exe> <wine>
set -u
exe=$1
wine=$2
work=$(mktemp -d)
trap 'kill "$feeder" 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/in"
# The header and first row of the tests' batch table.
{ head -n 2 "$(dirname "$0")/data/batch.tsv"; exec sleep 120; } >"$work/in" &
feeder=$!
"$wine" "$exe" --batch --separator , <"$work/in" >"$work/out" 2>"$work/err" &
program=$!
# Wait for the first answer, then for the program to be blocked in its read.
i=0
while [ ! -s "$work/out" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 1
pid=$(pgrep -n -f -- "$exe --batch --separator ,") || { echo "the program is not running"; exit 1; }
kill -INT "$pid"
# It must end at once, not when the input ends.
i=0
while kill -0 "$program" 2>/dev/null && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$program" 2>/dev/null; then
  echo "still waiting for input 20 seconds after Ctrl+C"
  kill "$pid"
  exit 1
fi
wait "$program"
status=$?
expected=$(printf 'ok\t22353\t1657,00\t13,360\t21')
if [ "$status" -ne 130 ] || [ "$(cat "$work/out")" != "$expected" ]; then
  echo "status $status (expected 130); output:"; cat "$work/out"; echo "errors:"; cat "$work/err"
  exit 1
fi
echo "Ctrl+C: status 130 after the complete answer"
