# shellcheck shell=bash disable=SC2154,SC2034
# Helpers shared by the benchmark scripts in bench/: timing, GNU time's peak
# memory, medians, the load average, the runs of vipsthumbnail that the batch
# benchmarks compare with, and their floor. Sourced, not run, before the script changes
# folder:
#     . "$(dirname "$0")/lib.sh"
# It only defines functions. The ones that write files use the caller's
# scratch folder `work`, and its `out` folder for outputs. Messages name the
# calling script.

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The load average over 1, 5 and 15 minutes.
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# The first line of a run: the cores and the load average. Notes the start
# in `started` for print_end.
print_start() {
    started=$(date +%s)
    echo "machine: $(nproc) cores; load average at start: $(load_average)"
}

# The last line of a run: the load average and how long the run took.
print_end() {
    echo "load average at end: $(load_average); the run took $(($(date +%s) - started)) s"
}

# Adds up GNU time's %M figures (KiB) in the files given; prints MiB, rounded.
kib_to_mib() { awk '{ kib += $1 } END { printf "%.0f", kib / 1024 }' "$@"; }

# time_run TOOL COMMAND...: runs the command once under GNU time, which
# writes its peak into $work/TOOL.rss; ends the script when it fails. Sets
# took_ms (wall time) and took_mib (peak memory).
time_run() {
    local tool=$1 start
    shift
    start=$(now_ms)
    /usr/bin/time -f %M -o "$work/$tool.rss" "$@" || { echo "${0##*/}: $tool failed" >&2; exit 1; }
    took_ms=$(($(now_ms) - start))
    took_mib=$(kib_to_mib "$work/$tool.rss")
}

# An empty folder $work/out/TOOL for a tool's outputs.
fresh() {
    rm -rf "$work/out/$1"
    mkdir "$work/out/$1"
}

# written TOOL COUNT: ends the script unless $work/out/TOOL holds COUNT files.
written() {
    local made
    made=$(find "$work/out/$1" -type f | wc -l)
    [ "$made" -eq "$2" ] || { echo "${0##*/}: $1 wrote $made files for $2 sources" >&2; exit 1; }
}

# The median and the largest of the space-separated numbers in $1.
median() { tr -s ' ' '\n' <<<"${1% }" | sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { tr -s ' ' '\n' <<<"${1% }" | sort -n | tail -n 1; }

# Every other file of `sources` into `even` and `odd`, one list for each of
# two processes side by side, so that both get JPEGs and PNGs alike.
split_sources() {
    local i
    even=()
    odd=()
    for i in "${!sources[@]}"; do
        if ((i % 2 == 0)); then even+=("${sources[$i]}"); else odd+=("${sources[$i]}"); fi
    done
}

# vipsthumbnail's output name in $work/out/TOOL, at JPEG quality $quality.
thumbnail_to() {
    echo "$work/out/$1/%s.jpg[Q=$quality,strip]"
}

# Two vipsthumbnail processes side by side, on `even` and on `odd`, at most
# $width pixels wide into a fresh $work/out/vips2. Sets took_ms (until both
# are done) and took_mib (the sum of their two peaks).
thumbnail_pair_run() {
    local start first second
    fresh vips2
    start=$(now_ms)
    /usr/bin/time -f %M -o "$work/vips2-a.rss" vipsthumbnail --size "${width}x" -o "$(thumbnail_to vips2)" "${even[@]}" &
    first=$!
    /usr/bin/time -f %M -o "$work/vips2-b.rss" vipsthumbnail --size "${width}x" -o "$(thumbnail_to vips2)" "${odd[@]}" &
    second=$!
    wait "$first" || { echo "${0##*/}: the first of two vipsthumbnail processes failed" >&2; exit 1; }
    wait "$second" || { echo "${0##*/}: the second of two vipsthumbnail processes failed" >&2; exit 1; }
    took_ms=$(($(now_ms) - start))
    took_mib=$(kib_to_mib "$work/vips2-a.rss" "$work/vips2-b.rss")
}

# same_bytes TOOL OTHER: ends the script unless $work/out/TOOL holds the
# same files, byte for byte, as $work/out/OTHER.
same_bytes() {
    cmp -s <(cd "$work/out/$2" && md5sum -- *) <(cd "$work/out/$1" && md5sum -- *) \
        || { echo "${0##*/}: $1 wrote other bytes than $2" >&2; exit 1; }
}

# The floor of a batch job: the program's own render and JPEG encoding of
# each file, one after another on one thread of one process (floor_bench),
# summed and divided over $jobs cores, at $width pixels wide and quality
# $quality. floor_run FLOOR_BENCH SOURCES...: writes the encodings, untimed,
# into a fresh $work/out/floor and sets floor_ms; ends the script when a
# source is left out.
floor_run() {
    local bench=$1
    shift
    fresh floor
    "$bench" --output "$work/out/floor" "$width" "$quality" "$jobs" "$@" > "$work/floor.txt" \
        || { echo "${0##*/}: floor_bench failed:" >&2; cat "$work/floor.txt" >&2; exit 1; }
    grep -qx "files: $# timed, 0 left out" "$work/floor.txt" \
        || { echo "${0##*/}: floor_bench left files out:" >&2; grep 'left out' "$work/floor.txt" >&2; exit 1; }
    floor_ms=$(sed -n -E 's/^floor_ms: ([0-9]+)$/\1/p' "$work/floor.txt")
    [ -n "$floor_ms" ] || { echo "${0##*/}: floor_bench printed no floor" >&2; exit 1; }
    written floor "$#"
}

# A filter for standard error: Qt's offscreen platform warns each time a
# window is raised. Use as  COMMAND 2> >(drop_raise_warnings >&2)
drop_raise_warnings() { grep -v 'does not support raise()'; }

# Makes the home folder $1 for a headless run of the program's windows:
# $1/.config, and $1/runtime with mode 0700.
make_home() {
    mkdir -p "$1/.config" "$1/runtime"
    chmod 700 "$1/runtime"
}
