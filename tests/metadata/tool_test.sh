#!/usr/bin/env bash
# pictavo-exif on files written by a real metadata writer (exiftool): a
# little-endian camera JPEG with IPTC marked as UTF-8 and XMP, a Photoshop
# file, PNG, WebP and AVIF files whole and cut short; then the tool's
# handling of several and unreadable files.
# Usage: tool_test.sh PICTAVO_EXIF
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0

check() { # what expected actual
    if [[ "$2" != "$3" ]]; then
        echo "FAILED: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") || true
        failed=1
    fi
}

# The smallest JPEG a writer accepts: start of image, a start-of-scan
# segment with two bytes of data, end of image.
printf '\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9' > camera.jpg
exiftool -q -overwrite_original -ExifByteOrder=II \
    -ImageDescription="$(printf 'tab\there')" -Make=HTC -Model='One M8' -Orientation#=6 \
    -XResolution=72 -YResolution=72 -ResolutionUnit#=2 -ModifyDate='2024:05:01 12:00:00' \
    -ExposureTime=0.005 -FNumber=2.8 -ExposureProgram#=2 -ISO=100 \
    -ShutterSpeedValue=0.005 -ApertureValue=2.8 -ExposureCompensation=-0.67 \
    -MaxApertureValue=2 -MeteringMode#=5 -LightSource#=1 -EXIF:Flash#=25 -FocalLength=4.5 \
    -ColorSpace#=1 -DigitalZoomRatio=0 -GPSLatitude=48.85 -GPSLatitudeRef=N \
    -IPTC:CodedCharacterSet=UTF8 -IPTC:Keywords=sun -IPTC:Keywords=sea -IPTC:Keywords=sun \
    -IPTC:Caption-Abstract='Plage à Nice' -XMP:Title=hi camera.jpg

expected=$(cat <<'END'
ImageDescription	tab\x09here
Maker	HTC
Model	One M8
Orientation	90 deg CCW
XResolution	72
YResolution	72
ResolutionUnit	inch
DateTime	2024:05:01 12:00:00
YCbCrPositioning	Centered
ExposureTime	1/200sec
FNumber	F2.8
ExposureProgram	Normal
ISOSpeedRating	ISO100
ExifVersion	0232
ComponentsConfiguration	Y Cb Cr 
ShutterSpeedValue	1/200sec
ApertureValue	F2.8
ExposureBiasValue	-0.67EV
MaxApertureValue	F2
MeteringMode	Pattern
LightSource	Daylight
Flash	Fired,Auto
FocalLength	4.5mm
FlashPixVersion	0100
ColorSpace	sRGB
DigitalZoomRatio	Digital Zoom Not Used
Unknown(8825)	OFFSET
-- IPTC
Keywords	sun; sea
Caption/Abstract	Plage à Nice
-- Status
ExifError	
IPTCError	
END
)
# The GPS directory is not read: its entry shows the directory's offset.
check "camera JPEG" "$expected" \
    "$("$tool" --iptc --status camera.jpg | sed -E 's/^(Unknown\(8825\)\t)[0-9]+$/\1OFFSET/')"
xmp=$("$tool" --xmp camera.jpg)
[[ "$xmp" == *"-- XMP"*"<dc:title>"*"hi"* ]] || { echo "FAILED: XMP packet"; failed=1; }
trace=$("$tool" --trace camera.jpg)
[[ "$trace" == *"JPEG/APP1=Exif/IFD0/ x010F # Maker # 2=Ascii String * 4 # 0 0 # HTC "* ]] ||
    { echo "FAILED: trace"; failed=1; }

# A Photoshop file with its resources written by exiftool.
{
    printf '8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00\x03'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x80\x80'
} > scan.psd
exiftool -q -overwrite_original -EXIF:Make=Scanner -EXIF:Flash#=16 -IPTC:Keywords=psd scan.psd
expected=$(cat <<'END'
Maker	Scanner
XResolution	72
YResolution	72
ResolutionUnit	inch
YCbCrPositioning	Centered
ExifVersion	0232
ComponentsConfiguration	Y Cb Cr 
Flash	Did Not Fire,Compulsory
FlashPixVersion	0100
ColorSpace	Uncalibrated
-- IPTC
Keywords	psd
END
)
check "Photoshop file" "$expected" "$("$tool" --iptc scan.psd)"

