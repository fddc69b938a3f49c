#!/usr/bin/env bash
# Speed from adding files to written files, on a folder of 40 real photos
# built from several of Debian's wallpaper packages (bench/photo-folder.sh,
# make_mixed_photo_folder): progressive and baseline JPEGs, PNGs, a TIFF and
# turned copies. The job: every file reduced to 1024 pixels wide (height
# following) and saved as a quality 75 JPEG, on 2 cores. Side by side:
#   - the program through its windows run headless (batch_bench): "Add one
#     folder of images", then "Resize All..." with no setting changed in
#     between; adding, the batch run, and both, each with its peak memory;
#     and once more with the options set only after adding, which drops what
#     adding rendered, so that the batch run renders every file itself;
#   - pictavo-resize -j2, the command-line twin;
#   - vipsthumbnail in one process, and in two side by side on half each;
#   - the floor (floor_bench): the program's own render (the decode at its
#     shrink, Lanczos-3, the turn) and encoding of each file, one after
#     another on one thread of one process, summed and divided over the 2
#     cores; and beside it the floor's old measure, a vips process for each
#     file (bench/photo-folder.sh).
# Three rounds with the tools taking turns; medians of the wall times, the
# largest peaks; mean PSNR of each one's outputs against a Lanczos-3
# reduction of the full-size source. Then the window path and the command on
# MANY_FILES files (the 40 repeated under other names) against the same on
# 40, for memory and time per file.
# Usage: bench/speed.sh   (BUILD_DIR picks the build folder, default build;
#   BATCH_BENCH, PICTAVO_RESIZE and FLOOR_BENCH name already built binaries to
#   use instead; either way they are copied first, so a rebuild meanwhile
#   does not touch the run; ROUNDS sets the rounds, default 3; MANY_FILES the
#   files of the long runs, default 1000)
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
root=$PWD
. bench/photo-folder.sh

deps/install.sh deps/bench-packages.txt

build=${BUILD_DIR:-build}
if [ -z "${BATCH_BENCH:-}" ] || [ -z "${PICTAVO_RESIZE:-}" ] || [ -z "${FLOOR_BENCH:-}" ]; then
    cmake --build "$build" --target batch_bench pictavo-resize floor_bench
fi
bench_from=$(realpath "${BATCH_BENCH:-$build/bin/batch_bench}")
resize_from=$(realpath "${PICTAVO_RESIZE:-$build/bin/pictavo-resize}")
floor_from=$(realpath "${FLOOR_BENCH:-$build/bin/floor_bench}")

width=1024
quality=75
jobs=2
rounds=${ROUNDS:-3}
many=${MANY_FILES:-1000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/src" "$work/upright" "$work/out"
# batch_bench finds its pictures and translations beside itself.
cp "$bench_from" "$resize_from" "$floor_from" "$work/bin/"
cp -r "$(dirname "$bench_from")/resources" "$(dirname "$bench_from")/translations" "$work/bin/"
bench=$work/bin/batch_bench
resize=$work/bin/pictavo-resize
floor=$work/bin/floor_bench
export TMPDIR=$work LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
export QT_QPA_PLATFORM=offscreen:configfile=$root/tests/support/offscreen-screens.json

print_start
version=$("$resize" --version)
echo "tools: ${version%%$'\n'*}; vipsthumbnail of $(vips --version)"

make_mixed_photo_folder "$work/src" "$work/upright"
describe_photo_folder "$work/src"
sources=("$work"/src/*)
count=${#sources[@]}
echo "job: at most $width pixels wide, JPEG quality $quality, $jobs cores; $rounds rounds, the tools taking turns"

split_sources

# The many names are hard links to the folder's files, in blocks of 40 that
# repeat the same files in the same order.
linked=$work/linked-$many
mkdir "$linked"
for ((i = 0; i < many; i++)); do
    source=${sources[$((i % count))]}
    ln "$source" "$linked/$(printf 'r%0*d-' "${#many}" "$i")$(basename "$source")"
done

# Each figure's value in every round, space-separated.
declare -A values

record() { values[$1]+="$2 "; }

# Runs a tool once under GNU time into a fresh folder of its own.
timed() {
    local tool=$1 files=$2
    shift 2
    fresh "$tool"
    time_run "$tool" "$@"
    record "$tool.wall" "$took_ms"
    record "$tool.peak" "$took_mib"
    written "$tool" "$files"
}

# The program's windows, headless, with a home of their own each time so that
# no run starts from the options another one stored. batch_bench measures
# adding and the batch run inside the process, where the kernel keeps the
# peak; the process's own wall time adds starting and quitting.
window() {
    local tool=$1 folder=$2 files=$3 home=$work/home-$1 start text line
    shift 3
    rm -rf "$home"
    make_home "$home"
    fresh "$tool"
    start=$(now_ms)
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime \
        "$bench" "$folder" "$work/out/$tool" "$width" "$quality" "$@" > "$work/$tool.txt" \
        2> >(drop_raise_warnings >&2) \
        || { echo "speed.sh: batch_bench failed:" >&2; cat "$work/$tool.txt" >&2; exit 1; }
    record "$tool.process" $(($(now_ms) - start))
    text=$(cat "$work/$tool.txt")
    line=$(grep -E "^adding: $files files in [0-9]+ ms, peak [0-9.]+ MiB$" <<<"$text") \
        || { echo "speed.sh: batch_bench printed no adding figures:" >&2; echo "$text" >&2; exit 1; }
    record "$tool.add" "$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")"
    record "$tool.addpeak" "$(sed -E 's/.* peak ([0-9.]+) MiB.*/\1/' <<<"$line")"
    line=$(grep -E "^batch run: $files files in [0-9]+ ms, peak [0-9.]+ MiB, [0-9]+ renders kept from adding$" \
        <<<"$text") || { echo "speed.sh: batch_bench printed no batch figures:" >&2; echo "$text" >&2; exit 1; }
    record "$tool.batch" "$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")"
    record "$tool.batchpeak" "$(sed -E 's/.* peak ([0-9.]+) MiB.*/\1/' <<<"$line")"
    record "$tool.kept" "$(sed -E 's/.* ([0-9]+) renders kept.*/\1/' <<<"$line")"
    line=$(grep -E "^adding \+ batch run: $files files in [0-9]+ ms, peak [0-9.]+ MiB$" <<<"$text") \
        || { echo "speed.sh: batch_bench printed no total:" >&2; echo "$text" >&2; exit 1; }
    record "$tool.both" "$(sed -E 's/.* in ([0-9]+) ms.*/\1/' <<<"$line")"
    record "$tool.peak" "$(sed -E 's/.* peak ([0-9.]+) MiB.*/\1/' <<<"$line")"
    line=$(grep -E "^picture shown: [0-9]+ ms after the last file was checked$" <<<"$text") \
        || { echo "speed.sh: batch_bench printed no time to the picture:" >&2; echo "$text" >&2; exit 1; }
    record "$tool.shown" "$(sed -E 's/.* ([0-9]+) ms.*/\1/' <<<"$line")"
    written "$tool" "$files"
}

# Two processes side by side: wall time until both are done; as memory, the
# sum of their two peaks.
thumbnail_pair() {
    thumbnail_pair_run
    record vips2.wall "$took_ms"
    record vips2.peak "$took_mib"
    written vips2 "$count"
}

