#!/usr/bin/env bash
# Builds the metadata reader and its tests alone, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them, the hostile inputs included.
# The build stays in build/sanitize-metadata, so a second run is quick.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/sanitize-metadata
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S tests/metadata -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -O1" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" > /dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure
