# shellcheck shell=bash disable=SC2154
# The batch benchmarks' folders of real photos, the old measure of their
# job's floor and the way their outputs are graded, shared by bench/batch.sh, bench/cli.sh and
# bench/speed.sh. Sourced, not run: the caller sets `work` to a scratch folder
# of its own first (and `quality` and `jobs` before measuring the floor), and
# has installed deps/bench-packages.txt. Messages name the calling script.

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

# Debian's photographs for make_mixed_photo_folder, by package: camera
# photos of 6 to 20 million pixels, and four of about 4 million from other
# packages so that the folder mixes several sources. Names without a folder
# are in /usr/share/backgrounds.
mixed_large_photos=(
    Bridge_by_Sander_Klootwijk.jpg Dragonfly_by_Bolly.jpg Wine_by_Jakkub_Mede.jpg
    aitzgorri_by_Aitzol_Berasategi.jpg friends_by_Aitzol_Berasategi.jpg life_by_Aitzol_Berasategi.jpg
    picosdeeuropa_by_Aitzol_Berasategi.jpg seeding_by_Clements_Engelhardt.jpg
    sunset_by_Aitzol_Berasategi.jpg free_by_Peter_Nerlich.jpg   # lomiri-wallpapers-16.04
    Infinite-Sea_by_Aury88.jpg Kleiber_by_Lukas_Baubkus.jpg      # lomiri-wallpapers-20.04
)
mixed_small_photos=(
    /usr/share/wallpapers/ColorfulCups/contents/images/2560x1600.jpg   # plasma-workspace-wallpapers
    /usr/share/wallpapers/summer_1am/contents/images/2560x1600.jpg
    /usr/share/wallpapers/EveningGlow/contents/images/2560x1600.jpg
    /usr/share/backgrounds/mate/nature/LadyBird.jpg                    # mate-backgrounds
)
# Copies given an EXIF orientation: base name of the copied file, orientation.
mixed_turned=(Bridge 6 Dragonfly 8 Wine 3 aitzgorri 6 life-baseline 6 picosdeeuropa-baseline 8
    seeding-baseline 6 sunset-baseline 3)

