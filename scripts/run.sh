#!/usr/bin/env bash
# Builds Ringwerk and starts the window (needs a desktop session or X display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
CC=gcc CXX=g++ cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/app/ringwerk "$@"
