#!/usr/bin/env bash
# Runs a command on an X display of its own (scripts/xvfb.sh), ended with it,
# and exits with the command's status.
#   with_xvfb.sh COMMAND [ARGUMENT]...
set -u
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work" || exit 1
"$@"
