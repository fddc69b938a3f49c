#!/usr/bin/env bash
# Each output format's encoding time and total size against JPEG at the same
# visual quality, on the folder of 40 real photos that bench/speed.sh uses
# (bench/photo-folder.sh, make_mixed_photo_folder), each rendered 1024 pixels
# wide and held in memory: JPEG at quality 75 sets the mean PSNR against the
# unencoded renders; WebP and AVIF are each taken at the quality whose mean
# PSNR comes closest to it (searched); PNG is lossless. AVIF also at the
# library's default effort 4 beside the program's effort 2, each matched.
# Usage: bench/formats.sh   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
. bench/photo-folder.sh

deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
cmake --build "$build" --target formats_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/upright"
cp "$build/bin/formats_bench" "$work/"

print_start
echo "libvips $(vips --version)"
make_mixed_photo_folder "$work/src" "$work/upright"
describe_photo_folder "$work/src"
"$work/formats_bench" "$work/src" 1024
