#!/usr/bin/env bash
# Benchmark of the imaging work a user waits for, on Debian's 5120 x 2880
# wallpapers: adding a folder of JPEGs and one of PNGs (each against a
# full-size decode of the same files), selecting a row shown 640 pixels wide,
# and moving the size slider. Builds imaging_bench in build/ and runs every
# measurement in a process of its own, headless, with HOME and the XDG folders
# in a temporary folder; each line ends with that process's peak memory. Then
# times the parts of adding and showing each file.
# Usage: bench/imaging.sh
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
root=$PWD

deps/install.sh deps/bench-packages.txt

cmake --build build --target imaging_bench
bench=$root/build/bin/imaging_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_home "$work/home"
mkdir -p "$work/jpeg" "$work/camera" "$work/png" "$work/select" "$work/pieces"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home/runtime TMPDIR=$work
export QT_QPA_PLATFORM=offscreen:configfile=$root/tests/support/offscreen-screens.json
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=

progressive() { vipsheader -a "$1" | grep -q '^interlaced: 1'; }

mapfile -t wallpapers < <(ls /usr/share/wallpapers/*/contents/images/5120x2880.jpg)
[ ${#wallpapers[@]} -ge 2 ] || { echo "imaging.sh: fewer than two 5120x2880 wallpapers" >&2; exit 1; }
interlaced=0
for file in "${wallpapers[@]}"; do
    name=$(basename "$(dirname "$(dirname "$(dirname "$file")")")")
    progressive "$file" && interlaced=$((interlaced + 1))
    # Each picture four times, so that a folder holds twenty images.
    vips copy "$file" "$work/png/$name-1.png"
    # Cameras write baseline JPEGs with 4:2:0 chroma, as the library's defaults do.
    vips jpegsave "$file" "$work/camera/$name-1.jpg" --Q 92
    for copy in 1 2 3 4; do
        cp "$file" "$work/jpeg/$name-$copy.jpg"
        [ $copy -eq 1 ] && continue
        cp "$work/png/$name-1.png" "$work/png/$name-$copy.png"
        cp "$work/camera/$name-1.jpg" "$work/camera/$name-$copy.jpg"
    done
    cp "$file" "$work/pieces/$name.jpg"
    cp "$work/png/$name-1.png" "$work/pieces/$name.png"
    # Selecting is measured on baseline files, as cameras write them.
    if [ "$(ls "$work/select" | wc -l)" -lt 2 ]; then
        if progressive "$file"; then
            vips jpegsave "$file" "$work/select/$name.jpg" --Q 90
        else
            cp "$file" "$work/select/$name.jpg"
        fi
    fi
done
echo "inputs: ${#wallpapers[@]} JPEG wallpapers of 5120 x 2880, $interlaced of them progressive, four copies of each;"
echo "        camera: baseline 4:2:0 copies at quality 92; png: PNG copies"

run() { "$bench" "$@" 2> >(drop_raise_warnings >&2); }

ms_per_image() { sed -E 's/.* ([0-9.]+) ms per image.*/\1/' <<<"$1"; }
for kind in jpeg camera png; do
    added=$(run add "$work/$kind")
    decoded=$(run decode "$work/$kind")
    echo "$added"
    echo "$decoded"
    awk -v a="$(ms_per_image "$added")" -v d="$(ms_per_image "$decoded")" -v k="$kind" \
        'BEGIN { printf "add %s: %.1fx faster than a full decode\n", k, d / a }'
done
# A failed measurement does not hide the ones after it; the exit status tells.
failed=0
run select "$work/select" || failed=1
run slider "$work/select" || failed=1
run pieces "$work/pieces" || failed=1
exit $failed
