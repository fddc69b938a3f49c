#!/usr/bin/env bash
# Writes the fuzzer's seed files into the folder given: a camera JPEG with
# EXIF, GPS, IPTC and XMP, a little-endian EXIF block and a Photoshop file,
# each written by exiftool from a minimal file of our own.
set -euo pipefail
mkdir -p "$1"
cd "$1"
rm -f camera.jpg little.exif scan.psd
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
