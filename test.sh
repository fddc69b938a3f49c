#!/usr/bin/env bash
# Installs what is missing, builds Pictavo and runs every test headless.
# The exit status is the tests' result.
set -euo pipefail
cd "$(dirname "$0")"
./deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The metadata reader once more under AddressSanitizer and UndefinedBehaviorSanitizer.
tests/metadata/sanitize.sh
