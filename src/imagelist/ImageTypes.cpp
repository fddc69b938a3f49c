/*
 * Keeps a process-wide table of file types, each with a name, extensions and two four-character
 * codes. _Initialize fills it, and the accessors then return entries by fixed position, so the
 * order of the add calls is what each accessor returns. All gives the type names as one text, and
 * openFileFilters builds the file chooser's filter lines from the extensions. _Initialize must run
 * before any accessor, because at() on the empty table has no entry to return.
 */
#include "imagelist/ImageTypes.h"

#include "strings/Localization.h"

namespace {
QList<FileType> &table()
{
    static QList<FileType> types;
    return types;
}
} // namespace

void imageTypes::_Initialize()
{
    const auto add = [](const char *name, const char *extensions, const char *macType, const char *macCreator) {
        table().append({QLatin1String(name), QLatin1String(extensions), QLatin1String(macType), QLatin1String(macCreator)});
    };
    // Clearing first lets a second call rebuild the table instead of appending twenty more
    // entries.
    table().clear();
    add("application/pdf", ".pdf", "PDF ", "prvw");
    add("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
    add("image/png", ".png", "PNGf", "ogle");
    add("image/gif", ".gif", "GIFf", "prvw");
    add("image/jpeg2000", ".jp2", "jp2 ", "ogle");
    add("image/pict", ".pict;.pic;.pct", "PICT", "ttxt");
    add("image/tiff", ".jfx;.tif;.tiff", "TIFF", "????");
    add("image/x-bmp", ".bmp;.dib", "BMPf", "ogle");
    // Some extensions appear under several types, as .pict here and .png under two names.
    // openFileFilters lists each one only once.
    add("image/x-macpict", ".pict", "PICT", "text");
    add("image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????");
    add("image/x-png", ".png", "PNGf", "ogle");
    add("image/x-quicktime", ".qtif;.qti", "qtif", "ogle");
    add("image/x-rgb", ".rgb;.rgba", ".SGI", "prvw");
    add("image/x-sgi", ".sgi;.rgb", ".SGI", "ogle");
    add("image/x-targa", ".targa;.tga", "TPIC", "ogle");
    add("image/x-tiff", ".tif;.tiff", "TIFF", "ogle");
    add("image/x-pbm", ".pbm", "PPGM", "GKON");
    add("image/psd", ".psd", "8BPS", "8BIM");
    // The two special types have no extensions, so they add no patterns to the filters.
    add("special/folder", "", "fold", "MACS");
    add("special/any", "", "????", "????");
}

const QList<FileType> &imageTypes::entries() { return table(); }

// Each index matches an add call's position in _Initialize, counting from 0.
const FileType &imageTypes::pPdf() { return table().at(0); }
const FileType &imageTypes::pJpeg() { return table().at(1); }
const FileType &imageTypes::pPng() { return table().at(2); }
const FileType &imageTypes::pImageGif() { return table().at(3); }
const FileType &imageTypes::pImageJpeg2000() { return table().at(4); }
const FileType &imageTypes::pImagePict() { return table().at(5); }
const FileType &imageTypes::pImageTiff() { return table().at(6); }
const FileType &imageTypes::pImageXBmp() { return table().at(7); }
const FileType &imageTypes::pImageXMacpict() { return table().at(8); }
const FileType &imageTypes::pImageXPict() { return table().at(9); }
const FileType &imageTypes::pImageXPng() { return table().at(10); }
const FileType &imageTypes::pImageXQuicktime() { return table().at(11); }
const FileType &imageTypes::pImageXRgb() { return table().at(12); }
const FileType &imageTypes::pImageXSgi() { return table().at(13); }
const FileType &imageTypes::pImageXTarga() { return table().at(14); }
const FileType &imageTypes::pImageXTiff() { return table().at(15); }
const FileType &imageTypes::pImageXPbm() { return table().at(16); }
const FileType &imageTypes::pImagePsd() { return table().at(17); }
const FileType &imageTypes::pSpecialFolder() { return table().at(18); }
const FileType &imageTypes::pAny() { return table().at(19); }

QString imageTypes::All()
{
    // The names follow the table's order and end with a trailing ';'.
    return QStringLiteral("application/pdf;image/jpeg;image/png;image/gif;image/jpeg2000;image/pict;image/tiff;"
                          "image/x-bmp;image/x-macpict;image/x-pict;image/x-png;image/x-quicktime;image/x-rgb;"
                          "image/x-sgi;image/x-targa;image/x-tiff;image/x-pbm;image/psd;special/folder;special/any;");
}

QStringList imageTypes::openFileFilters()
{
    // Each extension once, in table order, matched in either letter case.
    QStringList patterns;
    for (const FileType &type : table()) {
        for (const QString &extension : type.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Each extension gives both letter cases, so ".jpg" adds "*.jpg" and "*.JPG". A later
            // ".png" from the second png type is skipped as already present.
            for (const QString &pattern : {QLatin1Char('*') + extension, QLatin1Char('*') + extension.toUpper()}) {
                if (!patterns.contains(pattern))
                    patterns.append(pattern);
            }
        }
    }
    // Any file comes first, so that the chooser opens on it: "special/any" is one
    // of the types, and a file is judged by decoding it, not by its name.
    return {Localization2::openAnyFile() + QLatin1String(" (*)"),
            Localization2::openImages() + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}
