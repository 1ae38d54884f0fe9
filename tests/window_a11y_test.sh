#!/bin/sh
# Runs window_a11y_test.py against the program given as $1 inside a private
# D-Bus session; it also types, clicks and pastes through the X server. Exit status 77 (skipped) when the tools it needs are missing.
set -u
python=${RINGWERK_A11Y_PYTHON:-/usr/bin/python3}
for tool in Xvfb dbus-run-session xdotool xclip "$python"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core not installed"; exit 77; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi not installed"; exit 77; }
exec dbus-run-session -- "$python" "$(dirname "$0")/window_a11y_test.py" "$1"
