#!/bin/sh
# Configures and builds everything into build/ (engine library, runner,
# program and tests all land in build/bin).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
