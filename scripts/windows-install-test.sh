#!/usr/bin/env bash
# Installs dist/ringwerk-<version>-win64-setup.exe under Wine as a Windows
# user would, in a Wine prefix of its own on an Xvfb display, under a German
# user locale (decimal symbol ","):
#   - the setup runs silently (/S) and installs for this user alone: the
#     programs with their DLLs and plug-ins, the manuals and the README,
#     Ringwerk's licence and the notices of what it ships, the Start-menu
#     entries "Ringwerk" and "Ringwerk deinstallieren" and the entry in Apps
#     (with its folder, its size and the publisher of the version resources);
#   - ringwerk-estimate.exe prints the README's example;
#   - ringwerk.exe shows its window (found by the caption the program sets,
#     scripts/window-caption.sh); "&Berechnen" pressed with the
#     starting values shows "22353", "1657,00" and "13,360" (read back from a
#     screenshot by tesseract), and the screenshot is kept in
#     build-windows/ringwerk-windows.png;
#   - Ctrl+P opens the planning window, whose row of the main window's
#     weave shows the same figures (read by tesseract, screenshot in
#     build-windows/ringwerk-windows-planning.png);
#   - while the window runs, the uninstaller and the setup refuse (status 2)
#     and change nothing;
#   - a setup into another folder (/D=) leaves one install, in that folder;
#   - the uninstaller removes every installed file, the entries with them,
#     and leaves no registry key of Ringwerk's;
#   - the setup and the uninstaller are then run by hand, under an English
#     and under a German user locale, each page photographed into
#     build-windows/installer-<language>-<step>.png.
# Called by scripts/windows.sh; needs wine, Xvfb, xdotool, ImageMagick and
# tesseract (which scripts/windows.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
setup=$(ls dist/ringwerk-*-win64-setup.exe)
screenshot=$root/build-windows/ringwerk-windows.png
planning_screenshot=$root/build-windows/ringwerk-windows-planning.png
planning_caption=$(scripts/window-caption.sh --planning)
planning_caption_pattern=$(scripts/window-caption.sh --planning --pattern)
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
# Wine's menu builder would copy the installer's shortcuts into this
# machine's own desktop menus, reading every launcher there: kept out.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes the Windows user locale from LC_ALL; given through env, so that
# this shell need not have the locale itself.
wine() { env LC_ALL=de_DE.UTF-8 wine "$@"; }
wineboot() { env LC_ALL=de_DE.UTF-8 wineboot "$@"; }
source scripts/xvfb.sh
start_xvfb "$work" || fail "Xvfb did not start"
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
# A value of the Apps entry, or nothing.
apps_value() {
  wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
# A string of a program's version resource (its first language).
version_string() {
  python3 - "$1" "$2" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
key = sys.argv[2].encode("utf-16-le") + b"\0\0"
at = data.find(key)
while at >= 0 and at % 2:
    at = data.find(key, at + 1)
if at < 0:
    sys.exit(f"{sys.argv[1]}: no {sys.argv[2]} in its version resource")
value = at + len(key)
value += -value % 4  # the value starts on a 32-bit boundary
end = value
while data[end:end + 2] != b"\0\0":
    end += 2
print(data[value:end].decode("utf-16-le"))
EOF
}
# Every file and folder of a tree with its size and time, to tell whether
# anything changed.
tree_state() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
# No key of Ringwerk's own under the user's Software key.
no_ringwerk_key() {
  if wine reg query 'HKCU\Software\Ringwerk' >/dev/null 2>&1; then fail "HKCU\Software\Ringwerk is left"; fi
}

for f in ringwerk.exe ringwerk-estimate.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
         styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         translations/qtbase_de.qm qt.conf ringwerk.txt ringwerk-estimate.txt README.md COPYING.txt \
         THIRD-PARTY-NOTICES.txt Uninstall.exe; do
  [ -f "$inst/$f" ] || fail "$f is not installed in $inst"
done
[ -f "$start_menu/Ringwerk.lnk" ] || fail "no Start-menu entry Ringwerk"
[ -f "$start_menu/Ringwerk deinstallieren.lnk" ] || fail "no Start-menu entry \"Ringwerk deinstallieren\""
[ "$(apps_value DisplayName)" = Ringwerk ] || fail "no entry in Apps"
[ "$(apps_value InstallLocation)" = "$(winepath -w "$inst")" ] ||
  fail "the Apps entry's InstallLocation is '$(apps_value InstallLocation)', not the install's folder"
# EstimatedSize is in KiB: the installed files' sum, give or take rounding.
size_kib=$(find "$inst" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int(sum / 1024) }')
estimated=$(( $(apps_value EstimatedSize) ))
[ $((estimated - size_kib)) -le 64 ] && [ $((size_kib - estimated)) -le 64 ] ||
  fail "the Apps entry's EstimatedSize is $estimated KiB, the files take $size_kib KiB"
publisher=$(apps_value Publisher)
for program in "$inst/ringwerk.exe" "$inst/ringwerk-estimate.exe" "$setup"; do
  [ "$(version_string "$program" CompanyName)" = "$publisher" ] ||
    fail "$program names the publisher '$(version_string "$program" CompanyName)', the Apps entry '$publisher'"
done
setup_version=$(basename "$setup" | sed 's/^ringwerk-\(.*\)-win64-setup\.exe$/\1/')
[ "$(version_string "$setup" ProductVersion)" = "$setup_version" ] &&
  [ "$(version_string "$setup" ProductName)" = Ringwerk ] &&
  [ -n "$(version_string "$setup" FileDescription)" ] ||
  fail "the setup's version resource does not name Ringwerk $setup_version"
cmp -s "$inst/COPYING.txt" COPYING || fail "COPYING.txt is not Ringwerk's licence"
for notice in 'GNU LESSER GENERAL PUBLIC LICENSE' 'qt6-base ' '-DFEATURE_' 'qtbase_de.qm' \
              'GCC RUNTIME LIBRARY EXCEPTION' 'winpthreads/'; do
  grep -qF -- "$notice" "$inst/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks '$notice'"
done
echo "installed for this user in $inst, with licence, notices, Start-menu entries and Apps entry (publisher $publisher)"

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
caption=$(scripts/window-caption.sh)
caption_pattern=$(scripts/window-caption.sh --pattern)
(cd "$inst" && wine ringwerk.exe >/dev/null 2>&1 &)
# Searched again and again rather than with --sync: Wine makes and drops
# windows of its own while the program starts, and a search that meets one
# as it goes ends with an X error (BadWindow).
window=
for _ in $(seq 120); do
  window=$(xdotool search --name "$caption_pattern" 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || fail "no window \"$caption\" within 60 s"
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

# The planning window as a maker opens it: Ctrl+P in the main window, found
# by its caption; the row of the main window's choice ("4 in 1", plain) read
# from a screenshot, its ring count, wire length and weight on one line.
planning=
for _ in $(seq 10); do
  xdotool windowfocus --sync "$window" || true
  xdotool key ctrl+p
  for _ in $(seq 20); do
    planning=$(xdotool search --name "$planning_caption_pattern" 2>/dev/null | head -n1) || true
    [ -n "$planning" ] && break 2
    sleep 0.5
  done
done
[ -n "$planning" ] || fail "Ctrl+P opened no window \"$planning_caption\""
# The table's grid defeats reading the window whole: it is read a line at a
# time, in strips one row high at every 10 pixels, until one strip holds the
# row's three figures.
read_planning_row() {
  import -window root "$work/screen.png"
  "$convert" "$work/screen.png" -crop "$(xdotool getwindowgeometry --shell "$planning" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')" \
    +repage "$planning_screenshot"
  local width height y line
  width=$("$convert" "$planning_screenshot" -format %w info:)
  height=$("$convert" "$planning_screenshot" -format %h info:)
  : >"$work/planning.txt"
  for y in $(seq 0 10 $((height - 20))); do
    "$convert" "$planning_screenshot" -crop "${width}x20+0+$y" +repage -resize 400% -colorspace Gray "$work/strip.png"
    line=$(tesseract "$work/strip.png" stdout --psm 7 2>/dev/null | tr -d '\n')
    echo "$line" >>"$work/planning.txt"
    case "$line" in *22353*1657,00*13,360*) return 0 ;; esac
  done
  return 1
}
row=no
for _ in $(seq 3); do
  if read_planning_row; then row=yes; break; fi
  sleep 1
done
[ "$row" = yes ] ||
  fail "the planning window shows no row \"4 in 1 ... 22353 1657,00 13,360\" (read: $(grep -m3 '22353' "$work/planning.txt" | tr '\n' '|'))"
echo "Ctrl+P opens \"$planning_caption\" with the row 4 in 1: 22353, 1657,00, 13,360 (screenshot: $planning_screenshot)"
xdotool windowfocus --sync "$planning" || true
xdotool key Escape
for _ in $(seq 20); do
  xdotool search --onlyvisible --name "$planning_caption_pattern" >/dev/null 2>&1 || break
  sleep 0.5
done

# While the window runs, neither the uninstaller nor the setup touches the
# install. Uninstall.exe hands its work to a copy of itself and returns at
# once, as every NSIS uninstaller does; run in place (_?=) it is the one
# that works and gives the status.
before=$(tree_state "$inst")
status=0
wine "$inst/Uninstall.exe" /S "_?=$(winepath -w "$inst")" || status=$?
[ "$status" -eq 2 ] || fail "the uninstaller ended with status $status while Ringwerk ran, not 2"
# The copy runs from a folder ~nsu*.tmp in TEMP: it is waited for.
wine "$inst/Uninstall.exe" /S
copy_seen=no
for _ in $(seq 600); do
  if pgrep -f '~nsu' >/dev/null; then copy_seen=yes; elif [ "$copy_seen" = yes ]; then break; fi
  sleep 0.1
done
[ "$copy_seen" = yes ] || fail "Uninstall.exe /S started no copy of itself"
status=0
wine "$setup" /S || status=$?
[ "$status" -eq 2 ] || fail "the setup ended with status $status while Ringwerk ran, not 2"
[ "$(tree_state "$inst")" = "$before" ] || fail "with Ringwerk running, the uninstaller or setup changed $inst"
[ -n "$(apps_value UninstallString)" ] || fail "with Ringwerk running, the Apps entry went"
echo "while ringwerk.exe runs, the uninstaller and the setup refuse with status 2 and change nothing"

# Closed as a user closes it; it must end by itself.
xdotool windowfocus --sync "$window" || true
xdotool key alt+F4
wine_wait "ringwerk.exe did not end after Alt+F4"

# An update into another folder: the old install goes, one remains.
other=${local_appdata%/}/Anderswo/Ringwerk
wine "$setup" /S "/D=$(winepath -w "$other")"
wine_wait "the setup into another folder did not end"
[ ! -e "$inst" ] || fail "the setup into $other left the old install: $(cd "$inst" && find . -mindepth 1 | tr '\n' ' ')"
[ -f "$other/ringwerk.exe" ] && [ -f "$other/Uninstall.exe" ] || fail "nothing installed in $other"
[ "$(apps_value InstallLocation)" = "$(winepath -w "$other")" ] || fail "the Apps entry does not name $other"
uninstallers=$(find "$WINEPREFIX/drive_c" -name Uninstall.exe | wc -l)
[ "$uninstallers" -eq 1 ] || fail "$uninstallers uninstallers after the update, not 1"
no_ringwerk_key
echo "a setup into another folder replaced the install: one install, in $other"

wine "$other/Uninstall.exe" /S
wine_wait "the uninstaller did not end"
if [ -e "$other" ]; then
  fail "the uninstaller left: $(cd "$other" && find . -mindepth 1 | tr '\n' ' ')"
fi
[ ! -e "$start_menu" ] || fail "the Start-menu entry is still there"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the Apps entry is still there"; fi
no_ringwerk_key
echo "the uninstaller removed every installed file and both entries, and left no registry key"

# By hand, as a user clicks through, in English and then in German (where it
# replaces the English install): every page photographed, Return pressed for
# the button a user presses. The finish page starts Ringwerk, which is closed.
shots=$root/build-windows/installer
rm -f "$shots"-*.png
# The newest shown window whose caption matches, within 30 s (the box
# before the pages has the same caption, and its window outlives it unmapped).
find_window() {
  local w=
  for _ in $(seq 60); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) || true
    if [ -n "$w" ]; then echo "$w"; return 0; fi
    sleep 0.5
  done
  return 1
}
photograph() {
  sleep 1
  import -window root "$work/screen.png"
  "$convert" "$work/screen.png" -crop "$(xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h "+" x "+" y}')" \
    +repage "$shots-$2.png"
}
press_return() {
  xdotool windowfocus --sync "$1" || true
  xdotool key Return
}
# by_hand LC_ALL CAPTION LANGUAGE [box]: the setup; "box" when the
# "already installed" box comes first.
by_hand() {
  env LC_ALL="$1" wine "$setup" >/dev/null 2>&1 &
  local w step=1
  w=$(find_window "$2") || fail "no setup window \"$2\" ($3)"
  if [ "${4:-}" = box ]; then
    photograph "$w" "$3-0-installed"
    press_return "$w"
    for _ in $(seq 20); do
      xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$w" || break
      sleep 0.5
    done
    w=$(find_window "$2") || fail "no setup window \"$2\" after the box ($3)"
  fi
  for page in welcome licence folder finish; do
    photograph "$w" "$3-$step-$page"
    touch "$work/pressed"
    press_return "$w"
    step=$((step + 1))
    # The finish page comes once the files and the Apps entry are written
    # (an update removes the old entry first).
    if [ "$page" = folder ]; then
      for _ in $(seq 120); do
        [ "$inst/Uninstall.exe" -nt "$work/pressed" ] && [ -n "$(apps_value EstimatedSize)" ] && break
        sleep 0.5
      done
    fi
  done
  w=$(find_window "$caption_pattern") || fail "the finish page did not start Ringwerk ($3)"
  xdotool windowfocus --sync "$w" || true
  xdotool key alt+F4
  wine_wait "the setup or Ringwerk did not end ($3)"
}
by_hand en_US.UTF-8 '^Ringwerk Setup$' english
[ -f "$inst/ringwerk.exe" ] || fail "the English setup by hand installed nothing in $inst"
[ -f "$start_menu/Uninstall Ringwerk.lnk" ] || fail "no Start-menu entry \"Uninstall Ringwerk\" in English"
by_hand de_DE.UTF-8 '^Installation von Ringwerk$' german box
[ -f "$start_menu/Ringwerk deinstallieren.lnk" ] && [ ! -e "$start_menu/Uninstall Ringwerk.lnk" ] ||
  fail "the German update did not replace the English Start-menu entry"
wine "$inst/Uninstall.exe" >/dev/null 2>&1 &
# NSIS ends the uninstaller's caption with a space.
w=$(find_window '^Deinstallation von Ringwerk *$') || fail "no uninstaller window"
photograph "$w" german-5-uninstall
press_return "$w"
sleep 3
photograph "$w" german-6-uninstalled
press_return "$w"
wine_wait "the uninstaller by hand did not end"
[ ! -e "$inst" ] && [ ! -e "$start_menu" ] || fail "the uninstaller by hand left files or entries"
no_ringwerk_key
echo "by hand in English and German: installed, updated, uninstalled (pages: $shots-*.png)"
