#!/usr/bin/env bash
# Installs what is missing, builds Pictavo and runs every test headless.
# The exit status is the tests' result.
set -euo pipefail
cd "$(dirname "$0")"
./deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
# A hung test fails after ten minutes instead of holding the whole run.
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
# The metadata reader's fuzz target, built with clang++ and run on a fixed
# number of inputs, so that it keeps building and finds the obvious.
if command -v clang++ > /dev/null; then
    cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
    cmake --build build/fuzz
    ctest --test-dir build/fuzz --output-on-failure
fi
# The metadata reader once more under AddressSanitizer and UndefinedBehaviorSanitizer.
tests/metadata/sanitize.sh
# The Debian package on a clean Debian 12: installed with apt into a root made
# by debootstrap, started there, removed again. It needs root for the chroot.
if [ "$(id -u)" -eq 0 ]; then
    status=0
    packaging/test-deb.sh build || status=$?
    if [ "$status" -eq 77 ]; then
        echo "packaging/test-deb.sh skipped: no Debian mirror could be reached"
    elif [ "$status" -ne 0 ]; then
        exit "$status"
    fi
else
    echo "packaging/test-deb.sh not run: it needs root (debootstrap and chroot)"
fi
