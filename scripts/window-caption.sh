#!/bin/sh
# Prints a window's caption as the program sets it, for the scripts that
# find the window by it: the main window's (app/window/form1.cpp) or, with
# --planning, the planning window's (app/planning_window/planning_window.cpp);
# with --pattern, as an anchored pattern for `xdotool search --name`.
set -eu
src=$(dirname "$0")/..
file=$src/app/window/form1.cpp
expression='s/^ *setWindowTitle(QStringLiteral("\(.*\)"));$/\1/p'
pattern=no
for arg in "$@"; do
  case "$arg" in
    --pattern) pattern=yes ;;
    --planning)
      file=$src/app/planning_window/planning_window.cpp
      expression='s/^const char\* const kWindowTitle = "\(.*\)";$/\1/p' ;;
    *) echo "usage: window-caption.sh [--planning] [--pattern]" >&2; exit 2 ;;
  esac
done
caption=$(sed -n "$expression" "$file")
[ -n "$caption" ] || { echo "window-caption.sh: no caption found in $file" >&2; exit 1; }
if [ "$pattern" = yes ]; then
  # A character beyond ASCII matches any one: Wine writes the caption's
  # plain-text property (WM_NAME, which xdotool reads) in ASCII, "–" as "-".
  printf '^%s$\n' "$(printf '%s' "$caption" | sed 's/[][\\.*^$()+?{}|]/\\&/g' |
    LC_ALL=C sed 's/[\xC0-\xF7][\x80-\xBF]*/./g')"
else
  printf '%s\n' "$caption"
fi
