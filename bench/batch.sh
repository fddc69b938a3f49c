#!/usr/bin/env bash
# Benchmark of "Resize All" on Debian's 5120 x 2880 wallpapers, against
# vipsthumbnail and ImageMagick's mogrify doing the same job: every file
# reduced to 1024 pixels wide (height following) and saved as a quality 75
# JPEG. Each tool runs once, in one process, on the same 25 files (JPEGs and
# PNG copies), into an empty folder of its own. For each it prints the wall
# time, the process's peak memory, and the mean over the files of the PSNR of
# its outputs against a Lanczos-3 reduction of the full-size decoded source
# made by libvips to the output's exact size. Builds batch_bench, runs it
# headless with HOME and the XDG folders in a temporary folder.
# Usage: bench/batch.sh   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
root=$PWD
. bench/photo-folder.sh

deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
cmake --build "$build" --target batch_bench
bench=$(realpath "$build/bin/batch_bench")

width=1024
quality=75

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_home "$work/home"
mkdir -p "$work/src" "$work/refs" "$work/out/pictavo" "$work/out/vipsthumbnail" "$work/out/mogrify"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home/runtime TMPDIR=$work
export QT_QPA_PLATFORM=offscreen:configfile=$root/tests/support/offscreen-screens.json
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=

make_photo_folder "$work/src"
sources=("$work"/src/*)
count=${#sources[@]}
echo "inputs: $count files of 5120 x 2880 from ${#photo_wallpapers[@]} wallpapers (JPEG and PNG copies)"
echo "job: at most $width pixels wide, JPEG quality $quality"

# Runs a tool once under GNU time; keeps its wall time and peak memory.
declare -A wall peak
timed() {
    local tool=$1
    time_run "$@"
    wall[$tool]=$took_ms
    peak[$tool]=$took_mib
}

timed pictavo "$bench" "$work/src" "$work/out/pictavo" "$width" "$quality" --set-after-adding \
    > "$work/pictavo.txt" 2> >(drop_raise_warnings >&2)
line=$(grep -E '^batch: [0-9]+ files in [0-9]+ ms, peak [0-9.]+ MiB \(adding [0-9.]+ MiB, batch run [0-9.]+ MiB\)$' \
    "$work/pictavo.txt" || true)
[ -n "$line" ] || { echo "batch.sh: batch_bench printed no figures:" >&2; cat "$work/pictavo.txt" >&2; exit 1; }
echo "$line"
batch_files=$(sed -E 's/^batch: ([0-9]+) files.*/\1/' <<<"$line")
batch_ms=$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")
# The driver resets the kernel's peak between adding and the batch run, so
# GNU time sees only the second; the driver's own figure covers both.
peak[pictavo]=$(sed -E 's/.* peak ([0-9.]+) MiB.*/\1/' <<<"$line" | awk '{ printf "%.0f", $1 }')
[ "$batch_files" -eq "$count" ] || { echo "batch.sh: batch_bench resized $batch_files of $count files" >&2; exit 1; }

timed vipsthumbnail vipsthumbnail --size "${width}x" \
    -o "$work/out/vipsthumbnail/%s.jpg[Q=$quality,strip]" "${sources[@]}"

# Left alone, mogrify keeps a source's 4:4:4 chroma, which the other two
# reduce to 4:2:0 as cameras do; the same sampling for all keeps PSNR fair.
timed mogrify mogrify -path "$work/out/mogrify" -format jpg -filter Lanczos \
    -resize "${width}x" -quality "$quality" -sampling-factor 4:2:0 "${sources[@]}"

declare -A mean_psnr
for tool in pictavo vipsthumbnail mogrify; do
    mean_psnr[$tool]=$(mean_psnr_of "$tool" "$work/out/$tool" "${sources[@]}")
done

echo
echo "PSNR: mean over the files of each output's PSNR against its reference"
printf '%-14s %5s %8s %11s %9s %8s\n' tool files "wall ms" "process ms" "peak MiB" "PSNR dB"
printf '%-14s %5d %8d %11d %9d %8s\n' pictavo "$count" "$batch_ms" "${wall[pictavo]}" "${peak[pictavo]}" "${mean_psnr[pictavo]}"
for tool in vipsthumbnail mogrify; do
    printf '%-14s %5d %8d %11d %9d %8s\n' "$tool" "$count" "${wall[$tool]}" "${wall[$tool]}" "${peak[$tool]}" "${mean_psnr[$tool]}"
done
echo "pictavo's wall ms is the batch alone, as batch_bench reports it; process ms and peak MiB include adding the files"
awk -v v="${wall[vipsthumbnail]}" -v p="$batch_ms" \
    'BEGIN { printf "speed ratio, vipsthumbnail wall / pictavo batch wall: %.2f\n", v / p }'
