#!/bin/sh
# Fuzzes every reader and the engine's entry point for SECONDS each (default
# 60) with libFuzzer on the checked build (build-asan/, built as needed).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Targets: wordread evaluate project project_tvd cptside plotfile engine (all
# when none is named). Each starts from its seed corpus in
# tests/fuzz/corpus/<target>/ and from what earlier runs found, kept in
# build-asan/fuzz/<target>/corpus/. An input that crashes, trips a sanitizer,
# breaks a rule of the target, runs out of memory or hangs is copied to
# tests/fuzz/crashes/<target>/, where the normal test run replays it from then
# on; the script then ends with status 1 after the remaining targets ran.
# TARVO_FUZZ_SKIP_BUILD=1 uses the fuzz programs as they are built.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
if [ $# -gt 0 ]; then shift; fi
targets=${*:-wordread evaluate project project_tvd cptside plotfile engine}

if [ -z "${TARVO_FUZZ_SKIP_BUILD:-}" ]; then
    fuzzers=""
    for t in $targets; do fuzzers="$fuzzers fuzz_$t"; done
    # shellcheck disable=SC2086
    scripts/asan-build.sh $fuzzers
fi
. scripts/sanitizer-env.sh

found=""
for t in $targets; do
    # Absolute paths: a target may change its current directory.
    work=$PWD/build-asan/fuzz/$t
    rm -rf "$work/artifacts"
    mkdir -p "$work/corpus" "$work/artifacts"
    options="-max_total_time=$seconds -timeout=25 -rss_limit_mb=2048 -print_final_stats=1"
    options="$options -artifact_prefix=$work/artifacts/"
    if [ -f "tests/fuzz/$t.dict" ]; then options="$options -dict=$PWD/tests/fuzz/$t.dict"; fi
    echo "== fuzz_$t: $seconds s"
    status=0
    # shellcheck disable=SC2086
    build-asan/bin/fuzz_$t $options "$work/corpus" "$PWD/tests/fuzz/corpus/$t" \
        >"$work/log.txt" 2>&1 || status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)' \
        "$work/log.txt" || true
    kept=""
    for f in "$work"/artifacts/*; do
        [ -f "$f" ] || continue
        mkdir -p "tests/fuzz/crashes/$t"
        cp "$f" "tests/fuzz/crashes/$t/"
        kept="$kept tests/fuzz/crashes/$t/$(basename "$f")"
    done
    if [ "$status" -ne 0 ] || [ -n "$kept" ]; then
        echo "fuzz_$t FOUND A FAILURE (status $status); input kept:${kept:- none}" >&2
        echo "log: $work/log.txt" >&2
        tail -n 40 "$work/log.txt" >&2
        found="$found $t"
    fi
done

if [ -n "$found" ]; then
    echo "fuzz: failures in:$found" >&2
    exit 1
fi
echo "fuzz: no failure in $seconds s per target"
