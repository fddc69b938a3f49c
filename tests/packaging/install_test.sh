#!/usr/bin/env bash
# Installs the build into a DESTDIR under an unusual prefix and checks the
# tree: the programs run from there and find their data relative to their
# own folder, and the desktop entry, icons, metainfo and manual pages are
# where the desktop looks for them and pass the desktop's validators, and the
# licence is told alike by LICENSE, the copyright file and the metainfo.
#
#   install_test.sh BUILD_DIR PATHS_CHECK VERSION
set -uo pipefail
build=$1 paths_check=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
prefix=/opt/pictavo-test
destdir=$build/packaging-test/root
root=$destdir$prefix
id=org.example.pictavo

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$destdir"
mkdir -p "$build/packaging-test"
if ! DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" > "$build/packaging-test/install.log"; then
    cat "$build/packaging-test/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

# Every file the tree must hold, and nothing else.
expected=(
    bin/pictavo
    bin/pictavo-exif
    bin/pictavo-resize
    share/applications/$id.desktop
    share/doc/pictavo/copyright
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man1/pictavo.1.gz
    share/man/man1/pictavo-exif.1.gz
    share/man/man1/pictavo-resize.1.gz
    share/pictavo/translations/pictavo_es.qm
    share/pictavo/translations/pictavo_fr.qm
)
# The file managers' context-menu items (tests/packaging/file_manager_actions_test.py
# and nautilus_extension_test.py check what they hold).
expected+=(
    share/kio/servicemenus/pictavo-open.desktop
    share/kio/servicemenus/pictavo-resize.desktop
    share/nemo/actions/pictavo-open.nemo_action
    share/file-manager/actions/pictavo-open.desktop
    share/file-manager/actions/pictavo-resize.desktop
    share/nautilus-python/extensions/pictavo.py
)
for preset in web-1600 mail-1024 thumbnail-300; do
    expected+=("share/pictavo/presets/$preset.preset"
               "share/nemo/actions/pictavo-resize-$preset.nemo_action"
               "share/file-manager/actions/pictavo-resize-$preset.desktop")
done
sizes=(16 22 24 32 48 64 128 256 512)
for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for picture in Pictavo-128.jpg pictavo-icon.png paypal.gif snapshot.jpg white.jpg rotate.gif \
    picMacCombo.jpg picWinCombo.jpg; do
    expected+=("share/pictavo/resources/$picture")
done
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    fail "installed files differ from the expected list"
    diff <(echo "$wanted") <(echo "$actual")
fi
for program in pictavo pictavo-exif pictavo-resize; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done

# No path of this machine's build is kept in what is installed.
if grep -rlF -e "$build" -e "$(cd "$here/../.." && pwd)" "$root"; then
    fail "an installed file names the build or source folder (above)"
fi

# The installed metadata tool reads a file: a TIFF whose only entry is the maker.
printf 'II*\0\010\0\0\0\001\0\017\001\002\0\010\0\0\0\032\0\0\0\0\0\0\0Example\0' \
    > "$build/packaging-test/maker.tif"
out=$("$root/bin/pictavo-exif" "$build/packaging-test/maker.tif")
[ "$out" = "$(printf 'Maker\tExample')" ] || fail "installed pictavo-exif printed: $out"

out=$("$root/bin/pictavo" --version)
[ "$out" = "Pictavo $version" ] || fail "installed pictavo --version printed: $out"
out=$("$root/bin/pictavo-resize" --version)
[ "$out" = "pictavo-resize $version" ] || fail "installed pictavo-resize --version printed: $out"

# The built-in presets, which the file managers' items name, are found
# beside the installed program, whatever $XDG_DATA_DIRS holds.
out=$(XDG_DATA_DIRS=/nonexistent XDG_CONFIG_HOME=/nonexistent "$root/bin/pictavo-resize" --list-presets | cut -d' ' -f1)
[ "$out" = "$(printf 'mail-1024\nthumbnail-300\nweb-1600')" ] || fail "installed pictavo-resize --list-presets printed: $out"

