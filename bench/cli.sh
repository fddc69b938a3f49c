#!/usr/bin/env bash
# Benchmark of pictavo-resize on the batch benchmark's folder of real photos
# (bench/photo-folder.sh) and with its job: every file reduced to 1024 pixels
# wide (height following) and saved as a quality 75 JPEG. Against it: one
# vipsthumbnail process over all the files, and two side by side on half the
# files each. Three rounds with the tools taking turns; for each tool it
# prints the median wall time, the largest peak memory (GNU time) and the
# mean PSNR of its outputs against a Lanczos-3 reduction of the full-size
# decoded source (the batch benchmark's measure), then the floor of the job
# (floor_bench: the program's own render and encoding of each file, on one
# thread of one process, summed and divided over the 2 cores; beside it the
# floor's old measure, a vips process for each file), and time per file on
# 40 and on 1000 files.
# Usage: bench/cli.sh   (BUILD_DIR picks the build folder, default build;
#   PICTAVO_RESIZE and FLOOR_BENCH name already built binaries to use
#   instead; ROUNDS sets the rounds, default 3)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
. bench/photo-folder.sh

deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
if [ -z "${PICTAVO_RESIZE:-}" ] || [ -z "${FLOOR_BENCH:-}" ]; then
    cmake --build "$build" --target pictavo-resize floor_bench
fi
resize=$(realpath "${PICTAVO_RESIZE:-$build/bin/pictavo-resize}")
floor=$(realpath "${FLOOR_BENCH:-$build/bin/floor_bench}")

