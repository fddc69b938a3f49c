// The supported file types, the open dialog's filters built from them, and
// the list window taking drops of any local file or folder.

#include "app/App.h"
#include "imagelist/ImageTypes.h"
#include "imagelist/ListWin.h"
#include "platform/ImplicitWindow.h"
#include "platform/LocalPath.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "support/TemporaryHome.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
// One expected row of the type table: the test's name for the entry, the accessor that must return
// that very entry, and the strings the entry must carry.
struct TypeRow {
    const char *constant;
    // The accessor's result is compared by address with entries().at(index), so each accessor must
    // hand out the stored entry itself.
    const FileType &(*entry)();
    const char *name;
    const char *extensions;
    const char *macType;
    const char *macCreator;
};

// Rows are in the order entries() must list them: row i is checked against entries().at(i), and
// allNamesText expects the names joined in this same order. Extensions are separated by ';'. The
// folder and any-file rows have none, so they add no pattern to the open filter.
const TypeRow kTypes[] = {
    {"pPdf", &imageTypes::pPdf, "application/pdf", ".pdf", "PDF ", "prvw"},
    {"pJpeg", &imageTypes::pJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
    {"pPng", &imageTypes::pPng, "image/png", ".png", "PNGf", "ogle"},
    {"pImageGif", &imageTypes::pImageGif, "image/gif", ".gif", "GIFf", "prvw"},
    {"pImageJpeg2000", &imageTypes::pImageJpeg2000, "image/jpeg2000", ".jp2", "jp2 ", "ogle"},
    {"pImagePict", &imageTypes::pImagePict, "image/pict", ".pict;.pic;.pct", "PICT", "ttxt"},
    {"pImageTiff", &imageTypes::pImageTiff, "image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
    {"pImageXBmp", &imageTypes::pImageXBmp, "image/x-bmp", ".bmp;.dib", "BMPf", "ogle"},
    {"pImageXMacpict", &imageTypes::pImageXMacpict, "image/x-macpict", ".pict", "PICT", "text"},
    {"pImageXPict", &imageTypes::pImageXPict, "image/x-pict", ".mac;.pict;.pic;.pct", "PICT", "????"},
    {"pImageXPng", &imageTypes::pImageXPng, "image/x-png", ".png", "PNGf", "ogle"},
    {"pImageXQuicktime", &imageTypes::pImageXQuicktime, "image/x-quicktime", ".qtif;.qti", "qtif", "ogle"},
    {"pImageXRgb", &imageTypes::pImageXRgb, "image/x-rgb", ".rgb;.rgba", ".SGI", "prvw"},
    {"pImageXSgi", &imageTypes::pImageXSgi, "image/x-sgi", ".sgi;.rgb", ".SGI", "ogle"},
    {"pImageXTarga", &imageTypes::pImageXTarga, "image/x-targa", ".targa;.tga", "TPIC", "ogle"},
    {"pImageXTiff", &imageTypes::pImageXTiff, "image/x-tiff", ".tif;.tiff", "TIFF", "ogle"},
    {"pImageXPbm", &imageTypes::pImageXPbm, "image/x-pbm", ".pbm", "PPGM", "GKON"},
    {"pImagePsd", &imageTypes::pImagePsd, "image/psd", ".psd", "8BPS", "8BIM"},
    {"pSpecialFolder", &imageTypes::pSpecialFolder, "special/folder", "", "fold", "MACS"},
    {"pAny", &imageTypes::pAny, "special/any", "", "????", "????"},
};

// The patterns between the parentheses of a name filter such as "Images (*.jpg *.png)".
QStringList filterPatterns(const QString &filter)
{
    // lastIndexOf finds the final '(' even when the label itself contains parentheses. For "Images
    // (*.jpg *.png)" open is 7.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !filter.endsWith(QLatin1Char(')')))
        return {};
    // The length size - open - 2 drops both parentheses. For "Images (*.jpg *.png)", size 20 and
    // open 7 take 11 characters from index 8, "*.jpg *.png", which splits into two patterns.
    return filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

// All slots run in one process and share the files under root_, home_, and the App that startApp
// creates lazily for the drop tests.
class ImageTypesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fills the type table before any slot reads entries().
        // initializingTwiceKeepsTwentyEntries makes a second call on top of this one.
        imageTypes::_Initialize();
        QVERIFY(root_.isValid());
        // mkpath also creates "drops", so the two files below have their parent folder.
        QVERIFY(QDir(root_.path()).mkpath(QStringLiteral("drops/holiday")));
        for (const char *name : {"drops/photo.jpg", "drops/notes.txt"}) {
            QFile file(root_.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Any nonempty bytes will do; nothing in these tests reads the files as images.
            QVERIFY(file.write("not decoded here") > 0);
        }
    }

    void cleanupTestCase()
    {
        // Only listWindowTakesDrops starts the App, so when no drop row ran there is nothing to
        // quit.
        if (!app_)
            return;
        app_->quit();
        // The App is destroyed before the check, which expects no implicit window to remain open
        // once it is gone.
        app_.reset();
        QVERIFY(openImplicitWindows().isEmpty());
    }

    void entries_data()
    {
        QTest::addColumn<int>("index");
        // One row per table entry, named by its constant and carrying only the index into kTypes.
        for (int i = 0; i < int(std::size(kTypes)); ++i)
            QTest::addRow("%s", kTypes[i].constant) << i;
    }

    void entries()
    {
        QFETCH(int, index);
        const TypeRow &row = kTypes[index];
        // The table must have exactly 20 entries, the size of kTypes, so at(index) is in range for
        // every row.
        QCOMPARE(imageTypes::entries().size(), 20);
        const FileType &entry = imageTypes::entries().at(index);
        // The check compares addresses, not just fields: the named accessor and the list must
        // share one object.
        QCOMPARE(&row.entry(), &entry);
        QCOMPARE(entry.name, QLatin1String(row.name));
        QCOMPARE(entry.extensions, QLatin1String(row.extensions));
        QCOMPARE(entry.macType, QLatin1String(row.macType));
        QCOMPARE(entry.macCreator, QLatin1String(row.macCreator));
        // Both codes are four characters with spaces counted; for example, "PDF " has length 4.
        QCOMPARE(entry.macType.size(), 4);
        QCOMPARE(entry.macCreator.size(), 4);
    }

    void initializingTwiceKeepsTwentyEntries()
    {
        // This is a second call after the one in initTestCase. The count staying at 20 shows that
        // initializing again appends no duplicates, and pAny still carries the last row's name.
        imageTypes::_Initialize();
        QCOMPARE(imageTypes::entries().size(), 20);
        QCOMPARE(imageTypes::pAny().name, QStringLiteral("special/any"));
    }

    void allNamesText()
    {
        // Every name is followed by ';', the last one too, in table order.
        QCOMPARE(imageTypes::All(),
                 QStringLiteral("application/pdf;image/jpeg;image/png;image/gif;image/jpeg2000;image/pict;"
                                "image/tiff;image/x-bmp;image/x-macpict;image/x-pict;image/x-png;"
                                "image/x-quicktime;image/x-rgb;image/x-sgi;image/x-targa;image/x-tiff;"
                                "image/x-pbm;image/psd;special/folder;special/any;"));
    }

    void openFileFilters_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("anyFile");
        QTest::addColumn<QString>("images");
        // English installs no translation, because the empty language skips installTranslation.
        // Only the start of the image filter is compared, since its pattern list follows.
        QTest::newRow("en") << "" << "All files (*)" << "Images (";
        QTest::newRow("fr") << "fr" << "Tous les fichiers (*)" << "Images (";
        QTest::newRow("es") << "es" << "Todos los archivos (*)" << "Imágenes (";
    }

    // Any file is choosable as the chooser opens; the image kinds come second.
    void openFileFilters()
    {
        QFETCH(QString, language);
        QFETCH(QString, anyFile);
        QFETCH(QString, images);
        // The translation is loaded from the translations folder next to the test executable, and
        // the filters are read while it is installed.
        if (!language.isEmpty())
            QVERIFY(installTranslation(QLocale(language),
                                       QCoreApplication::applicationDirPath() + QLatin1String("/translations")));
        const QStringList filters = imageTypes::openFileFilters();
        // Every translator is removed and deleted right after the read, so the next row and later
        // slots start from the untranslated texts.
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // Exactly two filters, with "All files" first, as the comment above the slot requires.
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters.at(0), anyFile);
        QVERIFY2(filters.at(1).startsWith(images), qPrintable(filters.at(1)));

        const QStringList patterns = filterPatterns(filters.at(1));
        QStringList expected;
        // The expected patterns are each extension as written and upper-cased, with duplicates
        // dropped. ".png" from both png rows, or ".pict" from three rows, counts once, and ".jpg"
        // gives both "*.jpg" and "*.JPG".
        for (const TypeRow &row : kTypes) {
            for (const QString &extension : QString::fromLatin1(row.extensions).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                for (const QString &pattern : {QLatin1Char('*') + extension, QLatin1Char('*') + extension.toUpper()}) {
                    if (!expected.contains(pattern))
                        expected.append(pattern);
                }
            }
        }
        // Each expected pattern must appear exactly once in the filter.
        for (const QString &pattern : expected)
            QVERIFY2(patterns.count(pattern) == 1, qPrintable(pattern + QLatin1String(" in ") + filters.at(1)));
        // Together with the exactly-once check, equal sizes mean the filter holds no pattern
        // beyond the expected ones.
        QCOMPARE(patterns.size(), expected.size());
        // Fixed samples that do not depend on kTypes, so an edit to the table cannot silently drop
        // them.
        for (const char *sample : {"*.jpg", "*.JPG", "*.jpeg", "*.psd", "*.tif", "*.TIFF", "*.rgb", "*.pict"})
            QVERIFY2(patterns.contains(QLatin1String(sample)), sample);
    }

    // List window drops

    void listWindowTakesDrops_data()
    {
        // Each row gives the URLs and text to put on a QMimeData, and paths lists what
        // droppedPaths must return, in order.
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");

        const QString photo = root_.filePath(QStringLiteral("drops/photo.jpg"));
        const QString notes = root_.filePath(QStringLiteral("drops/notes.txt"));
        const QString folder = root_.filePath(QStringLiteral("drops/holiday"));
        // A non-local URL, which must yield no path.
        const QUrl web(QStringLiteral("https://www.example.org/photo.jpg"));

        QTest::newRow("one image file") << QList<QUrl>{QUrl::fromLocalFile(photo)} << QString() << QStringList{photo};
        // Whether it is an image is decided when it is added.
        QTest::newRow("file of any kind") << QList<QUrl>{QUrl::fromLocalFile(notes)} << QString()
                                          << QStringList{notes};
        QTest::newRow("folder") << QList<QUrl>{QUrl::fromLocalFile(folder)} << QString() << QStringList{folder};
        QTest::newRow("file and folder") << QList<QUrl>{QUrl::fromLocalFile(photo), QUrl::fromLocalFile(folder)}
                                         << QString() << QStringList{photo, folder};
        // The web URL is skipped and the local one after it is kept.
        QTest::newRow("web and local") << QList<QUrl>{web, QUrl::fromLocalFile(photo)} << QString()
                                       << QStringList{photo};
        QTest::newRow("web address only") << QList<QUrl>{web} << QString() << QStringList();
        // Plain text that looks like a path is not taken; only URLs give paths.
        QTest::newRow("text only") << QList<QUrl>() << QStringLiteral("/tmp/photo.jpg") << QStringList();
        // A name whose bytes are not UTF-8 keeps its bytes; shown, it would be "caf\uFFFD.jpg".
        QTest::newRow("name not UTF-8") << QList<QUrl>{QUrl::fromEncoded("file:///tmp/caf%E9.jpg")} << QString()
                                        << QStringList{QString::fromLatin1("/tmp/caf\xE9.jpg")};
    }

    void listWindowTakesDrops()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        // Only the formats a row gives are set, so an empty column adds no URL or text format at
        // all.
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        // The expected paths are spelled in Latin-1, one character per byte.
        QStringList dropped;
        // pathBytes gives the raw bytes of each path, and Latin-1 turns each byte into one
        // character for comparison with the expected list.
        for (const std::filesystem::path &path : droppedPaths(data))
            dropped.append(QString::fromLatin1(pathBytes(path)));
        QCOMPARE(dropped, paths);

        // The App starts on the first row and is reused by the rows after it.
        startApp();
        ListWin *list = listWin();
        QVERIFY(list->isVisible());
        QVERIFY(list->acceptDrops());
        // Through the window, as the desktop delivers it: the list control
        // under the pointer must leave the drop to the window.
        const QPoint overList = list->imageList->mapTo(list, list->imageList->rect().center());
        // The point is in window coordinates, at the centre of the image list.
        QDragEnterEvent enter(overList, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent to the window handle rather than the widget, so Qt delivers it to the widget under
        // the point as a real drag would.
        QCoreApplication::sendEvent(list->windowHandle(), &enter);
        // The event must be accepted exactly when droppedPaths found a path, so the web-only and
        // text-only rows must be refused.
        QCOMPARE(enter.isAccepted(), !paths.isEmpty());
        if (enter.isAccepted())
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
    }

private:
    // The list window needs the application object, and its open handler
    // the settings, which the application loads once the event loop runs.
    void startApp()
    {
        // Already started by an earlier row.
        if (app_)
            return;
        // The scripted desktop is rooted in the temporary folder and installed before the App is
        // created.
        installScriptedDesktop(root_.filePath(QStringLiteral("desktop")));
        app_ = std::make_unique<App>();
        app_->start();
        // One pass of the event loop lets the App load its settings before the list window is
        // used.
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so app_ goes before root_ and home_.
    TemporaryHome home_;
    QTemporaryDir root_;
    std::unique_ptr<App> app_;
};

QTEST_MAIN(ImageTypesTest)
#include "tst_imagetypes.moc"
