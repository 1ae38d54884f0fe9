#!/usr/bin/env bash
# Builds the Debian package of Ringwerk into dist/: a Release build in
# build-release/ with Debian's hardening flags, the .deb made by CPack, then
# lintian and the AppStream and desktop-entry checks on what the package holds.
# Quick when the build is already there. Install it with scripts/install-test.sh
# or `apt-get install ./dist/ringwerk_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
root=$PWD
umask 022

# The flags Debian builds its own packages with (-O2, stack protector,
# fortified functions, read-only relocations, immediate binding); Release
# adds only -DNDEBUG to them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

CC=gcc CXX=g++ cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DRINGWERK_BUILD_BENCH=OFF -DRINGWERK_BUILD_GUI=ON -DRINGWERK_REQUIRE_PACKAGE_TOOLS=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-release -j "$(nproc)"

mkdir -p dist
rm -f dist/ringwerk_*.deb
(cd build-release && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$root/dist" >/dev/null)
deb=$(ls dist/ringwerk_*.deb)
echo "Built $deb"
dpkg-deb --field "$deb" Package Version Section Depends

# The package as a desktop sees it: metainfo, desktop entry and icons together.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb --extract "$deb" "$tree"
appstreamcli validate-tree --no-net --pedantic "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop

# No errors allowed; warnings and notes are shown.
echo "lintian:"
lintian --fail-on error --display-info "$deb"
echo "lintian: no errors"
