#!/usr/bin/env bash
# Builds the Debian packages and tries them on a clean Debian 12: installs
# pictavo with apt into a minimal root made by debootstrap, starts both
# programs there, checks its copyright file and the file managers' items, adds
# pictavo-nautilus and loads its extension, then removes pictavo (which takes
# pictavo-nautilus with it) and checks that nothing of either is left.
#
#   packaging/test-deb.sh [BUILD_DIR]      (as root; BUILD_DIR defaults to build)
#
# Exit status: 0 when every check passed, 1 when one failed, 77 when no
# Debian mirror could be reached to make the root (skipped, with the reason).
#
# Needs debootstrap and network access to deb.debian.org. The clean root is
# made once and kept in BUILD_DIR/deb-test/base (about 200 MB); each run
# copies it, so later runs download only the package's dependencies.
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "test-deb.sh: run as root (debootstrap and chroot)" >&2; exit 2; }
start=$SECONDS
work=$build/deb-test
base=$work/base
root=$work/root

cmake --build "$build" > /dev/null
(cd "$build" && rm -f pictavo_*.deb pictavo-nautilus_*.deb && cpack -G DEB > /dev/null)
deb=$(ls "$build"/pictavo_*.deb)
nautilus_deb=$(ls "$build"/pictavo-nautilus_*.deb)
echo "built $(basename "$deb") and $(basename "$nautilus_deb") in $((SECONDS - start)) s"

if [ ! -x "$base/usr/bin/apt-get" ]; then
    rm -rf "$base"
    mkdir -p "$work"
    # Without a reachable Debian mirror there is no clean root to try the
    # package in: that is said, and the run is skipped (status 77).
    debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian > "$work/debootstrap.log" ||
        { tail -n 20 "$work/debootstrap.log"; rm -rf "$base"; echo "SKIP: debootstrap could not make a Debian 12 root"; exit 77; }
    echo "made a clean Debian 12 root in $((SECONDS - start)) s"
fi

cleanup() {
    if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
    rm -rf "$root"
}
trap cleanup EXIT
cleanup
cp -a "$base" "$root"
# Some maintainer scripts of the dependencies look into /proc; where this
# machine allows no mount (an unprivileged container), they manage without.
mount -t proc proc "$root/proc" 2>/dev/null || echo "no /proc in the root: mount not allowed here"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service starts inside the root.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
cp "$deb" "$nautilus_deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# Everything in the root but apt's and dpkg's own records and the package file.
files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/lib/dpkg -o -path ./var/lib/apt \
        -o -path ./var/cache -o -path ./var/log \) -prune -o -print | sort)
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

in_root apt-get update -qq || { echo "SKIP: the Debian mirror cannot be reached from the root"; exit 77; }
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
    > "$work/apt-install.log" 2>&1 || { tail -n 30 "$work/apt-install.log"; exit 1; }
echo "installed with its dependencies in $((SECONDS - start)) s"

# The programs run: every library resolves, the metadata tool reads a file,
# pictavo prints its version (without a display), and pictavo-resize writes
# a picture with no display and no Qt platform plugin.
for program in pictavo pictavo-exif pictavo-resize; do
    if in_root ldd "/usr/bin/$program" | grep 'not found'; then fail "$program: libraries not found"; fi
done
printf 'II*\0\010\0\0\0\001\0\017\001\002\0\010\0\0\0\032\0\0\0\0\0\0\0Example\0' > "$root/tmp/maker.tif"
out=$(in_root pictavo-exif /tmp/maker.tif) || fail "pictavo-exif exits with $?"
[ "$out" = "$(printf 'Maker\tExample')" ] || fail "pictavo-exif printed: $out"
version=$(in_root timeout 20 pictavo --version 2>&1) || fail "pictavo --version exits with $?"
echo "pictavo --version: $version"
[ "$version" = "Pictavo $(dpkg-deb -f "$deb" Version)" ] || fail "pictavo --version does not print the package's version"
icon=/usr/share/icons/hicolor/48x48/apps/org.example.pictavo.png
written=$(in_root env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=none pictavo-resize -o /tmp/resized -W 24 "$icon") ||
    fail "pictavo-resize exits with $?"
[ "$written" = /tmp/resized/org.example.pictavo.jpg ] && [ -s "$root/tmp/resized/org.example.pictavo.jpg" ] ||
    fail "pictavo-resize printed: $written"
[ -f "$root/usr/share/man/man1/pictavo-resize.1.gz" ] || fail "pictavo-resize has no manual page"

# The licence is where Debian keeps it, readable by all, and the full text it
# points to is the system's own.
copyright=/usr/share/doc/pictavo/copyright
cmp -s "$root$copyright" "$here/copyright" || fail "$copyright is missing or differs from packaging/copyright"
in_root dpkg-query -L pictavo | grep -qx "$copyright" || fail "$copyright is not the package's"
[ "$(stat -c '%a %U' "$root$copyright" 2>&1)" = "644 root" ] || fail "$copyright is not root's, mode 644"
[ -f "$root/usr/share/common-licenses/GPL-3" ] || fail "the root has no /usr/share/common-licenses/GPL-3"

