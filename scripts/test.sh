#!/usr/bin/env bash
# Builds Ringwerk and runs every test: first a clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer (with a short fuzzing run),
# then the GCC build, whose CTest summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DRINGWERK_SANITIZE=ON -DRINGWERK_FUZZ=ON -DRINGWERK_BUILD_GUI=ON -DRINGWERK_BUILD_BENCH=OFF \
  -DRINGWERK_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure)

CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGWERK_BUILD_GUI=ON \
  -DRINGWERK_BUILD_BENCH=ON -DRINGWERK_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)
