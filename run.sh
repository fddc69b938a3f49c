#!/usr/bin/env bash
# Installs what is missing, builds Pictavo (Release) and starts it. Only the
# program and what it reads at run time are built; ./test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
# Without a display there is nothing to start, so nothing is installed or built.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Pictavo needs a display and none is set; to run it without one, start it under Xvfb: xvfb-run -a ./run.sh" >&2
    exit 2
fi
./deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The pictavo target brings its compiled translation tables and resources.
cmake --build build --target pictavo
exec build/bin/pictavo "$@"
