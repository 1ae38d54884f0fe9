#!/usr/bin/env bash
# Builds Ringwerk for 64-bit Windows on this Debian 12 machine and tests it
# under Wine:
#   1. installs the cross compiler, Wine, NSIS and friends with apt-get
#      (the list is scripts/packages/windows.txt);
#   2. builds Qt for Windows once from Debian's own qt6-base source into
#      ~/.cache/ringwerk/qt-<version>-mingw64-<hash of the configure options>
#      (a second run reuses it; other options build another one);
#   3. cross-builds GoogleTest (Debian's source), Ringwerk and its tests in
#      build-windows/ and runs the tests through Wine;
#   4. packs dist/ringwerk-<version>-win64-setup.exe (NSIS) and
#      dist/ringwerk-<version>-win64.zip;
#   5. installs the setup under Wine and Xvfb, drives the window, runs the
#      command, uninstalls (scripts/windows-install-test.sh).
# `scripts/windows.sh qt` stops after step 2, `scripts/windows.sh package`
# after step 4. RINGWERK_CACHE moves the cache.
# The machine's apt sources are left as they are: the source package comes
# through a temporary source list of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
stop_after=${1:-all}
case "$stop_after" in
  all | qt | package) ;;
  *) echo "usage: scripts/windows.sh [qt | package]" >&2; exit 2 ;;
esac
cache=${RINGWERK_CACHE:-$HOME/.cache/ringwerk}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=$(nproc)

# --- 1. Packages -------------------------------------------------------------
scripts/deps.sh windows

# --- 2. Qt for Windows -------------------------------------------------------
# The same Qt as the host's tools (moc, rcc, uic run on the host).
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
qt_version=${qt_deb_version%%+*}
qt_version=${qt_version%%-*}
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DFEATURE_optimize_size=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # Debian's source leaves out the third-party wintab header.
  -DFEATURE_tabletevent=OFF
  # Only Core, Gui, Widgets and Test (for the window tests) are used. OpenGL
  # goes through configure's input, not its feature: FEATURE_opengl=OFF leaves
  # the dynamic OpenGL loader on, which the windows platform plugin then fails
  # to compile.
  -DINPUT_opengl=no
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
  -DFEATURE_testlib=ON -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
)
# The key covers what changes the result: Debian's Qt version, the options,
# the compiler and the toolchain file's settings (not its comments).
qt_key=$( {
  echo "$qt_deb_version"
  printf '%s\n' "${qt_options[@]}"
  x86_64-w64-mingw32-g++-posix --version | head -n1
  grep -v '^\s*#' "$toolchain" | grep -v '^\s*$'
} | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-mingw64-$qt_key

# One build of the cache at a time: a second run waits for the first.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
# Qt 6.4.2's windows platform plugin asks for the DirectWrite 3 font database
# whenever that feature is on, but Gui builds it only with Direct2D, which is
# off here: the plugin then fails to link. It is asked for only where Gui has
# it. (Applied before ninja each time, so a build configured before the fix
# goes on with it; no build with these options ever completed without it.)
qt_source_change="src/plugins/platforms/windows/qwindowsintegration.cpp asks for the DirectWrite 3
font database only where Gui builds it (with Direct2D, which is off here)"
patch_qt_source() {
  sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$1/src/plugins/platforms/windows/qwindowsintegration.cpp"
  [ "$(grep -c '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' \
        "$1/src/plugins/platforms/windows/qwindowsintegration.cpp")" -eq 2 ] ||
    { echo "qt6-base has changed: the DirectWrite 3 fix does not apply" >&2; exit 1; }
}
if [ ! -f "$qt_prefix/.complete" ]; then
  echo "Building Qt $qt_version for Windows into $qt_prefix (about 35 minutes on 2 cores)"
  work=$cache/work-qt-$qt_key
  # A build stopped half way (the machine went down, the session ended) goes
  # on where it stopped: the folder's name holds the key, so its configuration
  # is the one asked for, and ninja redoes only what is missing.
  if [ -f "$work/.configured" ]; then
    echo "Going on with the Qt build in $work"
    patch_qt_source "$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
  else
    rm -rf "$work" "$qt_prefix"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
    # deb-src twins of the machine's own deb entries, known only to these calls.
    : >"$work/apt/sources.list"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] && sed 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$work/apt/sources.list.d/$(basename "$f")"
    done
    [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
    apt_private=(
      -o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
      -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache"
      -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root
    )
    apt-get "${apt_private[@]}" update -qq
    (cd "$work" && { apt-get "${apt_private[@]}" source -qq "qt6-base=$qt_deb_version" ||
                     apt-get "${apt_private[@]}" source -qq qt6-base; } >/dev/null)
    src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    patch_qt_source "$src"
    cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}" >"$work/configure.log"
    touch "$work/.configured"
  fi
  nice -n 10 cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build" >/dev/null
  touch "$qt_prefix/.complete"
  rm -rf "$work"
