// The image list's EXIF column: does the file carry TIFF/EXIF entries?

#include "metadata/checkEXIF.h"
#include "platform/LocalPath.h"
#include "support/TinyTiff.h"

#include <QtTest>

class CheckExifTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes the bytes into the temporary folder and returns the path even when the open fails, so
    // each data row has its path before the check runs.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private slots:
    // Only the two rows holding the TIFF bytes expect "yes", whatever characters their names hold;
    // a bare JPEG, text, a missing file and no file all expect "no".
    void answersYesOnlyForFilesWithEntries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::newRow("TIFF with an entry") << write("tiny.tif", kTinyTiff) << "yes";
        QTest::newRow("non-ASCII name") << write("été à l'île.tif", kTinyTiff) << "yes";
        QTest::newRow("text file") << write("notes.txt", "just text") << "no";
        QTest::newRow("JPEG without metadata") << write("bare.jpg", QByteArray("\xff\xd8\xff\xd9", 4)) << "no";
        QTest::newRow("missing file") << dir_.filePath("gone.jpg") << "no";
        QTest::newRow("no file") << QString() << "no";
    }

    void answersYesOnlyForFilesWithEntries()
    {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        // An empty path becomes an empty optional, so checkEXIF is also asked about no file at
        // all.
        const std::optional<std::filesystem::path> file =
            path.isEmpty() ? std::nullopt : std::optional(localPath(path));
        QCOMPARE(QString::fromStdString(checkEXIF(file)), answer);
    }
};

QTEST_GUILESS_MAIN(CheckExifTest)
#include "tst_checkexif.moc"
