#!/usr/bin/env bash
# Installs dist/ringwerk-<version>-win64-setup.exe under Wine as a Windows
# user would, in a Wine prefix of its own on an Xvfb display, under a German
# user locale (decimal symbol ","):
#   - the setup runs silently (/S) and installs for this user alone: the
#     programs with their DLLs and plug-ins, the manuals and the README, the
#     Start-menu entry "Ringwerk" and the uninstaller's entry in Apps;
#   - ringwerk-estimate.exe prints the README's example;
#   - ringwerk.exe shows "Ringwerk (Beta 1.0)"; "&Berechnen" pressed with the
#     starting values shows "22353", "1657,00" and "13,360" (read back from a
#     screenshot by tesseract), and the screenshot is kept in
#     build-windows/ringwerk-windows.png;
#   - the uninstaller removes every installed file, the entries with them.
# Called by scripts/windows.sh; needs wine, Xvfb, xdotool, ImageMagick and
# tesseract (which scripts/windows.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
setup=$(ls dist/ringwerk-*-win64-setup.exe)
screenshot=$root/build-windows/ringwerk-windows.png
# ImageMagick's own convert, from the package windows.sh installs, whatever
# stands before it in PATH.
convert=/usr/bin/convert

work=$(mktemp -d /tmp/ringwerk-wine-XXXXXX)
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows install test: $*" >&2
  exit 1
}

# Waits until every program of the prefix has ended (the uninstaller, for
# one, goes on in a copy of itself after Uninstall.exe returns).
wine_wait() {
  timeout 120 wineserver -w || fail "$1"
}

# The installed program must find its own DLLs, not those of the build.
unset WINEPATH QT_PLUGIN_PATH
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Windows user locale from LC_ALL; given through env, so that
# this shell need not have the locale itself.
wine() { env LC_ALL=de_DE.UTF-8 wine "$@"; }
wineboot() { env LC_ALL=de_DE.UTF-8 wineboot "$@"; }
# Xvfb picks a free display itself and names it once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null
# The fonts as Windows has them: the layout's bitmap face "MS Sans Serif"
# (Wine's own copy of it, which Wine does not install into a prefix), which
# the window must pass over, and its TrueType successor "Microsoft Sans
# Serif", which Wine lacks: a sans serif of the host stands in for it.
cp /usr/share/wine/fonts/sserife.fon "$WINEPREFIX/drive_c/windows/Fonts/" || fail "no bitmap MS Sans Serif in Wine"
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft Sans Serif' /d 'Liberation Sans' /f >/dev/null

wine "$setup" /S
wine_wait "the setup did not end"
local_appdata=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
inst=${local_appdata%/}/Programs/Ringwerk
start_menu="${appdata%/}/Microsoft/Windows/Start Menu/Programs/Ringwerk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringwerk'

for f in ringwerk.exe ringwerk-estimate.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
         styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         translations/qtbase_de.qm qt.conf ringwerk.txt ringwerk-estimate.txt README.md copyright.txt \
         Uninstall.exe; do
  [ -f "$inst/$f" ] || fail "$f is not installed in $inst"
done
[ -f "$start_menu/Ringwerk.lnk" ] || fail "no Start-menu entry Ringwerk"
wine reg query "$uninstall_key" /v DisplayName | grep -q 'Ringwerk' || fail "no entry in Apps"
echo "installed for this user in $inst, with Start-menu entry and Apps entry"

# The command: the README's example, byte for byte.
expected=$(sed -n '/^    \$ ringwerk-estimate --weave 8in1 --kings --separator ,$/{n;p;n;p;n;p}' README.md | sed 's/^    //')
[ -n "$expected" ] || fail "the example is missing from README.md"
got=$(wine "$inst/ringwerk-estimate.exe" --weave 8in1 --kings --separator ,)
[ "$got" = "$expected" ] || fail "ringwerk-estimate.exe printed:
$got
instead of:
$expected"
echo "ringwerk-estimate.exe prints the README's example"

# The window: started as from the Start menu, found by its caption.
(cd "$inst" && wine ringwerk.exe >/dev/null 2>&1 &)
# Searched again and again rather than with --sync: Wine makes and drops
# windows of its own while the program starts, and a search that meets one
# as it goes ends with an X error (BadWindow).
window=
for _ in $(seq 120); do
  window=$(xdotool search --name '^Ringwerk \(Beta 1\.0\)$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || fail 'no window "Ringwerk (Beta 1.0)" within 60 s'
# Where the result boxes stand ("left top width height" in the client area),
# as the build took it from the window's layout table.
mapfile -t result_boxes <"$root/build-windows/result-boxes.txt" || fail "build-windows/result-boxes.txt is missing"
[ "${#result_boxes[@]}" -gt 0 ] || fail "build-windows/result-boxes.txt names no result box"
# There is no window manager to give it the focus: it is given directly, and
# the key goes through XTEST as a real key press (Wine may drop synthetic
# events sent to a window).
read_results() {
  import -window root "$work/screen.png"
  # The window alone is kept; the OCR reads it enlarged and grey.
  "$convert" "$work/screen.png" -crop "$(xdotool getwindowgeometry --shell "$window" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')" \
    +repage "$screenshot"
  # Each result box is read on its own, at its place in the layout (Wine
  # runs at 96 dpi, where layout and window pixels are one), inside its frame,
  # enlarged, as one line of digits and commas.
  : >"$work/window.txt"
  local box
  for box in "${result_boxes[@]}"; do
    set -- $box
    "$convert" "$screenshot" -crop "$3x$4+$1+$2" +repage -shave 2x2 -resize 400% -colorspace Gray "$work/box.png"
    tesseract "$work/box.png" stdout --psm 7 -c tessedit_char_whitelist=0123456789, 2>/dev/null |
      tr -d ' \n' >>"$work/window.txt"
    echo >>"$work/window.txt"
  done
  for result in 22353 1657,00 13,360; do
    grep -qxF "$result" "$work/window.txt" || return 1
  done
}
results=no
for _ in $(seq 10); do
  xdotool windowfocus --sync "$window" || true
  xdotool key alt+b
  sleep 1
  if read_results; then results=yes; break; fi
done
[ "$results" = yes ] ||
  fail "the window does not show 22353, 1657,00 and 13,360 (read: $(tr '\n' ' ' <"$work/window.txt"))"
echo "ringwerk.exe shows 22353, 1657,00 and 13,360 after Berechnen (screenshot: $screenshot)"
# Closed as a user closes it; it must end by itself.
xdotool windowfocus --sync "$window" || true
xdotool key alt+F4
wine_wait "ringwerk.exe did not end after Alt+F4"

wine "$inst/Uninstall.exe" /S
wine_wait "the uninstaller did not end"
if [ -e "$inst" ]; then
  fail "the uninstaller left: $(cd "$inst" && find . -mindepth 1 | tr '\n' ' ')"
fi
[ ! -e "$start_menu" ] || fail "the Start-menu entry is still there"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the Apps entry is still there"; fi
echo "the uninstaller removed every installed file and both entries"