# Started from a shell, it opens its windows and quits on SIGTERM, saving its
# preferences on the way out.
mkdir -p -m 0700 "$root/tmp/home/runtime"
in_root env HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home/runtime QT_QPA_PLATFORM=offscreen \
    timeout --preserve-status -s TERM 5 pictavo || fail "pictavo exits with $? on SIGTERM"
[ -s "$root/tmp/home/.config/pictavo/Pictavo3.prefs" ] || fail "pictavo saved no preferences"

# The file managers' items are in the folders each file manager reads, and
# pictavo brought in no Python: only pictavo-nautilus needs it.
for item in kio/servicemenus/pictavo-open.desktop kio/servicemenus/pictavo-resize.desktop \
    nemo/actions/pictavo-open.nemo_action file-manager/actions/pictavo-open.desktop \
    file-manager/actions/pictavo-resize.desktop; do
    in_root dpkg-query -L pictavo | grep -qx "/usr/share/$item" || fail "/usr/share/$item is not pictavo's"
done
for preset in web-1600 mail-1024 thumbnail-300; do
    for item in nemo/actions/pictavo-resize-$preset.nemo_action file-manager/actions/pictavo-resize-$preset.desktop; do
        [ -f "$root/usr/share/$item" ] || fail "/usr/share/$item is not installed"
    done
done
[ "$(stat -c %a "$root/usr/share/kio/servicemenus/pictavo-resize.desktop" 2>&1)" = 755 ] ||
    fail "the service menus are not executable"
if in_root dpkg-query -W -f='${db:Status-Status}' python3 2>/dev/null | grep -qx installed; then
    fail "installing pictavo installed python3"
fi
dpkg-deb -f "$deb" Depends | grep -q python && fail "pictavo depends on Python: $(dpkg-deb -f "$deb" Depends)"

# pictavo-nautilus brings python3-nautilus, and its extension loads there and
# offers its items for a picture.
[ "$(dpkg-deb -f "$nautilus_deb" Depends)" = "pictavo (= $(dpkg-deb -f "$deb" Version)), python3-nautilus" ] ||
    fail "pictavo-nautilus depends on: $(dpkg-deb -f "$nautilus_deb" Depends)"
DEBIAN_FRONTEND=noninteractive in_root apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$nautilus_deb")" > "$work/apt-install-nautilus.log" 2>&1 ||
    { tail -n 30 "$work/apt-install-nautilus.log"; exit 1; }
extension=/usr/share/nautilus-python/extensions/pictavo.py
in_root dpkg-query -L pictavo-nautilus | grep -qx "$extension" || fail "$extension is not pictavo-nautilus's"
# -B: a root's Python would leave compiled files beside the extension.
labels=$(in_root python3 -B -c '
import runpy, gi
gi.require_version("Nautilus", "4.0")
from gi.repository import Gio
extension = runpy.run_path("'"$extension"'", run_name="pictavo")
class Picture:
    def get_location(self): return Gio.File.new_for_path("/tmp/maker.tif")
    def get_mime_type(self): return "image/tiff"
    def is_directory(self): return False
items = extension["PictavoMenu"]().get_file_items([Picture()])
print(" | ".join([i.props.label for i in items] + [p.props.label for p in items[1].props.menu.get_items()]))
' 2>&1) || fail "the Nautilus extension does not load: $labels"
[ "$labels" = "Open in Pictavo | Resize with Pictavo | web-1600 | mail-1024 | thumbnail-300" ] ||
    fail "the Nautilus extension offers: $labels"

installed=$(files)
owned=$(for package in pictavo pictavo-nautilus; do in_root dpkg-query -L $package; done | sed 's|^/|./|' | sort -u)
in_root apt-get remove -y -qq pictavo > "$work/apt-remove.log" 2>&1 || { cat "$work/apt-remove.log"; exit 1; }
removed=$(files)
# The removal took only the packages' own files, added none, and left none of
# them (a folder stays only when it holds something else or a package still
# installed has it too, as python3-nautilus has Nautilus's extension folder).
[ -z "$(comm -23 <(comm -23 <(echo "$installed") <(echo "$removed")) <(echo "$owned"))" ] ||
    fail "removal took files that are not the packages'"
[ -z "$(comm -13 <(echo "$installed") <(echo "$removed"))" ] || fail "removal left new files"
while read -r path; do
    [ -d "$root/$path" ] && { [ -n "$(ls -A "$root/$path")" ] || in_root dpkg-query -S "${path#.}" > /dev/null 2>&1; } ||
        fail "left after removal: $path"
done < <(comm -12 <(echo "$owned") <(echo "$removed"))
left=$(echo "$removed" | grep -i -e pictavo || true)
[ -z "$left" ] || fail "left after removal: $left"
for package in pictavo pictavo-nautilus; do
    status=$(in_root dpkg-query -W -f='${db:Status-Status}' $package 2>/dev/null || true)
    [ "$status" = installed ] && fail "$package is still installed"
    [ "$status" = config-files ] && fail "configuration files of $package are left"
done

echo "test-deb.sh: $((SECONDS - start)) s in all"
[ "$failures" -eq 0 ] && echo "test-deb.sh: all checks passed"
exit $((failures > 0))