# Fills the empty folder $1 with 40 files from the photographs above: each
# large one as shipped and once more encoded the other way (progressive or
# baseline, libvips at quality 92); eight of those copied with an EXIF
# orientation set; three as PNG, one as an uncompressed TIFF; the four smaller
# ones as shipped. Each file is graded against itself, a turned copy against
# an upright copy of its pixels kept in the scratch folder $2. Sets
# photo_origin (base name -> the file its reference is made from).
make_mixed_photo_folder() {
    local folder=$1 upright=$2 file name base mode i
    declare -gA photo_origin=()
    for file in "${mixed_large_photos[@]}"; do
        file=/usr/share/backgrounds/$file
        [ -f "$file" ] || { echo "${0##*/}: $file is missing" >&2; exit 1; }
        name=$(basename "${file%%_*}")
        name=${name%.jpg}
        cp "$file" "$folder/$name.jpg"
        if [ "$(vipsheader -f interlaced "$file" 2>/dev/null)" = 1 ]; then
            mode=baseline
            vips copy "$file" "$folder/$name-$mode.jpg[Q=92]"
        else
            mode=progressive
            vips copy "$file" "$folder/$name-$mode.jpg[Q=92,interlace]"
        fi
        photo_origin[$name]=$folder/$name.jpg
        photo_origin[$name-$mode]=$folder/$name-$mode.jpg
    done
    for ((i = 0; i < ${#mixed_turned[@]}; i += 2)); do
        base=${mixed_turned[$i]}
        exiftool -q -Orientation#="${mixed_turned[$((i + 1))]}" -o "$folder/$base-turned.jpg" "$folder/$base.jpg"
        vips autorot "$folder/$base-turned.jpg" "$upright/$base-turned.v"
        photo_origin[$base-turned]=$upright/$base-turned.v
    done
    for base in free friends life; do
        vips copy "$folder/$base.jpg" "$folder/$base-png.png"
        photo_origin[$base-png]=$folder/$base-png.png
    done
    vips copy "$folder/sunset.jpg" "$folder/sunset-tiff.tif"
    photo_origin[sunset-tiff]=$folder/sunset-tiff.tif
    for file in "${mixed_small_photos[@]}"; do
        [ -f "$file" ] || { echo "${0##*/}: $file is missing" >&2; exit 1; }
        name=$(basename "$file" .jpg)
        [ "$name" != 2560x1600 ] || name=$(basename "$(dirname "$(dirname "$(dirname "$file")")")")
        cp "$file" "$folder/$name.jpg"
        photo_origin[$name]=$folder/$name.jpg
    done
}

# Prints what folder $1 holds: counts by kind and the range of sizes.
describe_photo_folder() {
    local file loader kinds=() mps=()
    for file in "$1"/*; do
        loader=$(vipsheader -f vips-loader "$file")
        case $loader in
        jpegload)
            if [ "$(vipsheader -f interlaced "$file" 2>/dev/null)" = 1 ]; then kinds+=("progressive JPEG")
            else kinds+=("baseline JPEG"); fi
            if [ "$(vipsheader -f orientation "$file" 2>/dev/null || echo 1)" -gt 1 ]; then kinds+=("JPEG with an EXIF orientation"); fi
            ;;
        pngload) kinds+=(PNG) ;;
        tiffload) kinds+=(TIFF) ;;
        *) kinds+=("$loader") ;;
        esac
        mps+=("$(awk -v w="$(vipsheader -f width "$file")" -v h="$(vipsheader -f height "$file")" 'BEGIN { printf "%.1f", w * h / 1e6 }')")
    done
    echo "folder: $(find "$1" -type f | wc -l) files; $(printf '%s\n' "${kinds[@]}" | sort | uniq -c | awk '{ n = $1; $1 = ""; printf "%s%d%s", sep, n, $0; sep = ", " }')"
    echo "  from $(printf '%s\n' "${mps[@]}" | sort -n | head -n 1) to $(printf '%s\n' "${mps[@]}" | sort -n | tail -n 1) million pixels, $(du -sm "$1" | cut -f1) MB in all"
}

# The old measure of the floor, printed beside floor_bench's (lib.sh,
# floor_run) while the two are compared: a `vips` process for each file, its
# pipeline the first of a fresh process, decoding a JPEG with the library's
# own loader rather than the program's. The work, done for each file in one
# thread, approaches the program's: decoding at the program's shrink (the
# largest of 8, 4 and 2 that keeps twice the output size, while loading for a
# JPEG), the Lanczos-3 reduction to the output's size and the encoding at
# $quality. For a PNG or a TIFF the shrink is libvips' own whole-pixel step
# inside the reduction. A JPEG with an EXIF orientation is reduced as stored,
# to the turned output's size, and not turned: turning the small output is
# left out. libvips times each pipeline itself (--vips-progress), which leaves
# out starting the process. The sum over the files, divided over the $jobs
# cores, is the old measure.
# plan_floor OUTPUTS SOURCES...: the output sizes are those of the files a
# resizer wrote into OUTPUTS, each source's as BASE.jpg.
floor_inputs=()
floor_hscales=()
floor_vscales=()
floor_names=()
plan_floor() {
    local outputs=$1 source base w h sw sh shrink load lw lh orientation
    shift
    floor_inputs=() floor_hscales=() floor_vscales=() floor_names=()
    for source in "$@"; do
        base=$(basename "${source%.*}")
        w=$(vipsheader -f width "$outputs/$base.jpg")
        h=$(vipsheader -f height "$outputs/$base.jpg")
        orientation=$(vipsheader -f orientation "$source" 2>/dev/null || echo 1)
        ((orientation < 5)) || { local t=$w; w=$h; h=$t; }
        sw=$(vipsheader -f width "$source")
        sh=$(vipsheader -f height "$source")
        load="${source}[access=sequential]"
        if [ "$(vipsheader -f vips-loader "$source")" = jpegload ]; then
            for shrink in 8 4 2 1; do
                ((sw / shrink >= 2 * w && sh / shrink >= 2 * h)) && break
            done
            load="${source}[shrink=$shrink,access=sequential]"
        fi
        lw=$(vipsheader -f width "$load")
        lh=$(vipsheader -f height "$load")
        floor_inputs+=("$load")
        floor_hscales+=("$(awk -v a="$w" -v b="$lw" 'BEGIN { printf "%.17g", a / b }')")
        floor_vscales+=("$(awk -v a="$h" -v b="$lh" 'BEGIN { printf "%.17g", a / b }')")
        floor_names+=("$base.jpg")
    done
}

# measure_floor FOLDER: does the planned work into the empty FOLDER and
# prints the floor in ms.
measure_floor() {
    local folder=$1 i seconds=0 took
    for i in "${!floor_inputs[@]}"; do
        took=$(VIPS_CONCURRENCY=1 vips --vips-progress resize "${floor_inputs[$i]}" \
            "$folder/${floor_names[$i]}[Q=$quality,strip]" \
            "${floor_hscales[$i]}" --vscale "${floor_vscales[$i]}" --kernel lanczos3 2>&1 \
            | tr '\r' '\n' | sed -n -E 's/.*done in ([0-9.e+-]+)s.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
        awk -v t="$took" 'BEGIN { exit !(t > 0) }' || { echo "${0##*/}: no timing from libvips for the floor" >&2; exit 1; }
        seconds=$(awk -v a="$seconds" -v b="$took" 'BEGIN { printf "%.6f", a + b }')
    done
    awk -v s="$seconds" -v j="$jobs" 'BEGIN { printf "%.0f\n", s * 1000 / j }'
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
    ref=$work/refs/$(tr / _ <<<"$source")-${w}x$h.v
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
