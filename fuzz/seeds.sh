#!/usr/bin/env bash
# Writes the fuzzer's seed files into the folder given: a camera JPEG with
# EXIF, GPS, IPTC and XMP, a little-endian EXIF block and a Photoshop file,
# each written by exiftool from a minimal file of our own; then PNG, WebP and
# AVIF files with EXIF and XMP, so that the walks of those containers start
# from real layouts: picture.* as libvips (Pictavo's own library) writes
# them from a tagged JPEG, tagged.* as exiftool adds the blocks to pictures
# libvips made plain, laid out otherwise (little-endian EXIF, uncompressed
# XMP in PNG, the AVIF items after the image data). The XMP packets are
# written without padding, as small seeds are mutated faster.
set -euo pipefail
mkdir -p "$1"
cd "$1"
rm -f camera.jpg little.exif scan.psd picture.* tagged.*
printf '\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9' > camera.jpg
exiftool -q -overwrite_original -api Compact=NoPadding -Make=Cam -Orientation#=6 \
    -ExposureTime=0.005 -FNumber=2.8 -EXIF:Flash#=25 -GPSLatitude=1 \
    -IPTC:CodedCharacterSet=UTF8 -IPTC:Keywords=sun -XMP:Title=t camera.jpg
exiftool -q -ExifByteOrder=II -Make=Cam -ISO=100 -o little.exif
{
    printf '8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00\x03'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x80\x80'
} > scan.psd
exiftool -q -overwrite_original -EXIF:Make=Scanner -IPTC:Keywords=psd scan.psd

vips black picture.jpg 16 16 --bands 3
exiftool -q -overwrite_original -api Compact=NoPadding -Make=Cam -Orientation#=6 \
    -ExposureTime=0.005 -FNumber=2.8 -XMP:Title=t picture.jpg
for type in png webp avif; do
    vips copy picture.jpg "picture.$type"
    vips black "tagged.$type" 16 16 --bands 3
done
exiftool -q -q -overwrite_original -api Compact=NoPadding -ExifByteOrder=II -Make=Cam -Model=M \
    -ISO=100 -XMP:Title=t tagged.png tagged.webp tagged.avif
