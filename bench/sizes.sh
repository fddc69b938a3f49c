#!/usr/bin/env bash
# The cost per file of the size methods that do more than reduce: --fill
# with the attention crop (and, beside it, the centred crop) and --sharpen,
# each against the plain run it adds to, with pictavo-resize -j2 on the folder
# of 40 photos that bench/speed.sh uses (or PHOTOS=DIR, any folder of
# photos). Medians of interleaved rounds (ROUNDS, default 3).
# Usage: bench/sizes.sh   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
. bench/photo-folder.sh

deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
rounds=${ROUNDS:-3}
cmake --build "$build" --target pictavo-resize
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"
if [ -n "${PHOTOS:-}" ]; then
    src=$PHOTOS
else
    src="$work/src"
    mkdir -p "$src" "$work/upright"
    make_mixed_photo_folder "$src" "$work/upright"
fi
count=$(find "$src" -maxdepth 1 -type f | wc -l)

print_start
describe_photo_folder "$src"
# name|options: each pair compares a line with the plain one above it.
runs=(
    "plain --long-edge 1024|--long-edge 1024"
    "--long-edge 1024 --sharpen|--long-edge 1024 --sharpen"
    "plain --fit 600x600|--fit 600x600"
    "--fill 600x600 --focus centre|--fill 600x600 --focus centre"
    "--fill 600x600 --focus attention|--fill 600x600 --focus attention"
)
declare -A times
for ((round = 1; round <= rounds; ++round)); do
    for i in "${!runs[@]}"; do
        IFS='|' read -r _ options <<<"${runs[$i]}"
        fresh "run$i"
        # shellcheck disable=SC2086
        time_run "run$i" "$build/bin/pictavo-resize" -j2 --quiet $options -o "$work/out/run$i" "$src"
        written "run$i" "$count"
        times[$i]+="$took_ms "
    done
done
printf '%-36s %9s %11s %9s\n' "run" "ms" "ms a file" "× plain"
for i in "${!runs[@]}"; do
    IFS='|' read -r name _ <<<"${runs[$i]}"
    ms=$(median "${times[$i]}")
    case $i in 1) base=$(median "${times[0]}") ;; 3 | 4) base=$(median "${times[2]}") ;; *) base=$ms ;; esac
    awk -v n="$name" -v ms="$ms" -v c="$count" -v b="$base" \
        'BEGIN { printf "%-36s %9.0f %11.1f %9.2f\n", n, ms, ms / c, ms / b }'
done
print_end
