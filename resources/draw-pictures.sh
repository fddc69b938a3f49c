#!/usr/bin/env bash
# Redraws Pictavo's bundled pictures into this folder (and the application icon's
# theme sizes into packaging/icons/), every one of them drawn
# from scratch by the commands below (shapes, gradients and noise; no source
# artwork is read).
#
# Only needed to redraw the pictures: the generated files are kept in the
# repository, and neither the build nor the program runs this script.
# Needs ImageMagick (Debian package "imagemagick") and the DejaVu fonts
# ("fonts-dejavu-core"); awk computes the outlines.
#
#   resources/draw-pictures.sh            # redraw every picture
#   resources/draw-pictures.sh icon ...   # redraw some: icon snapshot white
#                                         #   donate rotate combo
set -euo pipefail

out=$(cd "$(dirname "$0")" && pwd)
# The application icon's sizes for the desktop's icon theme go with the rest of
# what the package installs.
icons=$out/../packaging/icons
if command -v magick >/dev/null 2>&1; then im=(magick); else im=(convert); fi
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null || true)
[ -n "$font" ] && [ -e "$font" ] || font=DejaVu-Sans-Bold
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Same output for the same input: no dates or comments in the files.
# shellcheck disable=SC2054 # the commas belong to the option
strip=(-strip -define png:exclude-chunks=date,time)

# pts CX CY ANGLE_DEG U,V ... : prints the points U,V of a shape drawn along a
# horizontal axis, turned by ANGLE (counter-clockwise, y down) about CX,CY.
pts() {
    local cx=$1 cy=$2 a=$3
    shift 3
    printf '%s\n' "$@" | awk -F, -v cx="$cx" -v cy="$cy" -v a="$a" '
        BEGIN { r = a * atan2(0, -1) / 180; c = cos(r); s = sin(r) }
        { printf "%.1f,%.1f ", cx + $1 * c + $2 * s, cy - $1 * s + $2 * c }'
}

# ridge W H BASE SEED A1 F1 A2 F2 A3 F3 : the outline of a range of hills,
# W wide, closed along the bottom edge of an image H high, as a polygon.
ridge() {
    awk -v w="$1" -v h="$2" -v base="$3" -v seed="$4" \
        -v a1="$5" -v f1="$6" -v a2="$7" -v f2="$8" -v a3="$9" -v f3="${10}" '
        BEGIN {
            srand(seed); p1 = rand() * 6.28; p2 = rand() * 6.28; p3 = rand() * 6.28
            for (x = 0; x <= w + 4; x += 4) {
                y = base + a1 * sin(x * f1 + p1) + a2 * sin(x * f2 + p2) + a3 * sin(x * f3 + p3)
                printf "%d,%.1f ", x, y
            }
            printf "%d,%d 0,%d", w + 4, h, h
        }'
}

