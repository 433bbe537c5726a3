#!/bin/sh
# The checked build, as CI runs it: builds the engine, the components, the
# project and plot data libraries, their tests and the fuzz targets with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang) into build-asan/,
# runs those tests (the saved fuzz cases included), then fuzzes every reader
# and the engine briefly.
#
#   scripts/sanitize.sh [FUZZ_SECONDS]    (default 20 per fuzz target; 0 skips fuzzing)
#
# The window tests (Qt) are not built here: Qt itself is not instrumented,
# and its own leak reports would bury the project's.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-20}
scripts/setup-deps.sh

targets="tarvocalc tarvo-run engine_tests components_tests app_tests plot_tests \
platform_tests workbook_tests"
for t in wordread evaluate project project_tvd cptside plotfile engine; do
    targets="$targets replay_$t fuzz_$t"
done
# shellcheck disable=SC2086
scripts/asan-build.sh $targets

. scripts/sanitizer-env.sh
ctest --test-dir build-asan --output-on-failure -j"${TARVO_JOBS:-2}" \
    -E '^(components_gui_tests|plot_gui_tests|plot_mainform_tests)$|_NOT_BUILT$'

[ "$seconds" -gt 0 ] || exit 0
# The fuzz targets run in two halves side by side, one a core.
export TARVO_FUZZ_SKIP_BUILD=1
status=0
scripts/fuzz.sh "$seconds" engine project_tvd evaluate wordread >build-asan/fuzz-first.log 2>&1 &
first=$!
scripts/fuzz.sh "$seconds" project cptside plotfile >build-asan/fuzz-second.log 2>&1 || status=1
wait "$first" || status=1
cat build-asan/fuzz-first.log build-asan/fuzz-second.log
exit "$status"
