#!/usr/bin/env bash
# Two builds of the program side by side on the mixed folder of real photos
# (bench/photo-folder.sh): the window path (batch_bench: start, add the
# folder, "Resize All...") and pictavo-resize -j2, each build taking turns
# round by round, so that both meet the same load. Prints the medians of the
# wall times and the largest peaks, and whether both wrote the same bytes.
# Usage: bench/before-after.sh BEFORE_BIN AFTER_BIN [ROUNDS]
#   each BIN folder holds batch_bench, pictavo-resize, resources/ and
#   translations/ copied from a build's bin folder.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
root=$PWD
. bench/photo-folder.sh

before=$(realpath "$1")
after=$(realpath "$2")
rounds=${3:-3}
width=1024
quality=75
jobs=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/upright" "$work/out"
export TMPDIR=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
export QT_QPA_PLATFORM=offscreen:configfile=$root/tests/support/offscreen-screens.json

print_start
make_mixed_photo_folder "$work/src" "$work/upright"
count=$(find "$work/src" -type f | wc -l)
echo "job: $count files, at most $width pixels wide, JPEG quality $quality, $jobs cores; $rounds rounds"

declare -A values
record() { values[$1]+="$2 "; }

window() {
    local build=$1 bin=$2 home=$work/home-$1
    rm -rf "$home"
    make_home "$home"
    fresh "window-$build"
    time_run "window-$build" env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" \
        "$bin/batch_bench" "$work/src" "$work/out/window-$build" "$width" "$quality" > "$work/window-$build.txt" \
        2> >(drop_raise_warnings >&2)
    record "window-$build.wall" "$took_ms"
    record "window-$build.peak" "$took_mib"
    record "window-$build.add" "$(sed -nE 's/^adding: .* in ([0-9]+) ms.*/\1/p' "$work/window-$build.txt")"
    record "window-$build.batch" "$(sed -nE 's/^batch run: .* in ([0-9]+) ms.*/\1/p' "$work/window-$build.txt")"
}

command() {
    local build=$1 bin=$2
    fresh "cli-$build"
    time_run "cli-$build" "$bin/pictavo-resize" -j "$jobs" --width "$width" --quality "$quality" \
        -o "$work/out/cli-$build" "$work"/src/* > /dev/null
    record "cli-$build.wall" "$took_ms"
    record "cli-$build.peak" "$took_mib"
}

for ((round = 1; round <= rounds; round++)); do
    window before "$before"
    window after "$after"
    command before "$before"
    command after "$after"
done

same() { diff -rq "$work/out/$1-before" "$work/out/$1-after" > /dev/null && echo "same bytes" || echo "BYTES DIFFER"; }
printf '%-22s %10s %10s %8s\n' "" before after ratio
for figure in window.wall window.add window.batch cli.wall; do
    tool=${figure%%.*} what=${figure#*.}
    b=$(median "${values[$tool-before.$what]}") a=$(median "${values[$tool-after.$what]}")
    printf '%-22s %8s ms %8s ms %8s\n' "$tool $what" "$b" "$a" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
done
for tool in window cli; do
    printf '%-22s %7s MiB %7s MiB\n' "$tool peak" "$(largest "${values[$tool-before.peak]}")" \
        "$(largest "${values[$tool-after.peak]}")"
done
echo "window: $(same window); command: $(same cli)"
print_end