for ((round = 1; round <= rounds; round++)); do
    window window "$work/src" "$count"
    window rendered "$work/src" "$count" --set-after-adding
    [ "$(largest "${values[rendered.kept]}")" -eq 0 ] \
        || { echo "speed.sh: setting the options after adding left renders kept" >&2; exit 1; }
    timed vips1 "$count" vipsthumbnail --size "${width}x" -o "$(thumbnail_to vips1)" "${sources[@]}"
    thumbnail_pair
    floor_run "$floor" "${sources[@]}"
    record floor.wall "$floor_ms"
    ((round > 1)) || plan_floor "$work/out/window" "${sources[@]}"
    fresh floor-old
    record floor-old.wall "$(measure_floor "$work/out/floor-old")"
    written floor-old "$count"
    timed resize "$count" "$resize" -j "$jobs" -W "$width" -q "$quality" --quiet -o "$work/out/resize" "$work/src"
done
window window-many "$linked" "$many"
timed resize-many "$many" "$resize" -j "$jobs" -W "$width" -q "$quality" --quiet -o "$work/out/resize-many" "$linked"

declare -A mean_psnr
for tool in rendered resize floor; do
    same_bytes "$tool" window
done
for tool in window resize vips1 vips2; do
    mean_psnr[$tool]=$(mean_psnr_of "$tool" "$work/out/$tool" "${sources[@]}")
done

