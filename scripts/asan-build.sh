#!/bin/sh
# Configures the checked build in build-asan/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, libFuzzer coverage) and builds the given
# targets; the normal build in build/ is not touched. Optimised as the
# sanitizers advise (-O1), and with assertions on: the engine's arrays check
# their indexes only then, and a slip inside one array of the run state is
# invisible to AddressSanitizer. Line tables are all the reports need.
set -eu
cd "$(dirname "$0")/.."
if [ ! -f build-asan/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
        -DTARVO_SANITIZE=ON -DTARVO_FUZZ=ON
fi
cmake --build build-asan -j"${TARVO_JOBS:-$(nproc)}" --target "$@"
