#!/usr/bin/env bash
# Usage: under-weston.sh PROGRAM [ARGUMENT...]
# Runs PROGRAM on Qt's Wayland platform under a headless Weston of its own and
# exits with PROGRAM's status. Where Weston cannot start, it says why and exits
# with 77, which CTest counts as skipped.
set -u

# The compositor's socket, and everything else a session keeps there, in a
# private runtime folder (mktemp makes it 0700, as Wayland requires).
runtime=$(mktemp -d "${TMPDIR:-/tmp}/pictavo-wayland.XXXXXX")
socket=wayland-pictavo
weston_pid=
finish() {
    if [ -n "$weston_pid" ]; then
        kill -TERM "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap finish EXIT

skip() {
    echo "SKIP: Weston cannot start here: $1"
    exit 77
}

command -v weston >/dev/null || skip "there is no weston command (Debian package weston)"
# The pixman renderer draws the windows, as a screen would show them; the
# screen is as large as the one of the offscreen tests.
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --no-config \
    --width=1920 --height=1200 --use-pixman --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!

# Weston creates its socket once it is ready for clients; it takes well under
# a second, 30 s is for a machine that is very busy.
for _ in $(seq 300); do
    [ -S "$runtime/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        wait "$weston_pid"
        status=$?
        weston_pid=
        skip "weston exited with status $status: $(tail -n 5 "$runtime/weston.log")"
    fi
    sleep 0.1
done
[ -S "$runtime/$socket" ] || skip "no socket after 30 s: $(tail -n 5 "$runtime/weston.log")"

XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@"
status=$?
[ "$status" -eq 0 ] || { echo "--- weston's log:"; cat "$runtime/weston.log"; }
exit "$status"
