#!/usr/bin/env bash
# Builds Ringwerk and runs every test: first a clang build with
# AddressSanitizer and UndefinedBehaviorSanitizer (with a short fuzzing run),
# and the naming rule's check (.clang-tidy) over its compile commands, then
# the GCC build, whose CTest summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

jobs=$(nproc)

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DRINGWERK_SANITIZE=ON -DRINGWERK_FUZZ=ON -DRINGWERK_BUILD_GUI=ON -DRINGWERK_BUILD_BENCH=OFF \
  -DRINGWERK_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build-asan -j "$jobs"

# Every source file of the product once (the per-system files of the other
# system are not compiled here), in parallel: clang-tidy takes seconds a file.
python3 - build-asan/compile_commands.json <<'PY' | sort -u | xargs -r -P "$jobs" -n 1 clang-tidy -p build-asan --quiet
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(entry["file"])
    if path.split(os.sep)[0] in ("estimate", "materials", "platform", "planning", "cli", "app"):
        print(path)
PY
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest -j "$jobs" --output-on-failure)

CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGWERK_BUILD_GUI=ON \
  -DRINGWERK_BUILD_BENCH=ON -DRINGWERK_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)
