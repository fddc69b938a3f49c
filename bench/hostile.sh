#!/usr/bin/env bash
# Hostile and huge files through the program's own add code, headless
# (bench/hostile_bench.cpp: dropped onto the list window, then written by the
# batch run): the tiny files that declare
# huge pictures, and real files near the limits. Each file is added in a
# process of its own and measured by GNU time; the line says whether it meets
# the goal for files of at most 10 MB: refused or added within 10 s, the
# process under 1 GiB (adding and writing). Then twenty progressive
# 108-megapixel JPEGs in one process, and how fast a stop ends a check.
# Usage: bench/hostile.sh   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."

[ -x /usr/bin/time ] || deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
cmake --build "$build" --target hostile_bench
bench=$(realpath "$build/bin/hostile_bench")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
# The program's windows, headless.
export QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/support/offscreen-screens.json

echo "Making the files (a minute or two) ..."
"$bench" make "$work/files"

goalSeconds=10
goalKiB=$((1024 * 1024))
goalBytes=$((10 * 1000 * 1000))

# Runs the bench's add on the files given; sets result, add, wall and peak.
measure() {
    /usr/bin/time -o "$work/time" -f "%e %M" "$bench" add "$@" >"$work/out" 2>"$work/err" || {
        cat "$work/out" "$work/err" >&2
        exit 1
    }
    read -r wall kib <"$work/time"
    peak=$((kib / 1024))
}

echo
printf '%-36s %9s  %-18s %7s %10s %9s  %s\n' file bytes answer add "add+write" peak goal
for file in "$work"/files/*.*; do
    measure "$file"
    IFS=$'\t' read -r _ answer add <"$work/out"
    add=${add#add }
    add=${add% s}
    bytes=$(stat -c %s "$file")
    verdict=ok
    if [ "$bytes" -le "$goalBytes" ]; then
        awk -v a="$add" -v g="$goalSeconds" 'BEGIN { exit !(a <= g) }' || verdict="MISSED (time)"
        [ "$kib" -le "$goalKiB" ] || verdict="MISSED (memory)"
    else
        verdict="(over 10 MB)"
    fi
    printf '%-36s %9d  %-18s %5.2f s %8.2f s %5d MiB  %s\n' "$(basename "$file")" "$bytes" "$answer" "$add" "$wall" "$peak" "$verdict"
done

echo
echo "Twenty progressive 12000 x 9000 JPEGs, added as one folder, then written:"
measure "$work"/files/twenty/*.jpg
grep -E '^(adding|writing):' "$work/out"
verdict=ok
[ "$kib" -le "$goalKiB" ] || verdict="MISSED (memory)"
printf 'process: %.2f s, peak %d MiB  %s\n' "$wall" "$peak" "$verdict"

echo
echo "The stop key 0.5 s into a check: the queue's answer, and the decode's own end:"
for name in jpeg-progressive-108mp.jpg png-interlaced-108mp.png tiff-deflate-14000-rgb.tif \
    png-panorama-40000x5000.png gif-8000.gif; do
    "$bench" cancel "$work/files/$name" 2>/dev/null
done
