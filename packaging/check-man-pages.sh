#!/bin/sh
# Formats each manual page as man-db does and fails on any warning from groff
# (lintian's manpage-has-errors-from-man). Exits 77 (skipped) when man is not
# installed or a page was not generated.
command -v man >/dev/null 2>&1 || { echo "man is not installed: skipped"; exit 77; }
for page in "$@"; do
  [ -e "$page" ] || { echo "$page was not generated (help2man missing?): skipped"; exit 77; }
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$out" ] || { printf '%s:\n%s\n' "$page" "$out"; exit 1; }
  echo "$page: formats without warnings"
done
