#!/usr/bin/env bash
# Lower layers never include upper ones. Each engine folder of src/ may
# include only its own headers and those of the folders listed for it, and
# no header of Qt's GUI or widget modules; pictavo-resize, the batch run
# without a window, links neither of those libraries.
#   check_layers.sh SRC-FOLDER PICTAVO-RESIZE QT-INCLUDE-FOLDER
set -euo pipefail
src=$1 program=$2 qt=$3
declare -A allowed=(
    [files]=""
    [metadata]=""
    [imaging]="files"
    [batch]="imaging files metadata"
    [settings]="batch imaging files"
)
status=0
for layer in "${!allowed[@]}"; do
    [ -d "$src/$layer" ] || continue
    while IFS= read -r line; do
        file=${line%%:*}
        header=$(sed -E 's/.*#include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<< "${line#*:}")
        folder=${header%%/*}
        if [ "$header" != "$folder" ] && [ "$folder" != "$layer" ] && [ -d "$src/$folder" ] \
            && [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
            echo "$file includes $header: $layer/ may include only ${allowed[$layer]:-its own headers}"
            status=1
        fi
        base=${header##*/}
        if [ -e "$qt/QtGui/$base" ] || [ -e "$qt/QtWidgets/$base" ] || [ "$folder" = QtGui ] || [ "$folder" = QtWidgets ]; then
            echo "$file includes $header, a header of Qt's GUI or widgets: $layer/ is no window code"
            status=1
        fi
    done < <(grep -H -E '^[[:space:]]*#[[:space:]]*include' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null || true)
done
needed=$(readelf -d "$program" | grep NEEDED || true)
if grep -q -E 'libQt6(Gui|Widgets)' <<< "$needed"; then
    echo "$program links Qt's GUI or widgets: $(grep -o -E 'libQt6(Gui|Widgets)[^]]*' <<< "$needed" | tr '\n' ' ')"
    status=1
fi
grep -q 'libQt6Core' <<< "$needed" || { echo "$program: no NEEDED entries read"; status=1; }
[ "$status" -eq 0 ] && echo "layers: every engine folder keeps to its own and lower layers"
exit "$status"
