#!/usr/bin/env bash
# Builds everything and runs every test: once in a plain build (which also builds the
# benchmarks), once under AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test

jobs=$(nproc)
tools/check-format.sh

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOSTEL_SANITIZE=ON \
    -DVOSTEL_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
# A sanitizer report or a leak fails the test; only system libraries' leaks are suppressed.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# libFuzzer, about a minute per target, the targets side by side.
tools/fuzz.sh
