#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A file type the program offers to accept. Whether a file really is an image
// is decided by decoding it, not by its type.
struct FileType {
    QString name;        // MIME-like identifier
    QString extensions;  // ".jpg;.jpeg", empty for the special entries
    QString macType;     // four characters
    QString macCreator;  // four characters; "????" for none in particular
};

namespace imageTypes {
// Builds the twenty entries; start-up calls it before anything else.
void _Initialize();
const QList<FileType> &entries();

const FileType &pPdf();
const FileType &pJpeg();
const FileType &pPng();
const FileType &pImageGif();
const FileType &pImageJpeg2000();
const FileType &pImagePict();
const FileType &pImageTiff();
const FileType &pImageXBmp();
const FileType &pImageXMacpict();
const FileType &pImageXPict();
const FileType &pImageXPng();
const FileType &pImageXQuicktime();
const FileType &pImageXRgb();
const FileType &pImageXSgi();
const FileType &pImageXTarga();
const FileType &pImageXTiff();
const FileType &pImageXPbm();
const FileType &pImagePsd();
const FileType &pSpecialFolder();
const FileType &pAny();

QString All();

// The open-file chooser's filters, in the user's language: every file first, then
// the entries' extensions.
QStringList openFileFilters();
} // namespace imageTypes
