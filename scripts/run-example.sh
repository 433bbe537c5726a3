#!/bin/sh
# Installs what is needed, builds, and runs the engine on the bundled English
# example. The run works on a fresh copy under build/run/, never on the
# committed file, since the report and plot file are written beside it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
scripts/build.sh

example=pipe-pile-clay-sand
rm -rf build/run
mkdir -p build/run
cp "examples/$example.tv6d" "examples/$example.cpt" build/run/
exec build/bin/tarvo-run "build/run/$example.tv6d"