# ---------------------------------------------------------------------------
# Application icon: a photo card with a small landscape and a diagonal resize
# arrow, on a rounded blue square. Drawn at 1024 px and scaled down.
icon() {
    local s=1024 d=$work/icon
    mkdir -p "$d"

    # Rounded square, lit from the top left.
    "${im[@]}" -size ${s}x${s} xc:none -fill white \
        -draw "roundrectangle 56,56 967,967 210,210" "$d/mask.png"
    "${im[@]}" -size ${s}x${s} -define gradient:angle=155 \
        gradient:'#5cc8f2'-'#2a5fc9' "$d/bg.png"
    "${im[@]}" -size ${s}x${s} xc:none -fill 'rgba(255,255,255,0.16)' \
        -draw "ellipse 300,120 620,330 0,360" -blur 0x60 "$d/gloss.png"
    "${im[@]}" "$d/bg.png" "$d/gloss.png" -composite \
        "$d/mask.png" -alpha off -compose CopyOpacity -composite "$d/square.png"

    # The photo inside the card: sky, sun, two hills.
    local pw=470 ph=370
    "${im[@]}" -size ${pw}x${ph} gradient:'#6fc3f5'-'#d8f1ff' \
        -fill '#ffd23c' -draw "circle 120,105 120,160" \
        -fill '#7ccf6e' -draw "polygon $(ridge $pw $ph 235 3 38 0.011 12 0.031 0 0)" \
        -fill '#2f9a4e' -draw "polygon $(ridge $pw $ph 290 11 30 0.010 10 0.027 0 0)" \
        "$d/photo.png"

    # White card holding the photo, slightly turned, with a soft shadow.
    local cw=550 ch=450
    "${im[@]}" -size ${cw}x${ch} xc:none -fill white \
        -draw "roundrectangle 0,0 $((cw - 1)),$((ch - 1)) 36,36" \
        \( "$d/photo.png" -alpha set \) -geometry +40+40 -compose Over -composite \
        -background none -rotate -5 "$d/card.png"
    shadowed() { # IN OUT: adds a soft drop shadow, keeping the canvas size
        "${im[@]}" "$1" \( +clone -fill '#0b2a66' -colorize 100 \
            -channel A -blur 0x16 -evaluate Multiply 0.45 +channel \) \
            -geometry +0+14 -compose DstOver -composite "$2"
    }
    "${im[@]}" -size ${s}x${s} xc:none "$d/card.png" -geometry +125+390 -composite "$d/cardl.png"
    shadowed "$d/cardl.png" "$d/cardl.png"

    # A double-headed arrow from the card's top right corner out to the top
    # right of the square: the picture grows.
    local arrow
    arrow=$(pts 690 380 45 -265,0 -140,-108 -140,-42 140,-42 140,-108 265,0 \
        140,108 140,42 -140,42 -140,108)
    "${im[@]}" -size ${s}x${s} xc:none -fill white -stroke white -strokewidth 44 \
        -draw "stroke-linejoin round polygon $arrow" "$d/arrow.png"
    shadowed "$d/arrow.png" "$d/arrow.png"
    "${im[@]}" "$d/arrow.png" -fill '#ff8a1e' -stroke none -draw "polygon $arrow" "$d/arrow.png"

    "${im[@]}" "$d/square.png" "$d/cardl.png" -composite "$d/arrow.png" -composite \
        "$d/mask.png" -compose DstIn -composite "$d/icon1024.png"

    "${im[@]}" "$d/icon1024.png" -filter Lanczos -resize 256x256 "${strip[@]}" \
        PNG32:"$out/pictavo-icon.png"
    "${im[@]}" "$d/icon1024.png" -filter Lanczos -resize 128x128 \
        -background white -alpha remove -alpha off "${strip[@]}" \
        -sampling-factor 1x1 -quality 95 "$out/Pictavo-128.jpg"

    # The same icon in the desktop's icon theme, at the sizes menus and docks ask
    # for; the small ones sharpened a little, as a plain reduction blurs them.
    local size sharpen
    for size in 16 22 24 32 48 64 128 256 512; do
        sharpen=()
        [ "$size" -le 48 ] && sharpen=(-unsharp 0x0.5+0.6+0)
        mkdir -p "$icons/$size"
        "${im[@]}" "$d/icon1024.png" -filter Lanczos -resize ${size}x${size} "${sharpen[@]}" \
            "${strip[@]}" PNG32:"$icons/$size/org.example.pictavo.png"
    done
    icon_svg "$pw" "$ph" "$arrow" > "$icons/org.example.pictavo.svg"
}

# icon_svg PHOTO_W PHOTO_H ARROW_POINTS: the icon above as a scalable drawing,
# the same shapes at the same places on the same 1024 px square.
icon_svg() {
    local pw=$1 ph=$2 arrow=$3
    # The card is turned by 5 degrees about its centre, where the raster drawing
    # puts the centre of the turned card's bounding box.
    local turned
    turned=$(awk 'BEGIN { r = 5 * atan2(0, -1) / 180; c = cos(r); s = sin(r)
        printf "%.1f %.1f", 125 + (550 * c + 450 * s) / 2, 390 + (550 * s + 450 * c) / 2 }')
    cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="1024" viewBox="0 0 1024 1024">
  <defs>
    <linearGradient id="square" gradientUnits="userSpaceOnUse" x1="226" y1="-108" x2="798" y2="1132">
      <stop offset="0" stop-color="#5cc8f2"/><stop offset="1" stop-color="#2a5fc9"/>
    </linearGradient>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6fc3f5"/><stop offset="1" stop-color="#d8f1ff"/>
    </linearGradient>
    <clipPath id="rounded"><rect x="56" y="56" width="912" height="912" rx="210"/></clipPath>
    <clipPath id="photo"><rect width="$pw" height="$ph"/></clipPath>
    <filter id="gloss" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="60"/></filter>
    <filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">
      <feFlood flood-color="#0b2a66" flood-opacity="0.45"/>
      <feComposite in2="SourceAlpha" operator="in"/>
      <feGaussianBlur stdDeviation="16"/>
      <feOffset dy="14"/>
      <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <g clip-path="url(#rounded)">
    <rect width="1024" height="1024" fill="url(#square)"/>
    <ellipse cx="300" cy="120" rx="620" ry="330" fill="#ffffff" fill-opacity="0.16" filter="url(#gloss)"/>
    <g filter="url(#shadow)">
      <g transform="translate($turned) rotate(-5) translate(-275 -225)">
        <rect width="550" height="450" rx="36" fill="#ffffff"/>
        <g transform="translate(40 40)" clip-path="url(#photo)">
          <rect width="$pw" height="$ph" fill="url(#sky)"/>
          <circle cx="120" cy="105" r="55" fill="#ffd23c"/>
          <polygon fill="#7ccf6e" points="$(ridge "$pw" "$ph" 235 3 38 0.011 12 0.031 0 0)"/>
          <polygon fill="#2f9a4e" points="$(ridge "$pw" "$ph" 290 11 30 0.010 10 0.027 0 0)"/>
        </g>
      </g>
    </g>
    <g filter="url(#shadow)">
      <polygon points="$arrow" fill="#ff8a1e" stroke="#ffffff" stroke-width="44" stroke-linejoin="round"/>
      <polygon points="$arrow" fill="#ff8a1e"/>
    </g>
  </g>
</svg>
SVG
}