fi
# What the build used, for the notices shipped with it (packaging/windows/):
# Debian's source package and version, the change made to it, an empty
# line, then the configure options, one a line. Made on every run, so a Qt
# built before the note has it too; replaced only when it says something
# else, so the notices are not made again for nothing.
note=$qt_prefix/ringwerk-qt-build.txt
{
  echo "qt6-base $qt_deb_version"
  echo "$qt_source_change"
  echo
  printf '%s\n' "${qt_options[@]}"
} >"$note.tmp"
if cmp -s "$note.tmp" "$note"; then rm "$note.tmp"; else mv "$note.tmp" "$note"; fi
echo "Qt for Windows: $qt_prefix (${SECONDS}s so far)"
[ "$stop_after" = qt ] && exit 0

# --- 3. GoogleTest and the JSON headers for Windows, Ringwerk, its tests ------
# GoogleTest from Debian's source (/usr/src/googletest), cached beside Qt.
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
gtest_prefix=$cache/googletest-${gtest_version%%-*}-mingw64
if [ ! -f "$gtest_prefix/.complete" ]; then
  rm -rf "$gtest_prefix" "$cache/work-googletest"
  cmake -S /usr/src/googletest -B "$cache/work-googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  nice -n 10 cmake --build "$cache/work-googletest" -j "$jobs" >/dev/null
  cmake --install "$cache/work-googletest" >/dev/null
  touch "$gtest_prefix/.complete"
  rm -rf "$cache/work-googletest"
fi
# The JSON library is headers only; a copy outside /usr keeps the host's own
# headers (glibc's among them) out of the cross build.
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
json_prefix=$cache/nlohmann-json-${json_version%%-*}
if [ ! -f "$json_prefix/.complete" ]; then
  rm -rf "$json_prefix"
  mkdir -p "$json_prefix/include" "$json_prefix/share/cmake"
  cp -r /usr/include/nlohmann "$json_prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$json_prefix/share/cmake/"
  touch "$json_prefix/.complete"
fi
# The caches are ready: let other runs have them. Kept open, the lock would
# go on to the Wine server and Xvfb, which outlive this script.
exec 9>&-

# Wine finds the DLLs through WINEPATH and Qt its plug-ins through
# QT_PLUGIN_PATH; a Wine prefix of its own keeps the user's ~/.wine out.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
winpath() { echo "Z:$1" | tr / '\\'; }
WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$gcc_runtime");$(winpath "$pthread_runtime")"
export WINEPATH
export QT_PLUGIN_PATH="Z:$qt_prefix/plugins"
# Wine's menu builder would copy the installer's shortcuts into this
# machine's own desktop menus, reading every launcher there: kept out.
export WINEPREFIX=$root/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

prefixes="$qt_prefix;$gtest_prefix;$json_prefix"
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_FIND_ROOT_PATH="$prefixes" -DCMAKE_PREFIX_PATH="$prefixes" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" -DCMAKE_STRIP="$(command -v x86_64-w64-mingw32-strip)" \
  -DCMAKE_INSTALL_BINDIR=. -DRINGWERK_BUILD_GUI=ON -DRINGWERK_BUILD_BENCH=OFF -DRINGWERK_WERROR=ON >/dev/null
nice -n 5 cmake --build build-windows -j "$jobs"

# Two tests at a time, each in a Wine prefix of its own (tests/CMakeLists.txt
# says which): the processes of one prefix share one Windows user locale,
# which the tests set.
# The prefix of the tests on a display starts again under the test's own: a
# Wine server still up from here would have none.
for prefix in "$WINEPREFIX" "$root/build-windows/wine-planning" "$root/build-windows/wine-display"; do
  mkdir -p "$prefix"
  WINEPREFIX=$prefix wineboot --init >/dev/null 2>&1 || true
done
WINEPREFIX=$root/build-windows/wine-display wineserver -w
(cd build-windows && ctest -j 2 --output-on-failure)
echo "Built and tested under Wine (${SECONDS}s so far)"

# --- 4. Installer and zip --------------------------------------------------------
mkdir -p dist
rm -f dist/ringwerk-*-win64*
(cd build-windows && cpack -G "NSIS;ZIP" -D CPACK_OUTPUT_FILE_PREFIX="$root/dist" >/dev/null)
ls -l dist/ringwerk-*-win64*
echo "Packed (${SECONDS}s so far)"
[ "$stop_after" = package ] && exit 0

# --- 5. As a user installs it ----------------------------------------------------
exec scripts/windows-install-test.sh