# Beside the installed programs, the data is found in ../share/pictavo.
cp "$paths_check" "$root/bin/"
folders=$("$root/bin/$(basename "$paths_check")")
[ "$folders" = "$root/share/pictavo/resources
$root/share/pictavo/translations" ] || fail "installed program looks for its data in: $folders"
rm "$root/bin/$(basename "$paths_check")"

# Icons: PNG files of their folder's size (width and height from the header).
for size in "${sizes[@]}"; do
    file=$root/share/icons/hicolor/${size}x$size/apps/$id.png
    header=$(od -An -tx1 -N24 "$file" | tr -d ' \n')
    printf -v want '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size"
    [ "$header" = "$want" ] || fail "$file is not a ${size}x$size PNG"
done
grep -q '<svg ' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# The desktop entry and the metainfo.
desktop=$root/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in 'Exec=pictavo %F' "Icon=$id" 'Categories=Graphics;Photography;2DGraphics;RasterGraphics;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks: $line"
done
for key in Name GenericName Comment; do
    for lang in fr es; do
        grep -q "^$key\[$lang\]=" "$desktop" || fail "the desktop entry lacks $key[$lang]"
    done
done
mimes=$(sed -n 's/^MimeType=//p' "$desktop")
for mime in image/jpeg image/png image/gif image/tiff image/webp image/heif image/avif image/jp2 \
    image/bmp image/vnd.adobe.photoshop image/svg+xml image/x-portable-anymap; do
    [[ ";$mimes" == *";$mime;"* ]] || fail "the desktop entry does not list $mime"
done
# Only pictures: a resizer must never become the opener of folders or documents.
for mime in ${mimes//;/ }; do
    [[ "$mime" == image/* ]] || fail "the desktop entry lists $mime, which is not a picture type"
done
metainfo=$root/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
# The screenshot that the metainfo points to is the one kept in the repository.
shot=$(sed -n 's|.*<image type="source"[^>]*>https://pictavo.example.org/\(.*\)</image>.*|\1|p' "$metainfo")
if [ -n "$shot" ] && [ -f "$here/../../packaging/$shot" ]; then
    read -r width height < <(od -An -tu1 -j16 -N8 "$here/../../packaging/$shot" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    grep -qF "<image type=\"source\" width=\"$width\" height=\"$height\">" "$metainfo" ||
        fail "the metainfo does not give the screenshot's size ${width}x$height"
else
    fail "no screenshot packaging/$shot"
fi

# The licence: Debian's copyright file gives every file GPL-3+, which is the
# metainfo's GPL-3.0-or-later, and points to the text that LICENSE holds.
copyright=$root/share/doc/pictavo/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable format"
files_license=$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$copyright")
[ "$files_license" = GPL-3+ ] || fail "the copyright file gives every file the licence: $files_license"
notice=$(awk -v RS= 'index($0, "License: GPL-3+\n") == 1' "$copyright")
grep -qF 'License version 3 can be found in "/usr/share/common-licenses/GPL-3".' <<< "$notice" ||
    fail "the copyright file has no GPL-3+ paragraph pointing to /usr/share/common-licenses/GPL-3"
grep -qxF '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo's project licence is not GPL-3.0-or-later"
cmp -s "$here/../../LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of the GPL version 3"

# Manual pages: gzip files whose title line carries this version.
for page in pictavo pictavo-exif pictavo-resize; do
    title=$(gzip -dc "$root/share/man/man1/$page.1.gz" | head -n 1)
    want=".TH ${page^^} 1 \"\" \"Pictavo $version\" \"User Commands\""
    [ "$title" = "$want" ] || fail "$page.1.gz starts: $title"
done

rm -rf "$destdir"
[ "$failures" -eq 0 ] && echo "installed tree under $prefix: all checks passed"
exit $((failures > 0))