# ---------------------------------------------------------------------------
# A "photo" for the preview: evening sky, sun, layered hills and a lake that
# mirrors them, with grain. Drawn at twice the size and scaled down.
snapshot() {
    local w=996 h=740 shore=500 d=$work/snap
    mkdir -p "$d"

    # Sky: deep blue at the top to warm gold at the horizon, then a sun glow.
    "${im[@]}" \( -size ${w}x200 gradient:'#3a6fb8'-'#9fc2e4' \) \
        \( -size ${w}x240 gradient:'#9fc2e4'-'#fcd49a' \) \
        \( -size ${w}x$((h - 440)) xc:'#fcd49a' \) -append "$d/sky0.png"
    "${im[@]}" -size 900x900 radial-gradient:'#c49452'-black "$d/glow.png"
    "${im[@]}" "$d/sky0.png" \( "$d/glow.png" \) -geometry +250-180 -compose Screen -composite \
        -compose Over -fill '#fffbea' -draw "circle 700,270 700,302" -blur 0x1.5 "$d/sky1.png"

    # Thin clouds from fractal noise.
    "${im[@]}" -size ${w}x${h} -seed 21 plasma:fractal -colorspace Gray \
        -blur 0x10 -resize 100%x30% -resize ${w}x${h}\! -level 45%,75% "$d/cloudmask.png"
    "${im[@]}" -size ${w}x${h} gradient:white-black -level 0%,70% "$d/cloudfade.png"
    "${im[@]}" "$d/cloudmask.png" "$d/cloudfade.png" -compose Multiply -composite \
        -evaluate Multiply 0.6 "$d/cloudalpha.png"
    "${im[@]}" -size ${w}x${h} xc:'#fff6ec' "$d/cloudalpha.png" -alpha off \
        -compose CopyOpacity -composite "$d/clouds.png"
    "${im[@]}" "$d/sky1.png" "$d/clouds.png" -compose Over -composite "$d/scene.png"

    # Hills, far to near: each a vertical gradient cut out by its ridge line.
    local layer=0
    hill() { # TOP BOTTOM BASE SEED A1 F1 A2 F2 A3 F3 TEXTURE
        layer=$((layer + 1))
        "${im[@]}" -size ${w}x${h} xc:black -fill white \
            -draw "polygon $(ridge $w $h "$3" "$4" "$5" "$6" "$7" "$8" "$9" "${10}")" \
            "$d/m$layer.png"
        "${im[@]}" -size ${w}x$((h - $3 + 90)) gradient:"$1"-"$2" \
            -background "$2" -gravity south -extent ${w}x${h} +gravity "$d/g$layer.png"
        if [ "${11}" -gt 0 ]; then
            "${im[@]}" -size ${w}x${h} xc:gray50 -seed "$4" -attenuate "${11}" \
                +noise Gaussian -colorspace Gray -blur 0x1.2 "$d/t$layer.png"
            "${im[@]}" "$d/g$layer.png" "$d/t$layer.png" -compose Overlay -composite \
                "$d/g$layer.png"
        fi
        "${im[@]}" "$d/g$layer.png" "$d/m$layer.png" -alpha off \
            -compose CopyOpacity -composite "$d/h$layer.png"
        "${im[@]}" "$d/scene.png" "$d/h$layer.png" -compose Over -composite "$d/scene.png"
    }
    hill '#9a9cc6' '#cdb8c0' 360 5 55 0.006 22 0.017 6 0.05 0
    hill '#7d8fb0' '#a3a6bb' 415 8 35 0.008 16 0.021 5 0.07 0
    hill '#4f7a6c' '#6f8d7c' 452 13 26 0.011 12 0.029 4 0.09 3
    hill '#2c5238' '#3d6a43' 478 17 18 0.014 9 0.037 4 0.11 4

    # Lake: the scene above the shore, upside down, darker and bluer, smeared
    # sideways, with a few bright ripple lines.
    local lh=$((h - shore))
    "${im[@]}" "$d/scene.png" -crop ${w}x${lh}+0+$((shore - lh)) +repage -flip \
        -motion-blur 0x10+0 -motion-blur 0x10+180 \
        \( -size ${w}x${lh} xc:'#2f5f86' \) -compose Blend -define compose:args=30 -composite \
        \( -size ${w}x${lh} gradient:'#ffffff'-'#7f8fa0' \) -compose Multiply -composite \
        "$d/lake.png"
    local ripples
    ripples=$(awk -v w=$w -v lh=$lh 'BEGIN {
        srand(4)
        for (i = 0; i < 45; i++) {
            y = 4 + (rand() ^ 1.8) * (lh - 10); x = rand() * w; l = 10 + rand() * rand() * 160 * (1 - y / lh)
            printf "line %d,%d %d,%d\n", x, y, x + l, y
        }
    }')
    "${im[@]}" -size ${w}x${lh} xc:none -stroke 'rgba(255,244,220,0.22)' -strokewidth 1.4 \
        -draw "$ripples" -blur 0x0.8 "$d/ripples.png"
    "${im[@]}" "$d/lake.png" "$d/ripples.png" -compose Screen -composite "$d/lake.png"
    "${im[@]}" "$d/scene.png" "$d/lake.png" -geometry +0+$shore -compose Over -composite \
        -fill 'rgba(30,50,40,0.55)' -draw "rectangle 0,$((shore - 1)) $w,$((shore + 1))" \
        "$d/scene.png"

    # Down to size, with grain and a slight vignette so it reads as a photo.
    "${im[@]}" -size 498x370 radial-gradient:white-'#b8b8b8' -level 0%,100% "$d/vig.png"
    "${im[@]}" "$d/scene.png" -filter Lanczos -resize 498x370\! \
        "$d/vig.png" -compose Multiply -composite \
        -seed 9 -attenuate 0.14 +noise Gaussian \
        -unsharp 0x0.6+0.4+0 "${strip[@]}" -sampling-factor 2x2 -quality 86 \
        "$out/snapshot.jpg"
}