width=1024
quality=75
jobs=2
rounds=${ROUNDS:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/out"
export TMPDIR=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=

print_start
version=$("$resize" --version)
echo "tools: ${version%%$'\n'*}; vipsthumbnail of $(vips --version)"

make_photo_folder "$work/src"
sources=("$work"/src/*)
count=${#sources[@]}
echo "inputs: $count files of 5120 x 2880 from ${#photo_wallpapers[@]} wallpapers (JPEG and PNG copies)"
echo "job: at most $width pixels wide, JPEG quality $quality; $rounds rounds, the tools taking turns"

split_sources

# The per-file overhead runs: 40 and 1000 names, hard links to the folder's
# files. Each block of 40 names repeats the same files in the same order, so
# both runs have the same mix of pictures.
linked_folder() {
    local files=$1 dir=$work/linked-$1 i source
    mkdir "$dir"
    for ((i = 0; i < files; i++)); do
        source=${sources[$((i % 40 % count))]}
        ln "$source" "$dir/$(printf 'r%04d-' "$i")$(basename "$source")"
    done
    echo "$dir"
}
linked40=$(linked_folder 40)
linked1000=$(linked_folder 1000)

# Each tool's wall ms and peak MiB of every round, space-separated.
declare -A walls peaks

record() {
    walls[$1]+="$2 "
    peaks[$1]+="$3 "
}

# Runs a tool once under GNU time into a fresh folder of its own.
timed() {
    local tool=$1 files=$2
    shift 2
    fresh "$tool"
    time_run "$tool" "$@"
    record "$tool" "$took_ms" "$took_mib"
    written "$tool" "$files"
}

resize_into() {
    local tool=$1 files=$2 folder=$3
    timed "$tool" "$files" "$resize" -j "$jobs" -W "$width" -q "$quality" --quiet -o "$work/out/$tool" "$folder"
}

# Two processes side by side: wall time until both are done; as memory, the
# sum of their two peaks.
thumbnail_pair() {
    thumbnail_pair_run
    record vips2 "$took_ms" "$took_mib"
    written vips2 "$count"
}

for ((round = 1; round <= rounds; round++)); do
    resize_into pictavo "$count" "$work/src"
    timed vips1 "$count" vipsthumbnail --size "${width}x" -o "$(thumbnail_to vips1)" "${sources[@]}"
    thumbnail_pair
    floor_run "$floor" "${sources[@]}"
    record floor "$floor_ms" 0
    ((round > 1)) || plan_floor "$work/out/pictavo" "${sources[@]}"
    fresh floor-old
    record floor-old "$(measure_floor "$work/out/floor-old")" 0
    written floor-old "$count"
    resize_into linked40 40 "$linked40"
done
resize_into linked1000 1000 "$linked1000"

same_bytes floor pictavo
declare -A mean_psnr
for tool in pictavo vips1 vips2; do
    mean_psnr[$tool]=$(mean_psnr_of "$tool" "$work/out/$tool" "${sources[@]}")
done
mean_psnr[floor]=-
mean_psnr[floor-old]=-

declare -A label=(
    [pictavo]="pictavo-resize -j$jobs"
    [vips1]="vipsthumbnail, 1 process"
    [vips2]="vipsthumbnail, 2 processes"
    [floor]="floor"
    [floor-old]="floor, old measure"
    [linked40]="pictavo-resize -j$jobs"
    [linked1000]="pictavo-resize -j$jobs"
)
row() {
    local tool=$1 files=$2 peak
    peak=$(largest "${peaks[$tool]}")
    [ "${tool%-old}" != floor ] || peak=-
    printf '%-28s %5d %8s %9s %8s  %s\n' "${label[$tool]}" "$files" "$(median "${walls[$tool]}")" "$peak" \
        "${mean_psnr[$tool]:--}" "${walls[$tool]% }"
}
ratio() { awk -v a="$(median "${walls[$1]}")" -v b="$(median "${walls[$2]}")" 'BEGIN { printf "%.2f", a / b }'; }

echo
printf '%-28s %5s %8s %9s %8s  %s\n' tool files "wall ms" "peak MiB" "PSNR dB" "wall ms of each round"
row pictavo "$count"
row vips1 "$count"
row vips2 "$count"
row floor "$count"
row floor-old "$count"
echo "wall ms: the median of the rounds; peak MiB: GNU time's maximum resident size of the whole process,"
echo "  the largest of the rounds; for two processes the sum of their two peaks"
echo "PSNR: mean over the files of each output's PSNR against a Lanczos-3 reduction of the full-size source"
echo "floor: the program's own render (decoding at its shrink, Lanczos-3) and JPEG encoding of each"
echo "  file, on one thread in one process (floor_bench), summed over the files and divided by $jobs;"
echo "  its files are byte-identical to pictavo-resize's; old measure: a vips process for each file,"
echo "  decoding at the program's shrink, Lanczos-3 and encoding, single-threaded, libvips' own pipeline"
echo "  times summed and divided by $jobs"
echo
echo "pictavo-resize / 1 vipsthumbnail process:   $(ratio pictavo vips1)"
echo "pictavo-resize / 2 vipsthumbnail processes: $(ratio pictavo vips2)  (goal: below 1)"
echo "pictavo-resize / floor:                     $(ratio pictavo floor)  (goal: at most 1.10)" \
    "(old measure: $(ratio pictavo floor-old))"
echo
echo "time per file: the folder's $count files repeated under other names (hard links), in blocks of 40;"
echo "  the 40 files once in each round, the 1000 files once after the rounds"
printf '%-28s %5s %8s %9s %10s  %s\n' tool files "wall ms" "peak MiB" "s per file" "wall ms of each run"
for tool in linked40 linked1000; do
    files=${tool#linked}
    printf '%-28s %5d %8s %9s %10s  %s\n' "${label[$tool]}" "$files" "$(median "${walls[$tool]}")" \
        "$(largest "${peaks[$tool]}")" "$(awk -v ms="$(median "${walls[$tool]}")" -v n="$files" \
        'BEGIN { printf "%.4f", ms / 1000 / n }')" "${walls[$tool]% }"
done
awk -v a="$(median "${walls[linked1000]}")" -v b="$(median "${walls[linked40]}")" \
    'BEGIN { printf "time per file, 1000 files / 40 files: %.2f  (goal: flat)\n", a / 1000 / (b / 40) }'
echo
print_end
