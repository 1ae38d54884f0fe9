# Sourced by the start-up benchmarks: a scratch folder $work, removed at
# exit, and an X display for the programs measured: the one in DISPLAY, or a
# private Xvfb (scripts/xvfb.sh) started here and ended at exit. Qt is told
# to use it. Expects $src, the source tree.
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  source "$src/scripts/xvfb.sh"
  start_xvfb "$work" 1280x1024x24 || exit 2
fi
export QT_QPA_PLATFORM=xcb
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime
fi