# ---------------------------------------------------------------------------
# A plain white page, pure (255,255,255) after decoding.
white() {
    "${im[@]}" -size 640x480 xc:white -type TrueColor "${strip[@]}" -quality 100 \
        "$out/white.jpg"
}

# ---------------------------------------------------------------------------
# The donate button: a rounded green button with a small heart and "Donate",
# on white. Drawn at four times the size and scaled down.
donate() {
    local k=4 w=120 h=36 d=$work/donate
    mkdir -p "$d"
    local W=$((w * k)) H=$((h * k))
    # Button body: a green gradient in a rounded outline, with a soft top sheen.
    "${im[@]}" -size ${W}x${H} xc:none -fill white \
        -draw "roundrectangle 4,4 $((W - 5)),$((H - 9)) 56,56" "$d/mask.png"
    "${im[@]}" -size ${W}x${H} gradient:'#52c47e'-'#23905a' "$d/mask.png" -alpha off \
        -compose CopyOpacity -composite "$d/body.png"
    "${im[@]}" -size ${W}x${H} xc:none -fill 'rgba(255,255,255,0.22)' \
        -draw "roundrectangle 18,10 $((W - 19)),$((H / 2 - 6)) 40,40" "$d/sheen.png"
    # The heart: two circles and a point.
    local hx=102 hy=68
    "${im[@]}" -size ${W}x${H} xc:none -fill '#ffffff' -stroke none \
        -draw "circle $((hx - 15)),$((hy - 10)) $((hx - 15)),$((hy - 27))" \
        -draw "circle $((hx + 15)),$((hy - 10)) $((hx + 15)),$((hy - 27))" \
        -draw "polygon $((hx - 31)),$((hy - 4)) $((hx + 31)),$((hy - 4)) $hx,$((hy + 30))" \
        "$d/heart.png"
    "${im[@]}" -size ${W}x${H} xc:white \
        \( "$d/mask.png" -fill '#1a5c3a' -colorize 100 -channel A -evaluate Multiply 0.35 \
           +channel -blur 0x6 \) -geometry +0+6 -composite \
        "$d/body.png" -geometry +0+0 -composite \
        "$d/sheen.png" -composite \
        "$d/heart.png" -composite \
        -font "$font" -pointsize 64 -fill 'rgba(0,60,30,0.45)' \
        -annotate +149+92 'Donate' \
        -fill white -annotate +146+89 'Donate' \
        "$d/big.png"
    "${im[@]}" "$d/big.png" -filter Lanczos -resize ${w}x${h}\! -alpha off \
        "${strip[@]}" -dither None -colors 256 "$out/paypal.gif"
}

