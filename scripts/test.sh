#!/bin/sh
# Installs what is needed, builds, and runs every test.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh
# Window tests run without a display.
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2