# PNG, WebP and AVIF files of our own, one pixel each, with EXIF and XMP
# written into them by exiftool (an eXIf and an iTXt chunk, RIFF "EXIF" and
# "XMP " chunks, HEIF Exif and XMP items).
{
    printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01'
    printf '\x08\x00\x00\x00\x00\x3a\x7e\x9b\x55\x00\x00\x00\x09\x70\x48\x59\x73\x00\x00\x03\xe8\x00\x00\x03'
    printf '\xe8\x01\xb5\x7b\x52\x6b\x00\x00\x00\x0a\x49\x44\x41\x54\x08\x99\x63\x60\x00\x00\x00\x02\x00\x01'
    printf '\xf4\x71\x64\xa6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82'
} > pixel.png
{
    printf 'RIFF\x1a\x00\x00\x00WEBPVP8L\x0e\x00\x00\x00'
    printf '\x2f\x00\x00\x00\x00\x07\x10\x11\xfd\x0f\x44\x44\xff\x03'
} > pixel.webp
# ftyp; meta with hdlr, pitm, iloc, iinf (one av01 item) and iprp (its
# size); mdat with four bytes standing for the coded picture.
{
    printf '\x00\x00\x00\x1cftypavif\x00\x00\x00\x00avifmif1miaf\x00\x00\x00\xb4meta\x00\x00\x00\x00'
    printf '\x00\x00\x00\x21hdlr\x00\x00\x00\x00\x00\x00\x00\x00pict\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x0epitm\x00\x00\x00\x00\x00\x01'
    printf '\x00\x00\x00\x1eiloc\x00\x00\x00\x00\x44\x00\x00\x01\x00\x01\x00\x00\x00\x01\x00\x00\x00\xd8'
    printf '\x00\x00\x00\x04\x00\x00\x00\x23iinf\x00\x00\x00\x00\x00\x01'
    printf '\x00\x00\x00\x15infe\x02\x00\x00\x00\x00\x01\x00\x00av01\x00'
    printf '\x00\x00\x00\x38iprp\x00\x00\x00\x1cipco\x00\x00\x00\x14ispe\x00\x00\x00\x00\x00\x00\x00\x01'
    printf '\x00\x00\x00\x01\x00\x00\x00\x14ipma\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x01\x81'
    printf '\x00\x00\x00\x0cmdat\x12\x34\x56\x78'
} > pixel.avif
expected=$(cat <<'END'
Maker	Cam
Model	M 1
Orientation	Upsidedown
XResolution	72
YResolution	72
ResolutionUnit	inch
YCbCrPositioning	Centered
-- Status
ExifError	
IPTCError	No IPTC Data found
END
)
for kind in png webp avif; do
    exiftool -q -overwrite_original -EXIF:Make=Cam -EXIF:Model='M 1' -EXIF:Orientation#=3 \
        -XMP:Title=kept pixel.$kind
    check "$kind: entries" "$expected" "$("$tool" --status pixel.$kind)"
    xmp=$("$tool" --xmp pixel.$kind)
    [[ "$xmp" == *"-- XMP"*"<dc:title>"*"kept"* ]] || { echo "FAILED: $kind: XMP packet"; failed=1; }
done
for line in \
    'png PNG/eXIf/IFD0/ x010F # Maker # 2=Ascii String * 4 # 0 0 # Cam ' \
    'webp WebP/EXIF/IFD0/ x0112 # Orientation # 3=Unsigned Short * 1 # 3 0 # Upsidedown ' \
    'avif HEIF/item=Exif/IFD0/ x0110 # Model # 2=Ascii String * 4 # 0 0 # M 1 '; do
    trace=$("$tool" --trace "pixel.${line%% *}")
    [[ "$trace" == *$'\n'"${line#* }"$'\n'* ]] || { echo "FAILED: trace of ${line%% *}"; failed=1; }
done

# Cut short inside the EXIF block: no entry is read, the status says so and
# the trace says why.
cut_status=$(printf -- '-- Status\nExifError\tNo Exif/Tiff Data found\nIPTCError\tNo IPTC Data found')
for kind in png webp avif; do
    tiff=$(perl -0777 -ne 'print index($_, "MM\0*")' pixel.$kind)
    head -c $((tiff + 10)) pixel.$kind > cut.$kind
    check "$kind cut short: status" "$cut_status" "$("$tool" --status cut.$kind)"
    declare "tiff_$kind=$tiff"
done
check "PNG cut short: trace" "PNG/ ---------- PNG chunk at byte $((tiff_png - 8)) is cut short : walk ends" \
    "$("$tool" --trace cut.png | grep -a 'cut short')"
check "WebP cut short: trace" \
    "WebP/ ---------- RIFF chunk at byte $((tiff_webp - 8)) is cut short : walk ends" \
    "$("$tool" --trace cut.webp | grep -a 'cut short')"
check "AVIF cut short: trace" \
    "HEIF/item=Exif/ ---------- Exif : HEIF Exif Item 2 : not read : it is not in the file" \
    "$("$tool" --trace cut.avif | grep -a 'Exif Item')"

# Several files, one of them missing: each block starts with its name, the
# missing one is reported on standard error, and the status is 1.
status=0
out=$("$tool" scan.psd missing.jpg camera.jpg 2> errors) || status=$?
check "status with a missing file" 1 "$status"
check "message for the missing file" "pictavo-exif: missing.jpg: cannot open the file" "$(cat errors)"
check "block headers" "$(printf '==> scan.psd <==\n\n==> camera.jpg <==')" \
    "$(grep -E '^(==>|$)' <<< "$out")"
check "status when all files are read" 0 "$("$tool" scan.psd camera.jpg > /dev/null; echo $?)"
check "status without files" 2 "$("$tool" 2> /dev/null; echo $?)"

exit $failed
