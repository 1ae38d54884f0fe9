#!/usr/bin/env bash
# Installs the package that scripts/package.sh built (dist/ringwerk_*.deb)
# with apt-get, uses it as a user would, removes it with apt-get purge and
# checks that nothing of it is left. Run as root (the user checks then run as
# "nobody", in a clean environment), or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

shopt -s nullglob
debs=(dist/ringwerk_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "install-test: want exactly one dist/ringwerk_*.deb, found ${#debs[@]}: run scripts/package.sh first" >&2
  exit 2
fi
deb=${debs[0]}
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# The test's own tools (Xvfb, xdotool, xprop, man-db) come with the project's.
scripts/deps.sh

passed=0
failed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
# expect WHAT WANTED GOT
expect() {
  if [ "$2" = "$3" ]; then ok "$1: $3"; else fail "$1: wanted '$2', got '$3'"; fi
}

work=$(mktemp -d)
chmod 755 "$work"
installed=no
xvfb_pid=
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  if [ "$installed" = yes ]; then
    echo "install-test: removing the package after an early stop"
    "${sudo[@]}" apt-get purge -y -qq ringwerk >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A user's session: as "nobody" when we are root, with a home of its own and
# nothing of this shell's environment but what is set here.
home=$work/home
mkdir -p "$home/run"
chmod 700 "$home/run"
user_env=(env -i HOME="$home" XDG_RUNTIME_DIR="$home/run" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$home"
  as_user() { runuser -u nobody -- "${user_env[@]}" "$@"; }
  echo "install-test: user checks run as 'nobody'"
else
  as_user() { "${user_env[@]}" "$@"; }
fi

if dpkg-query -W -f='${Status}' ringwerk 2>/dev/null | grep -q 'ok installed'; then
  echo "install-test: ringwerk is installed already; purging it first"
  "${sudo[@]}" apt-get purge -y -qq ringwerk >/dev/null
fi

# Slim container images tell dpkg to leave out manual pages and documentation
# (path-exclude in /etc/dpkg/dpkg.cfg.d); a later path-include on the command
# line wins, so this package's own pages and copyright still get installed.
apt_options=()
excludes=$(grep -hs '^path-exclude' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/* || true)
if [ -n "$excludes" ]; then
  echo "install-test: dpkg is configured to leave out:"
  echo "$excludes" | sed 's/^/  /'
  for keep in '/usr/share/man/man1/ringwerk*' '/usr/share/doc/ringwerk/*'; do
    apt_options+=(-o "Dpkg::Options::=--path-include=$keep")
  done
  echo "install-test: installing with ${apt_options[*]}"
else
  echo "install-test: dpkg leaves out no paths (no path-exclude in /etc/dpkg)"
fi

echo "== apt-get install ./$deb"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o Dpkg::Use-Pty=0 "${apt_options[@]}" "./$deb"
installed=yes
dpkg-query -W -f='${Status}' ringwerk | grep -q 'install ok installed' && ok "dpkg: ringwerk $(dpkg-query -W -f='${Version}' ringwerk) installed" \
  || fail "dpkg does not list ringwerk as installed"
dpkg -L ringwerk >"$work/files"
echo "install-test: the package installed $(grep -c . "$work/files") paths"

echo "== the command line, as a user"
expect "command -v ringwerk-estimate" /usr/bin/ringwerk-estimate "$(as_user sh -c 'command -v ringwerk-estimate')"
expect "command -v ringwerk" /usr/bin/ringwerk "$(as_user sh -c 'command -v ringwerk')"
version_out=$(as_user ringwerk-estimate --version | head -n 1)
expect "ringwerk-estimate --version" \
  "ringwerk-estimate $(dpkg-query -W -f='${Version}' ringwerk | sed 's/-[^-]*$//')" "$version_out"
estimate=$(as_user ringwerk-estimate --separator , | tr '\n' '|')
expect "ringwerk-estimate --separator , (the window's starting values)" \
  "Ringanzahl: 22353|Drahtlänge: 1657,00 m|Gewicht: 13,360 kg|" "$estimate"

echo "== manual pages"
expect "man -w ringwerk" /usr/share/man/man1/ringwerk.1.gz "$(as_user man -w ringwerk)"
expect "man -w ringwerk-estimate" /usr/share/man/man1/ringwerk-estimate.1.gz "$(as_user man -w ringwerk-estimate)"
if as_user env MANWIDTH=80 man ringwerk-estimate 2>/dev/null | grep -q -- '--batch'; then
  ok "man ringwerk-estimate shows the options"
else
  fail "man ringwerk-estimate does not show --batch"
fi

echo "== the desktop entry, icons and metainfo"
desktop=/usr/share/applications/io.github.ringwerk.Ringwerk.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
exec_program=${exec_line%% *}
expect "desktop entry Exec=$exec_line resolves to" /usr/bin/ringwerk "$(as_user sh -c "command -v '$exec_program'")"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for f in scalable/apps/$icon.svg 48x48/apps/$icon.png 128x128/apps/$icon.png; do
  if [ -r "/usr/share/icons/hicolor/$f" ]; then ok "icon $f"; else fail "icon $f missing for Icon=$icon"; fi
done
for size in 48 128; do
  dims=$(file -b "/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" | grep -o '[0-9]* x [0-9]*' || true)
  expect "icon ${size}x$size size" "$size x $size" "$dims"
done
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
  /usr/share/metainfo/io.github.ringwerk.Ringwerk.metainfo.xml)
expect "metainfo launchable" "$(basename "$desktop")" "$launchable"
if appstreamcli get io.github.ringwerk.Ringwerk 2>/dev/null | grep -q 'Identifier: io.github.ringwerk.Ringwerk'; then
  ok "appstreamcli get io.github.ringwerk.Ringwerk finds the installed component"
else
  echo "note: appstreamcli's system pool does not list the component (its cache may need 'appstreamcli refresh-cache')"
fi
[ -r /usr/share/doc/ringwerk/copyright ] && ok "copyright file" || fail "/usr/share/doc/ringwerk/copyright missing"

echo "== the window under Xvfb"
source scripts/xvfb.sh
start_xvfb "$work"
display=$DISPLAY
as_user env DISPLAY="$display" LC_ALL=de_DE.UTF-8 ringwerk >"$work/app.log" 2>&1 &
app_pid=$!
caption=$(scripts/window-caption.sh)
if wid=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name "$(scripts/window-caption.sh --pattern)" |
           head -n 1) && [ -n "$wid" ]; then
  ok "window '$caption' is shown (window $wid)"
  geometry=$(DISPLAY=$display xwininfo -id "$wid" | sed -n 's/^ *-geometry //p')
  echo "install-test: window geometry $geometry"
  wm_class=$(DISPLAY=$display xprop -id "$wid" WM_CLASS | sed -n 's/.*= "\(.*\)", "\(.*\)"/\1/p')
  expect "WM_CLASS instance matches the desktop entry's StartupWMClass" \
    "$(sed -n 's/^StartupWMClass=//p' "$desktop")" "$wm_class"
else
  fail "no window named '$caption' within 30 s"
  sed 's/^/  app: /' "$work/app.log"
fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

echo "== apt-get purge ringwerk"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -o Dpkg::Use-Pty=0 ringwerk
installed=no
status=$(dpkg-query -W -f='${Status}' ringwerk 2>/dev/null || true)
case "$status" in
  "" | "unknown ok not-installed" | "purge ok not-installed") ok "dpkg: ringwerk is gone (${status:-no record})" ;;
  *) fail "dpkg still has ringwerk: $status" ;;
esac
# Each path the package installed must be gone, except directories that
# other packages own or still hold other files (/usr/bin, /usr/share/man/man1).
left=0
while IFS= read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && { dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ]; }; then
    continue
  fi
  fail "left behind: $path"
  left=$((left + 1))
done <"$work/files"
[ "$left" -eq 0 ] && ok "none of the $(grep -c . "$work/files") installed paths is left (shared directories aside)"

echo "install test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
