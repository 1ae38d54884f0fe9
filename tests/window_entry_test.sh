#!/bin/sh
# The window program's entry loads its module from its own place and from
# nowhere else: a copy of the entry without its module, started where the
# module lies in the working folder and on the library path, says which
# module it could not load and ends with status 1, without loading either
# copy or crashing.
# Usage: window_entry_test.sh ENTRY MODULE
set -eu
entry=$1
module=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cp "$entry" "$work/bin/ringwerk"
cp "$module" "$work/"
cd "$work"
status=0
LD_LIBRARY_PATH="$(dirname "$module")" DISPLAY= ./bin/ringwerk >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -ne 1 ]; then
  echo "status $status, expected 1"; cat "$work/err"; exit 1
fi
if ! grep -q "^ringwerk: cannot load the window program: $work/bin/.*ringwerk-window\.so" "$work/err"; then
  echo "unexpected message:"; cat "$work/err"; exit 1
fi
echo "ok: $(cat "$work/err")"
