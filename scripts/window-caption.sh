#!/bin/sh
# Prints the main window's caption as the program sets it (app/window/
# form1.cpp), for the scripts that find the window by it; with --pattern, as
# an anchored pattern for `xdotool search --name`.
set -eu
caption=$(sed -n 's/^ *setWindowTitle(QStringLiteral("\(.*\)"));$/\1/p' "$(dirname "$0")/../app/window/form1.cpp")
[ -n "$caption" ] || { echo "window-caption.sh: no setWindowTitle in app/window/form1.cpp" >&2; exit 1; }
if [ "${1:-}" = --pattern ]; then
  printf '^%s$\n' "$(printf '%s' "$caption" | sed 's/[][\\.*^$()+?{}|]/\\&/g')"
else
  printf '%s\n' "$caption"
fi
