#!/usr/bin/env bash
# Installs what is missing, builds Pictavo (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./deps/install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Pictavo needs a display and none is set; to run it without one, start it under Xvfb: xvfb-run -a ./run.sh" >&2
    exit 2
fi
exec build/bin/pictavo "$@"
