# shellcheck shell=bash disable=SC2154
# The batch benchmarks' folder of real photos and the way their outputs are
# graded, shared by bench/batch.sh and bench/cli.sh. Sourced, not run: the
# caller sets `work` to a scratch folder of its own first, and has installed
# deps/bench-packages.txt. Messages name the calling script.

# Fills the empty folder $1 from Debian's 5120 x 2880 wallpapers: each one
# three times as JPEG and twice as PNG; the PNGs hold the pixels libvips
# decodes from the JPEG, so one reference serves all five. Outputs are named
# after the source's base name, so every base name is unique. Sets
# photo_wallpapers (the wallpapers used) and photo_origin (base name ->
# wallpaper).
make_photo_folder() {
    local folder=$1 file name copy base
    mapfile -t photo_wallpapers < <(ls /usr/share/wallpapers/*/contents/images/5120x2880.jpg)
    [ ${#photo_wallpapers[@]} -ge 2 ] || { echo "${0##*/}: fewer than two 5120x2880 wallpapers" >&2; exit 1; }
    declare -gA photo_origin=()
    for file in "${photo_wallpapers[@]}"; do
        name=$(basename "$(dirname "$(dirname "$(dirname "$file")")")")
        vips copy "$file" "$folder/$name-png-1.png"
        cp "$folder/$name-png-1.png" "$folder/$name-png-2.png"
        for copy in 1 2 3; do
            cp "$file" "$folder/$name-$copy.jpg"
        done
        for base in "$name-1" "$name-2" "$name-3" "$name-png-1" "$name-png-2"; do
            photo_origin[$base]=$file
        done
    done
}

# PSNR in dB of an 8-bit, 3-band output against a reference of the same size.
psnr() {
    vips subtract "$1" "$2" "$work/diff.v"
    vips multiply "$work/diff.v" "$work/diff.v" "$work/square.v"
    awk -v mse="$(vips avg "$work/square.v")" \
        'BEGIN { if (mse == 0) print "inf"; else printf "%.4f\n", 10 * log(255 * 255 / mse) / log(10) }'
}

# The reference is a plain Lanczos-3 reduction of the whole decoded source:
# gap 0 keeps libvips from box-shrinking first. Tools may round the height
# differently, so it is made to each output's own size.
reference() {
    local source=$1 w=$2 h=$3 ref
    mkdir -p "$work/refs"
    ref=$work/refs/$(basename "$(dirname "$(dirname "$(dirname "$source")")")")-${w}x$h.v
    if [ ! -e "$ref" ]; then
        local sw sh
        sw=$(vipsheader -f width "$source")
        sh=$(vipsheader -f height "$source")
        vips resize "$source" "$ref" "$(awk -v a="$w" -v b="$sw" 'BEGIN { printf "%.17g", a / b }')" \
            --vscale "$(awk -v a="$h" -v b="$sh" 'BEGIN { printf "%.17g", a / b }')" \
            --kernel lanczos3 --gap 0
        [ "$(vipsheader -f width "$ref")x$(vipsheader -f height "$ref")" = "${w}x$h" ] \
            || { echo "${0##*/}: reference for $source is not ${w}x$h" >&2; exit 1; }
        vipsheader "$ref" | grep -q ' uchar, 3 bands, srgb' \
            || { echo "${0##*/}: reference for $source is not 8-bit sRGB" >&2; exit 1; }
    fi
    echo "$ref"
}

# Prints the mean over the sources (the arguments after the first two) of the
# PSNR of tool $1's output in folder $2 against its reference; each source's
# output is BASE.jpg, and the folder holds nothing else.
mean_psnr_of() {
    local tool=$1 out=$2 made source base result w h ref db
    shift 2
    made=$(find "$out" -type f | wc -l)
    [ "$made" -eq $# ] || { echo "${0##*/}: $tool wrote $made files for $# sources" >&2; exit 1; }
    : > "$work/$tool.psnr"
    for source in "$@"; do
        base=$(basename "${source%.*}")
        result=$out/$base.jpg
        [ -f "$result" ] || { echo "${0##*/}: $tool wrote no $base.jpg" >&2; exit 1; }
        [ "$(vipsheader -f bands "$result")" -eq 3 ] || { echo "${0##*/}: $tool's $base.jpg is not RGB" >&2; exit 1; }
        w=$(vipsheader -f width "$result")
        h=$(vipsheader -f height "$result")
        ref=$(reference "${photo_origin[$base]}" "$w" "$h")
        db=$(psnr "$result" "$ref")
        echo "$base ${w}x$h $db" >> "$work/$tool.psnr"
    done
    awk '{ sum += $3 } END { printf "%.3f", sum / NR }' "$work/$tool.psnr"
}