# ---------------------------------------------------------------------------
# The rotate icon: a dark grey circular arrow on transparent. GIF has no soft
# edges, so the edge pixels are blended with a light button face first.
rotate() {
    local k=8 w=22 h=22 d=$work/rotate
    mkdir -p "$d"
    local W=$((w * k)) H=$((h * k)) cx=$((w * k / 2)) cy=$((h * k / 2 + 8)) r=50
    # An open ring, clockwise from 15 to 285 degrees (0 is to the right, y
    # down), with the arrow head at its end, pointing on clockwise.
    local end=285 ex ey
    read -r ex ey < <(awk -v cx=$cx -v cy=$cy -v r=$r -v t=$end \
        'BEGIN { t = t * atan2(0, -1) / 180; printf "%.1f %.1f\n", cx + r * cos(t), cy + r * sin(t) }')
    "${im[@]}" -size ${W}x${H} xc:none -fill none -stroke '#3c3f44' -strokewidth 18 \
        -draw "arc $((cx - r)),$((cy - r)) $((cx + r)),$((cy + r)) 15,$end" \
        -stroke none -fill '#3c3f44' \
        -draw "polygon $(pts "$ex" "$ey" $((360 - end - 90)) -12,-40 44,0 -12,40)" \
        "$d/big.png"
    "${im[@]}" "$d/big.png" -filter Box -resize ${w}x${h} "$d/small.png"
    "${im[@]}" "$d/small.png" -background '#ececec' -alpha remove -alpha off "$d/flat.png"
    "${im[@]}" "$d/small.png" -alpha extract -threshold 30% "$d/a.png"
    "${im[@]}" "$d/flat.png" "$d/a.png" -alpha off -compose CopyOpacity -composite \
        "${strip[@]}" "$out/rotate.gif"
}

# ---------------------------------------------------------------------------
# Popup arrows drawn inside list cells, 16 x 16: an up and a down arrow head on a
# small blue button, and one down triangle on a light grey button face.
combo() {
    local k=8 s=16 d=$work/combo
    mkdir -p "$d"
    local S=$((s * k))
    "${im[@]}" -size ${S}x${S} xc:white \
        \( -size ${S}x${S} xc:none -fill white -draw "roundrectangle 4,4 $((S - 5)),$((S - 5)) 30,30" \
           \( -size ${S}x${S} gradient:'#6aa8f2'-'#2f72d8' \) +swap -compose CopyOpacity -composite \) \
        -compose Over -composite \
        -fill white -stroke white -strokewidth 3 -draw "stroke-linejoin round polygon 42,54 86,54 64,30" \
        -draw "stroke-linejoin round polygon 42,74 86,74 64,98" \
        "$d/mac.png"
    "${im[@]}" "$d/mac.png" -filter Box -resize ${s}x${s} "${strip[@]}" \
        -sampling-factor 1x1 -quality 97 "$out/picMacCombo.jpg"

    "${im[@]}" -size ${S}x${S} gradient:'#f7f7f7'-'#dcdcdc' \
        -fill none -stroke '#9a9a9a' -strokewidth 8 -draw "rectangle 4,4 $((S - 5)),$((S - 5))" \
        -stroke none -fill '#262626' -draw "polygon 32,48 96,48 64,82" \
        "$d/win.png"
    "${im[@]}" "$d/win.png" -filter Box -resize ${s}x${s} -type TrueColor "${strip[@]}" \
        -sampling-factor 1x1 -quality 97 "$out/picWinCombo.jpg"
}

if [ $# -eq 0 ]; then set -- icon snapshot white donate rotate combo; fi
for picture in "$@"; do
    case $picture in
        icon | snapshot | white | donate | rotate | combo) "$picture" ;;
        *) echo "unknown picture: $picture" >&2; exit 2 ;;
    esac
done
