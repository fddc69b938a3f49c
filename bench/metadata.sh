#!/usr/bin/env bash
# Benchmark of the metadata reader on a folder of camera-sized JPEGs: writes
# ten 20-megabyte JPEGs (camera metadata from exiftool, then random image
# data) into build/bench-metadata and prints the bytes read and the time
# per file. Build the metadata_bench target first.
# Usage: bench/metadata.sh [METADATA_BENCH]   (default build/bin/metadata_bench)
set -euo pipefail
bench=$(realpath "${1:-$(dirname "$0")/../build/bin/metadata_bench}")
cd "$(dirname "$0")/.."
folder=build/bench-metadata
mkdir -p "$folder"
if [[ ! -e $folder/photo-10.jpg ]]; then
    { printf '\xff\xd8'; head -c 16000 /dev/urandom; printf '\xff\xd9'; } > "$folder/thumbnail.jpg"
    printf '\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9' > "$folder/header.jpg"
    exiftool -q -overwrite_original -Make=Camera -Model='Model 20' -Orientation#=1 \
        -XResolution=300 -YResolution=300 -ResolutionUnit#=2 -ModifyDate='2024:05:01 12:00:00' \
        -ExposureTime=0.004 -FNumber=5.6 -ISO=200 -ExposureProgram#=3 -MeteringMode#=5 \
        -EXIF:Flash#=16 -FocalLength=35 -ColorSpace#=1 -ExifImageWidth=5472 \
        -ExifImageHeight=3648 -GPSLatitude=48.85 -GPSLatitudeRef=N \
        '-ThumbnailImage<='"$folder/thumbnail.jpg" -IPTC:Keywords=bench -XMP:Title=bench \
        "$folder/header.jpg"
    for i in $(seq 1 10); do
        {
            head -c -2 "$folder/header.jpg"
            head -c 20000000 /dev/urandom
            printf '\xff\xd9'
        } > "$folder/photo-$i.jpg"
    done
fi
"$bench" "$folder"/photo-*.jpg
