#!/usr/bin/env bash
# Installs the Debian 12 packages Ringwerk needs to build, test and run.
# Quick when everything is there: it only asks dpkg. Uses apt-get as root,
# sudo otherwise.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev libqt6svg6 qt6-translations-l10n
  libfontconfig-dev
  fonts-liberation
  python3 python3-mpmath
  xvfb dbus-daemon at-spi2-core python3-pyatspi
  help2man librsvg2-bin desktop-file-utils appstream man-db
  dpkg-dev file lintian xauth xdotool x11-utils
  libx11-dev libxdamage-dev  # bench/startup_bench.sh
  xclip  # tests/window_a11y_test.sh
  valgrind  # bench/startup_instructions.sh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
