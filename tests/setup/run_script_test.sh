#!/usr/bin/env bash
# ./run.sh looks for a display before it installs or builds anything, and
# with one builds only the program's target before starting it. The script
# runs from a copy whose installer, cmake and program only note their calls.
#
#   run_script_test.sh RUN_SH
set -uo pipefail
run_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/deps" "$work/tree/build/bin" "$work/stubs"
cp "$run_sh" "$work/tree/run.sh"
noting() { printf '#!/bin/sh\necho "%s${*:+ $*}" >> "%s/calls"\n' "$1" "$work" > "$2" && chmod +x "$2"; }
noting install.sh "$work/tree/deps/install.sh"
noting cmake "$work/stubs/cmake"
noting pictavo "$work/tree/build/bin/pictavo"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

none=
message="Pictavo needs a display and none is set; to run it without one, start it under Xvfb: xvfb-run -a ./run.sh"
started="install.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target pictavo
pictavo photo.jpg"

# Case: DISPLAY and WAYLAND_DISPLAY ("-" for unset), the exit status, and the
# variables holding the expected standard error and calls.
while IFS='|' read -r display wayland status err calls; do
    rm -f "$work/calls"
    set_vars=()
    [ "$display" = - ] || set_vars+=("DISPLAY=$display")
    [ "$wayland" = - ] || set_vars+=("WAYLAND_DISPLAY=$wayland")
    env -u DISPLAY -u WAYLAND_DISPLAY "${set_vars[@]}" PATH="$work/stubs:$PATH" \
        "$work/tree/run.sh" photo.jpg > "$work/out" 2> "$work/err"
    got=$?
    case="DISPLAY='$display' WAYLAND_DISPLAY='$wayland'"
    [ "$got" -eq "$status" ] || fail "$case: exit status $got, not $status"
    [ "$(cat "$work/err")" = "${!err}" ] || fail "$case: standard error: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$case: standard output: $(cat "$work/out")"
    [ "$(cat "$work/calls" 2>/dev/null)" = "${!calls}" ] ||
        fail "$case: calls: $(cat "$work/calls" 2>/dev/null)"
done <<'CASES'
-|-|2|message|none
||2|message|none
:99|-|0|none|started
-|wayland-0|0|none|started
:99|wayland-0|0|none|started
CASES

[ "$failures" -eq 0 ] && echo "run.sh: all checks passed"
exit $((failures > 0))