med() { median "${values[$1]}"; }
most() { largest "${values[$1]}"; }
each() { echo "${values[$1]% }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

row() {
    printf '%-36s %8s %9s %8s  %s\n' "$1" "$2" "$3" "$4" "$5"
}

echo
row "" "wall ms" "peak MiB" "PSNR dB" "wall ms of each round"
row "window: adding the folder" "$(med window.add)" "$(most window.addpeak)" - "$(each window.add)"
row "window: Resize All after adding" "$(med window.batch)" "$(most window.batchpeak)" "${mean_psnr[window]}" \
    "$(each window.batch)"
row "window: adding + Resize All" "$(med window.both)" "$(most window.peak)" "${mean_psnr[window]}" "$(each window.both)"
row "window: the whole process" "$(med window.process)" - - "$(each window.process)"
row "window: Resize All rendering all" "$(med rendered.batch)" "$(most rendered.batchpeak)" "${mean_psnr[window]}" \
    "$(each rendered.batch)"
row "pictavo-resize -j$jobs" "$(med resize.wall)" "$(most resize.peak)" "${mean_psnr[resize]}" "$(each resize.wall)"
row "vipsthumbnail, 1 process" "$(med vips1.wall)" "$(most vips1.peak)" "${mean_psnr[vips1]}" "$(each vips1.wall)"
row "vipsthumbnail, 2 processes" "$(med vips2.wall)" "$(most vips2.peak)" "${mean_psnr[vips2]}" "$(each vips2.wall)"
row "floor" "$(med floor.wall)" - - "$(each floor.wall)"
row "floor, old measure (vips processes)" "$(med floor-old.wall)" - - "$(each floor-old.wall)"
echo "renders made while adding and still kept when Resize All was pressed: $(each window.kept) (of $count)"
echo "every file the window wrote, by either way, is byte-identical to pictavo-resize's and the floor's"
echo "wall ms: the median of the rounds. window rows: timed inside batch_bench from the menu item to the"
echo "  last row listed, and from Resize All to the last file written, the settings set before adding and"
echo "  unchanged until Resize All (batch_bench checks it); the whole process adds starting and quitting;"
echo "  rendering all: the options set after adding, which drops the renders kept, another process"
echo "peak MiB: the largest of the rounds; the window's is the process's peak resident size from its start"
echo "  to the end of adding, during the batch run alone, and the larger of the two; the others' is GNU"
echo "  time's maximum resident size of the whole process, for two processes the sum of their two peaks"
echo "PSNR: mean over the files of each output's PSNR against a Lanczos-3 reduction of the full-size"
echo "  source (turned copies: of the source turned upright)"
echo "floor: the program's own render (decoding at its shrink, Lanczos-3, turning) and JPEG encoding of"
echo "  each file, on one thread in one process (floor_bench), summed over the files and divided by $jobs;"
echo "  old measure: a vips process for each file, decoding at the program's shrink, Lanczos-3 and"
echo "  encoding, single-threaded, libvips' own pipeline times summed and divided by $jobs"
echo
old_floor() { echo "(old measure: $(ratio "$1" "$(med floor-old.wall)"))"; }
echo "window, whole process / floor:                  $(ratio "$(med window.process)" "$(med floor.wall)")  (goal: at most 1.25)"
echo "adding + Resize All / floor:                    $(ratio "$(med window.both)" "$(med floor.wall)")"
echo "adding + Resize All / 1 vipsthumbnail process:  $(ratio "$(med window.both)" "$(med vips1.wall)")"
echo "Resize All rendering all / floor:               $(ratio "$(med rendered.batch)" "$(med floor.wall)")" \
    "$(old_floor "$(med rendered.batch)")"
echo "Resize All after adding / floor:                $(ratio "$(med window.batch)" "$(med floor.wall)")" \
    "$(old_floor "$(med window.batch)")"
echo "window peak over adding + Resize All:           $(most window.peak) MiB  (goal: below 300)"
echo "picture shown after adding's last check:        $(med window.shown) ms, each round $(each window.shown)  (goal: within 300)"
echo "pictavo-resize -j$jobs / 1 vipsthumbnail process: $(ratio "$(med resize.wall)" "$(med vips1.wall)")"
echo "pictavo-resize -j$jobs / 2 vipsthumbnail processes: $(ratio "$(med resize.wall)" "$(med vips2.wall)")  (goal: below 1)"
echo "pictavo-resize -j$jobs / floor:                   $(ratio "$(med resize.wall)" "$(med floor.wall)")  (goal: at most 1.10)" \
    "$(old_floor "$(med resize.wall)")"
echo
per_file() { awk -v ms="$1" -v n="$2" 'BEGIN { printf "%.1f", ms / n }'; }
echo "the window path and the command on $count files (the rounds) and on $many (the $count repeated under"
echo "  other names, hard links; once, after the rounds); wall ms: adding + Resize All for the window"
printf '%-22s %6s %10s %14s %8s %12s %9s %6s\n' way files "adding ms" "Resize All ms" "wall ms" "ms per file" \
    "peak MiB" kept
printf '%-22s %6d %10s %14s %8s %12s %9s %6s\n' window "$count" "$(med window.add)" "$(med window.batch)" \
    "$(med window.both)" "$(per_file "$(med window.both)" "$count")" "$(most window.peak)" "$(med window.kept)"
printf '%-22s %6d %10s %14s %8s %12s %9s %6s\n' window "$many" "$(med window-many.add)" "$(med window-many.batch)" \
    "$(med window-many.both)" "$(per_file "$(med window-many.both)" "$many")" "$(most window-many.peak)" \
    "$(med window-many.kept)"
printf '%-22s %6d %10s %14s %8s %12s %9s %6s\n' "pictavo-resize -j$jobs" "$count" - - "$(med resize.wall)" \
    "$(per_file "$(med resize.wall)" "$count")" "$(most resize.peak)" -
printf '%-22s %6d %10s %14s %8s %12s %9s %6s\n' "pictavo-resize -j$jobs" "$many" - - "$(med resize-many.wall)" \
    "$(per_file "$(med resize-many.wall)" "$many")" "$(most resize-many.peak)" -
per_file_ratio() { awk -v a="$1" -v b="$2" -v n="$many" -v m="$count" 'BEGIN { printf "%.2f", (a / n) / (b / m) }'; }
echo "time per file, $many files / $count files: window $(per_file_ratio "$(med window-many.both)" "$(med window.both)")," \
    "pictavo-resize $(per_file_ratio "$(med resize-many.wall)" "$(med resize.wall)")  (goal: at most 1.1)"
echo "peak, $many files / $count files:          window $(ratio "$(most window-many.peak)" "$(most window.peak)")," \
    "pictavo-resize $(ratio "$(most resize-many.peak)" "$(most resize.peak)")  (goal: flat)"
echo
print_end
