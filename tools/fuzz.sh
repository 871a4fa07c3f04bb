#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, Ninja) and runs the three at once for
# FUZZ_SECONDS seconds each (default 60), each from a fresh copy of its seed corpus in
# fuzz/corpus, which is never written to. Crash artifacts go to build-fuzz/artifacts/.
# Prints each target's executions; fails when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test

seconds=${FUZZ_SECONDS:-60}
targets=(fuzz_number_text fuzz_profile_file fuzz_calculator)
build_dir=build-fuzz

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVOSTEL_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j 6 --target "${targets[@]}"

mkdir -p "$build_dir/artifacts" "$build_dir/logs"
# The settings-file target writes files and syncs them: in memory when it can.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base=$PWD/$build_dir
scratch=$(mktemp -d "$scratch_base/vostel-fuzz-XXXXXX")

pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'stop; rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM

for target in "${targets[@]}"; do
    corpus=$build_dir/corpus/$target
    rm -rf "$corpus"
    mkdir -p "$corpus"
    cp fuzz/corpus/"$target"/* "$corpus"/
    TMPDIR=$scratch "$build_dir/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=20 \
        -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$target-" \
        >"$build_dir/logs/$target.log" 2>&1 &
    pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    log=$build_dir/logs/$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    files=$(find "$build_dir/corpus/$target" -type f | wc -l)
    if [ "$status" -eq 0 ]; then
        echo "$target: ${runs:-?} executions in ${seconds} s, corpus $files inputs"
    else
        failed=$((failed + 1))
        echo "$target: FAILED (exit $status) after ${runs:-?} executions; log $log"
        grep -E 'ERROR|check failed|SUMMARY|Test unit written' "$log" | head -n 20 || true
    fi
done
pids=()
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
