# Sourced by the scripts and tests that need an X display of their own.
#   start_xvfb DIR [SCREEN]
# starts a private Xvfb and exports DISPLAY. Xvfb picks a free display number
# itself and writes it to DIR/display once it listens (-displayfd), so two
# runs at once never take the same one. Sets xvfb_pid; the caller ends it.
start_xvfb() {
  local dir=$1 screen=${2:-1024x768x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$dir/display")
  export DISPLAY
}
