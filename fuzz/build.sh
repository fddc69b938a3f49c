#!/usr/bin/env bash
# Builds the libFuzzer target of the metadata reader into build/fuzz, with
# a small seed corpus made by exiftool. Needs clang++; without it, says so
# and does nothing. Run it afterwards as the README says.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ > /dev/null; then
    echo "clang++ not found: the fuzzer is not built"
    exit 0
fi
out=build/fuzz
mkdir -p "$out/seeds" "$out/corpus"

sources=()
for file in src/metadata/*.cpp; do
    [[ $file == */pictavo-exif.cpp ]] || sources+=("$file")
done
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc/metadata fuzz/exif_fuzzer.cpp "${sources[@]}" -o "$out/exif_fuzzer"

if command -v exiftool > /dev/null && [[ ! -e "$out/seeds/camera.jpg" ]]; then
    cd "$out/seeds"
    printf '\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9' > camera.jpg
    exiftool -q -overwrite_original -Make=Cam -Orientation#=6 -ExposureTime=0.005 -FNumber=2.8 \
        -EXIF:Flash#=25 -GPSLatitude=1 -IPTC:CodedCharacterSet=UTF8 -IPTC:Keywords=sun \
        -XMP:Title=t camera.jpg
    exiftool -q -ExifByteOrder=II -Make=Cam -ISO=100 -o little.exif
    {
        printf '8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00\x03'
        printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x80\x80'
    } > scan.psd
    exiftool -q -overwrite_original -EXIF:Make=Scanner -IPTC:Keywords=psd scan.psd
fi
echo "built $out/exif_fuzzer"
