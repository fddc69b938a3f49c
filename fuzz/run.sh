#!/usr/bin/env bash
# Builds the fuzz target and runs it for the number of inputs given, one
# worker, on a corpus kept between runs (build/fuzz/kept, grown from the
# seeds), so that a second run goes on where the first stopped. libFuzzer's
# output goes to run.log in its build folder; the closing lines, with the executions
# and the coverage reached (cov: edges, ft: features), are printed. A
# crashing input is written to build/fuzz/crash-*. With BUILD=build/fuzz-fast
# and the target configured with -DPICTAVO_FUZZ_SANITIZERS= (no sanitizers),
# a long run goes faster on the same kept corpus; replay that corpus with the
# sanitizers afterwards: build/fuzz/exif_fuzzer -runs=0 build/fuzz/kept
#   fuzz/run.sh 10000000
set -euo pipefail
runs=${1:?usage: fuzz/run.sh NUMBER-OF-INPUTS}
cd "$(dirname "$0")/.."
build=${BUILD:-build/fuzz}
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" --target exif_fuzzer seeds
mkdir -p build/fuzz/kept
# The reader makes thousands of small strings per input; with AddressSanitizer's
# default 256 MB quarantine of freed memory a fifth of the time went to the
# kernel's page faults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
status=0
"$build/exif_fuzzer" -runs="$runs" -dict=fuzz/exif.dict -print_final_stats=1 \
    -artifact_prefix="$build/" build/fuzz/kept "$build/seeds" > "$build/run.log" 2>&1 || status=$?
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^Done |^stat::|ERROR|SUMMARY|Test unit written' "$build/run.log"
exit "$status"
