#!/usr/bin/env bash
# The hand-over socket of a running program under load (bench/handover_bench.cpp
# in the program's place): one large request sent at full speed, and clients
# that send most of a large request and then wait.
# Usage: bench/handover.sh   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
cmake --build "$build" --target handover_bench handover_client
bench=$(realpath "$build/bin/handover_bench")
client=$(realpath "$build/bin/handover_client")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=offscreen

"$bench" "$client" large 100000 629
"$bench" "$client" large 100000 1677
"$bench" "$client" hold 8 56
"$bench" "$client" hold 20 56
