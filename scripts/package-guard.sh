#!/usr/bin/env bash
# scripts/package-guard.sh COMMAND [ARG...]
# Runs COMMAND, then checks that every file it, or anything it started, read
# under /usr, /etc and /opt comes from a package of the lists in
# scripts/packages/ or from what those depend on (not what they only
# recommend), so that a package installed here by hand cannot keep a build
# or a test green that fails on a new machine. Install the lists' packages
# before (scripts/deps.sh linux windows): an install inside the run would be
# traced too. Needs root, for fanotify. The exit status is COMMAND's when it
# failed, else 1 when a file came from elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || { echo "usage: scripts/package-guard.sh COMMAND [ARG...]" >&2; exit 2; }
if [ "$(id -u)" -ne 0 ]; then
  echo "package guard: needs root to trace file opens" >&2
  exit 2
fi
# What the run read stays in build-guard/opened.txt, for check_packages.py
# to be asked again (with another list, say).
work=build-guard
rm -rf "$work"
mkdir -p "$work"
g++ -O2 -std=c++20 -Wall -Wextra -Werror -o "$work/trace_opens" scripts/package-guard/trace_opens.cpp

status=0
"$work/trace_opens" "$work/opened.txt" "$@" || status=$?
[ -f "$work/opened.txt" ] || { echo "package guard: the run could not be traced" >&2; exit 125; }
guard=0
/usr/bin/python3 scripts/package-guard/check_packages.py --incidental scripts/package-guard/incidental.txt \
  "$work/opened.txt" scripts/packages/*.txt || guard=$?
[ "$status" -ne 0 ] && exit "$status"
exit "$guard"
