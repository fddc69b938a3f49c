# The Debian packages: `cpack -G DEB` in the build folder. The dependencies of
# pictavo are computed from the programs by dpkg-shlibdeps, so they follow
# whatever the programs link. pictavo-nautilus holds the Nautilus extension
# alone, so that pictavo itself brings in no Python.
set(CPACK_PACKAGE_NAME pictavo)
set(CPACK_PACKAGE_VENDOR "Pictavo developers")
set(CPACK_PACKAGE_CONTACT "Pictavo developers <pictavo@example.org>")
# Each description starts with its package's summary: a summary of CPack's
# own would head both packages' descriptions.
set(CPACK_DEBIAN_PICTAVO_DESCRIPTION
"batch image resizer
Pictavo collects photos in a list, sets the size, JPEG quality, brightness,
rotation and output names once, shows the selected photo exactly as it will
be written, and resizes the whole list into one folder as JPEG, PNG, WebP or
AVIF files.
.
It reads JPEG, PNG, GIF, TIFF, WebP, HEIF/AVIF, JPEG 2000, PDF, BMP, PSD and
other kinds, and lists the EXIF and TIFF entries of a photo. The package also
holds pictavo-exif, which prints those entries on the command line, and
pictavo-resize, which writes the same files as the window's batch run from
scripts, on one machine or spread over many.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://pictavo.example.org)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL pictavo nautilus)
set(CPACK_DEBIAN_PICTAVO_PACKAGE_NAME pictavo)
set(CPACK_DEBIAN_NAUTILUS_PACKAGE_NAME pictavo-nautilus)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and buttons speak French and Spanish with the first; the
# second lets Pictavo run as a Wayland client instead of through XWayland.
set(CPACK_DEBIAN_PICTAVO_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")

set(CPACK_DEBIAN_NAUTILUS_DESCRIPTION
"Pictavo's items in the Nautilus context menu
Adds Open in Pictavo, and Resize with Pictavo with an item for each built-in
preset, to the context menu of Nautilus for a selection of pictures and
folders. The items of the other file managers (Dolphin, Nemo, Caja,
PCManFM-Qt) come with pictavo itself, since they need no interpreter.")
set(CPACK_DEBIAN_NAUTILUS_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_NAUTILUS_PACKAGE_DEPENDS "pictavo (= ${PROJECT_VERSION}), python3-nautilus")
set(CPACK_DEBIAN_NAUTILUS_PACKAGE_ENHANCES nautilus)

include(CPack)
