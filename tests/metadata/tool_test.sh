#!/usr/bin/env bash
# pictavo-exif on files written by a real metadata writer (exiftool): a
# little-endian camera JPEG with IPTC marked as UTF-8 and XMP, and a
# Photoshop file; then the tool's handling of several and unreadable files.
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
