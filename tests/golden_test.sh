#!/bin/sh
# Runs ringwerk-estimate once for each line of golden/cases.txt and compares
# its exit status, standard output and standard error byte for byte with
# golden/NAME.out, so that a reshaping of the code shows every text it
# changed.
#
#   golden_test.sh PROGRAM GOLDEN_DIR            compare
#   golden_test.sh PROGRAM GOLDEN_DIR --update   write the files anew
set -u
program=$1 dir=$2 update=${3:-}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  eval "set -- $line"
  name=$1 input=$2
  shift 2
  [ "$input" = - ] && input=/dev/null || input=$dir/$input
  env -i LC_ALL=de_DE.UTF-8 "$program" "$@" < "$input" > "$work/out" 2> "$work/err"
  status=$?
  { echo "status $status"; echo "--- standard output"; cat "$work/out";
    echo "--- standard error"; cat "$work/err"; } > "$work/$name"
  if [ "$update" = --update ]; then
    cp "$work/$name" "$dir/$name.out"
  elif ! cmp -s "$work/$name" "$dir/$name.out"; then
    echo "$name: differs from $dir/$name.out"
    diff "$dir/$name.out" "$work/$name" | head -20
    failed=1
  fi
done < "$dir/cases.txt"
exit $failed
