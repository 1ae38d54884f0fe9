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

work=$(mktemp -d /tmp/ringwerk-wine-XXXXXX)
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "windows install test: $*" >&2
  exit 1
}

# The installed program must find its own DLLs, not those of the build.
unset WINEPATH QT_PLUGIN_PATH
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes the Windows user locale from LC_ALL; given through env, so that
# this shell need not have the locale itself.
wine() { env LC_ALL=de_DE.UTF-8 wine "$@"; }
wineboot() { env LC_ALL=de_DE.UTF-8 wineboot "$@"; }
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\International' /v sDecimal /d , /f >/dev/null

wine "$setup" /S
wineserver -w
local_appdata=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
inst=${local_appdata%/}/Programs/Ringwerk
start_menu="${appdata%/}/Microsoft/Windows/Start Menu/Programs/Ringwerk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringwerk'

for f in ringwerk.exe ringwerk-estimate.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
         styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         ringwerk.txt ringwerk-estimate.txt README.md copyright.txt Uninstall.exe; do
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
window=$(timeout 60 xdotool search --sync --name '^Ringwerk \(Beta 1\.0\)$' | head -n1) ||
  fail 'no window "Ringwerk (Beta 1.0)"'
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+b
sleep 2
import -window root "$screenshot"
# Read the results from the picture, enlarged for the OCR.
convert "$screenshot" -crop "$(xdotool getwindowgeometry --shell "$window" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')" \
  -resize 400% -colorspace Gray "$work/window.png"
tesseract "$work/window.png" "$work/window" >/dev/null 2>&1
for result in 22353 1657,00 13,360; do
  grep -qF "$result" "$work/window.txt" || fail "the window does not show $result (read: $(tr '\n' ' ' <"$work/window.txt"))"
done
echo "ringwerk.exe shows 22353, 1657,00 and 13,360 after Berechnen (screenshot: $screenshot)"
xdotool windowclose "$window" 2>/dev/null || xdotool key --window "$window" alt+F4
wineserver -w

wine "$inst/Uninstall.exe" /S
wineserver -w
if [ -e "$inst" ]; then
  fail "the uninstaller left: $(cd "$inst" && find . -mindepth 1 | tr '\n' ' ')"
fi
[ ! -e "$start_menu" ] || fail "the Start-menu entry is still there"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the Apps entry is still there"; fi
echo "the uninstaller removed every installed file and both entries"
