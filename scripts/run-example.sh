#!/bin/sh
# Installs what is needed, builds, and starts the desktop program on a copy of
# the bundled English example. The copy lives under build/run/, never the
# committed file, since saving and running write beside the project.
# Without a display the program runs inside a virtual one (xvfb-run).
#
#   scripts/run-example.sh           start the program tarvowin
#   scripts/run-example.sh --runner  run the engine once with tarvo-run instead
set -eu
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
# Only what the example needs: the program, the runner and the engine
# library (scripts/test.sh builds the tests as well).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tarvowin tarvo-run tarvocalc

example=pipe-pile-clay-sand
rm -rf build/run
mkdir -p build/run
cp "examples/$example.tv6d" "examples/$example.cpt" build/run/
project="$(pwd)/build/run/$example.tv6d"

if [ "${1:-}" = "--runner" ]; then
    exec build/bin/tarvo-run "$project"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/bin/tarvowin "$project"
fi
echo "No display: starting tarvowin in a virtual X display (xvfb-run); stop it with Ctrl+C."
exec xvfb-run -a build/bin/tarvowin "$project"
