// The JPEG test window: the picture under test, the window's size, a test on
// every move of the slider, the quality handed back, and its temporary file.

#include "app/App.h"
#include "imaging/Encoding.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "canvas/PictureImage.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {
// The file kinds by their first bytes.
QString kindOf(const QByteArray &file)
{
    // An empty array, which fileBytes returns when the file cannot be read, matches none of the
    // signatures and falls through to "unknown".
    if (file.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("JPEG");
    if (file.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("PNG");
    // WebP needs both the container tag at the start and the form tag at bytes 8 to 11, because
    // the container tag alone is shared with other RIFF formats.
    if (file.startsWith("RIFF") && file.mid(8, 4) == "WEBP")
        return QStringLiteral("WebP");
    // AVIF is matched at bytes 4 to 11 rather than at the start, because the file opens with a box
    // size; on a file shorter than that, mid returns fewer bytes and the comparison fails.
    if (file.mid(4, 8) == "ftypavif")
        return QStringLiteral("AVIF");
    return QStringLiteral("unknown");
}

// A missing or unreadable file gives an empty array rather than an error, so a test file that was
// never written shows up as "unknown" in kindOf.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A limit as the user sets it in the options window.
void setLimit(int kilobytes)
{
    // The limit is set through the options window's own widgets, so it works both before the test
    // window opens (limitsThatDoNotChooseAQuality) and while it is open
    // (theLimitTellsWhichQualityItChooses).
    optionsWin()->limitCheck->setChecked(true);
    optionsWin()->limitFld->setText(QString::number(kilobytes));
}

// Each colour channel may differ by at most 23, which absorbs lossy encoding. For example, a red
// of 240 against 255 differs by 15 and passes, while 230 differs by 25 and fails. Alpha is never
// compared here.
bool near(QRgb colour, QRgb expected)
{
    return std::abs(qRed(colour) - qRed(expected)) < 24 && std::abs(qGreen(colour) - qGreen(expected)) < 24
           && std::abs(qBlue(colour) - qBlue(expected)) < 24;
}
} // namespace

// Every slot gets a fresh temporary folder, scripted desktop and App from init, and cleanup quits
// that App, so no window, setting or test file carries over from one slot to the next.
class JpegTestTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    // The test file is the dot-prefixed name ".JPEGtest" plus the current format's extension,
    // placed in the scripted desktop folder.
    QString testFileOnDesktop(const char *extension = ".jpg")
    {
        return desktop_.paths->desktop + QLatin1String("/.JPEGtest") + QLatin1String(extension);
    }
    // The preview holds the picture as it was read back from the test file, so its pixels carry
    // the encoder's losses.
    QImage shown() { return jpegTest()->preview->image(); }
    // chopped(3) drops the trailing " KB", so "57 KB" gives 57. This only works for JPEG: the
    // other formats prefix the text with "<name> file: ", which makes toInt return 0.
    int shownKilobytes() { return jpegTest()->size->text().chopped(3).toInt(); }

private slots:
    void init()
    {
        // Replacing the unique_ptr destroys the previous slot's folder together with its files.
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath("desktop-root"));
        // The desktop folder has to exist for the test file to be written there;
        // withoutADesktopFolderTheSystemTemporaryFolderServes removes it to force the fallback.
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        // Delivers the events posted while the App starts before the first widget is touched.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void withoutASelectionTheGradientIsTested()
    {
        // With an empty list the window tests a built-in 640 x 480 gradient, whose corners are
        // black, green, magenta and white.
        optionsWin()->value->setText(QStringLiteral("60"));
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        QCOMPARE(test->windowTitle(), QStringLiteral("Pictavo - JPEG test"));
        // The window is the picture plus 40 in width and 120 in height: 640 + 40 = 680 and 480 +
        // 120 = 600.
        QCOMPARE(test->QWidget::size(), QSize(680, 600));
        QCOMPARE(test->Quality->value(), 60);
        QCOMPARE(test->value->text(), QStringLiteral("60"));
        const QImage image = shown();
        QCOMPARE(image.size(), QSize(640, 480));
        QVERIFY(near(image.pixel(0, 0), qRgb(0, 0, 0)));
        QVERIFY(near(image.pixel(639, 0), qRgb(0, 255, 0)));
        QVERIFY(near(image.pixel(0, 479), qRgb(255, 0, 255)));
        QVERIFY(near(image.pixel(639, 479), qRgb(255, 255, 255)));
        QVERIFY(QFile::exists(testFileOnDesktop()));
        // The size label is the file size in kilobytes, rounded. A 51,700-byte file is 50.49 KB
        // and shows as "50 KB".
        QCOMPARE(test->size->text(), QString::number(qRound(QFileInfo(testFileOnDesktop()).size() / 1024.0)) + " KB");
        // The button is centred and sits 40 above the bottom edge: (680 - 80) / 2 = 300 and 600 -
        // 40 = 560.
        QCOMPARE(test->PushButton1->geometry(), QRect(300, 560, 80, 20));
    }

    void theWindowTakesTheSizeOfTheSelectedPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("buttonLeft");
        // Below a width of 320 the window is 380 wide and the picture plus 140 tall: 150 + 140 =
        // 290, and the button's left is (380 - 80) / 2 = 150.
        QTest::newRow("200 x 150") << QSize(200, 150) << QSize(380, 290) << 150;
        // From a width of 320 up, the window is the picture plus 40 by plus 120, so 320 gives a
        // window of 360, narrower than the 380 used for 319.
        QTest::newRow("320 x 240, just wider than 319") << QSize(320, 240) << QSize(360, 360) << 140;
        QTest::newRow("319 x 100") << QSize(319, 100) << QSize(380, 240) << 150;
        QTest::newRow("640 x 480") << QSize(640, 480) << QSize(680, 600) << 300;
    }

    void theWindowTakesTheSizeOfTheSelectedPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        QFETCH(int, buttonLeft);
        listWin()->Event_DropObject(localPaths(QStringList{writeFile(files_->filePath("photo.jpg"), jpegBytes(picture.width(), picture.height()))}));
        optionsWin()->sizeFld->setText(QString::number(picture.width()));
        QCOMPARE(QSize(mainWin()->pic.width(), mainWin()->pic.height()), picture);

        optionsWin()->BevelButton1->click();

        JpegTest *test = jpegTest();
        QCOMPARE(test->preview->size(), picture);
        QCOMPARE(test->QWidget::size(), window);
        // The button's top is always 40 above the window's bottom, and its left centres an 80-wide
        // button.
        QCOMPARE(test->PushButton1->geometry(), QRect(buttonLeft, window.height() - 40, 80, 20));
        // The picture under test is the one the viewer shows: red left, blue right.
        QCOMPARE(shown().size(), picture);
        // Samples 2 pixels in from each side at mid-height, away from the blur that compression
        // adds at the edges.
        QVERIFY(near(shown().pixel(2, picture.height() / 2), qRgb(255, 0, 0)));
        QVERIFY(near(shown().pixel(picture.width() - 3, picture.height() / 2), qRgb(0, 0, 255)));
    }

    void everySliderMoveIsATest()
    {
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        // Setting the slider by itself writes a new test file and updates both labels; no button
        // press is needed.
        test->Quality->setValue(1);
        const int smallest = shownKilobytes();
        QCOMPARE(test->value->text(), QStringLiteral("1"));
        test->Quality->setValue(100);
        const int largest = shownKilobytes();
        QCOMPARE(test->value->text(), QStringLiteral("100"));
        // The failure message reports both sizes, so a wrong ordering can be seen directly.
        QVERIFY2(smallest < largest, qPrintable(QStringLiteral("%1 KB, %2 KB").arg(smallest).arg(largest)));
        // The label follows the last encode, at quality 100, and that encode is the file now on
        // the desktop.
        QCOMPARE(shownKilobytes(), int(qRound(QFileInfo(testFileOnDesktop()).size() / 1024.0)));

        // The options window's button brings the open window back with its own quality.
        optionsWin()->value->setText(QStringLiteral("42"));
        optionsWin()->BevelButton1->click();
        // The button reuses the open window rather than opening a second one, and puts the options
        // window's quality of 42 into it.
        QCOMPARE(jpegTest(), test);
        QCOMPARE(test->value->text(), QStringLiteral("42"));
    }

    void closingHandsTheQualityBackAndRemovesTheFile_data()
    {
        // how is 0 for the Close button and 1 for close(); any other value is a key code sent to
        // the slider. Qt's key codes are far above 1, so they cannot clash with these two.
        QTest::addColumn<int>("how");
        QTest::newRow("Close button") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Return key") << int(Qt::Key_Return);
        QTest::newRow("Escape key") << int(Qt::Key_Escape);
    }

    void closingHandsTheQualityBackAndRemovesTheFile()
    {
        QFETCH(int, how);
        optionsWin()->BevelButton1->click();
        jpegTest()->Quality->setValue(33);
        QVERIFY(QFile::exists(testFileOnDesktop()));
        if (how == 0)
            jpegTest()->PushButton1->click();
        else if (how == 1)
            QVERIFY(jpegTest()->close());
        else
            QTest::keyClick(jpegTest()->Quality, Qt::Key(how));
        // All four ways of closing destroy the window, delete the file and copy the slider's 33
        // back into both the options slider and its text field.
        QVERIFY(!JpegTest::exists());
        QVERIFY(!QFile::exists(testFileOnDesktop()));
        QCOMPARE(optionsWin()->Quality->value(), 33);
        QCOMPARE(optionsWin()->value->text(), QStringLiteral("33"));
    }

    void otherFormatsNameTheirFileAndSize_data()
    {
        // The format menu order is 0 JPEG, 1 PNG, 2 WebP, 3 AVIF. PNG takes no quality, so its
        // slider and field are disabled.
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("qualityInUse");
        QTest::newRow("PNG") << 1 << "PNG" << ".png" << false;
        QTest::newRow("WebP") << 2 << "WebP" << ".webp" << true;
        QTest::newRow("AVIF") << 3 << "AVIF" << ".avif" << true;
    }

    void otherFormatsNameTheirFileAndSize()
    {
        QFETCH(int, formatIndex);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(bool, qualityInUse);
        optionsWin()->formatMenu->setCurrentIndex(formatIndex);
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        // The temporary from qPrintable lasts until the end of the statement, and
        // testFileOnDesktop copies it into the path it returns.
        const QString file = testFileOnDesktop(qPrintable(extension));
        QCOMPARE(JpegTest::testFile(), file);
        QCOMPARE(kindOf(fileBytes(file)), name);
        // Only the chosen format's file exists; no .jpg is written alongside it.
        QVERIFY(!QFile::exists(testFileOnDesktop()));
        // For formats other than JPEG the size text names the format, for example "PNG file: 123
        // KB".
        QCOMPARE(test->size->text(),
                 name + QLatin1String(" file: ") + QString::number(qRound(QFileInfo(file).size() / 1024.0))
                     + QLatin1String(" KB"));
        QCOMPARE(test->windowTitle(), QStringLiteral("Pictavo - %1 test").arg(name));
        QCOMPARE(test->StaticText1->text(), QStringLiteral("Test %1 quality && compression:").arg(name));
        QCOMPARE(test->QWidget::size(), QSize(680, 600));
        // The limit line stays hidden because no limit is checked in this slot.
        QVERIFY(!test->limit->isVisible());
        QCOMPARE(test->Quality->isEnabled(), qualityInUse);
        QCOMPARE(test->value->isEnabled(), qualityInUse);
        // What is shown is the file read back: the gradient's corners.
        QVERIFY(near(shown().pixel(0, 0), qRgb(0, 0, 0)));
        QVERIFY(near(shown().pixel(639, 479), qRgb(255, 255, 255)));
        // Closing deletes the file of whichever format was tested, not only the .jpg.
        QVERIFY(test->close());
        QVERIFY(!QFile::exists(file));
    }

    // A transparent picture is shown as the format writes it: with its clear
    // half clear in PNG and WebP, on white in JPEG.
    void aTransparentPictureIsShownAsWritten_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<bool>("clear");
        QTest::newRow("JPEG") << 0 << false;
        QTest::newRow("PNG") << 1 << true;
        QTest::newRow("WebP") << 2 << true;
    }

    void aTransparentPictureIsShownAsWritten()
    {
        QFETCH(int, formatIndex);
        QFETCH(bool, clear);
        const QByteArray bytes = halfClearPngBytes();
        optionsWin()->formatMenu->setCurrentIndex(formatIndex);
        // An output width of 64 shrinks the dropped picture to the 64 x 32 that is checked below.
        optionsWin()->sizeFld->setText(QStringLiteral("64"));
        listWin()->Event_DropObject(localPaths(QStringList{writeFile(files_->filePath("half.png"), bytes)}));
        optionsWin()->BevelButton1->click();
        const QImage image = shown();
        QCOMPARE(image.size(), QSize(64, 32));
        QCOMPARE(image.hasAlphaChannel(), clear);
        QVERIFY(near(image.pixel(4, 4), qRgb(250, 120, 0)));
        // JPEG stores no alpha, so the clear half is flattened onto white and comes back with
        // alpha 255; PNG and WebP keep alpha 0 there.
        QCOMPARE(qAlpha(image.pixel(48, 16)), clear ? 0 : 255);
        if (!clear)
            QVERIFY(near(image.pixel(48, 16), qRgb(255, 255, 255)));
    }

    // The open window follows the options window: a new format tests anew
    // and leaves no file of the one before.
    void aFormatChosenWhileOpenIsTestedAtOnce()
    {
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        QVERIFY(QFile::exists(testFileOnDesktop()));
        QVERIFY(test->size->text().endsWith(QLatin1String(" KB")));
        // Changing only the menu re-tests the open window in the new format and deletes the
        // previous format's file.
        optionsWin()->formatMenu->setCurrentIndex(2);
        QCOMPARE(jpegTest(), test);
        QVERIFY(!QFile::exists(testFileOnDesktop()));
        QCOMPARE(kindOf(fileBytes(testFileOnDesktop(".webp"))), QStringLiteral("WebP"));
        QVERIFY(test->size->text().startsWith(QLatin1String("WebP file: ")));
        QCOMPARE(test->windowTitle(), QStringLiteral("Pictavo - WebP test"));
        optionsWin()->formatMenu->setCurrentIndex(1);
        // Switching to PNG disables the slider and also removes the .webp file.
        QVERIFY(!test->Quality->isEnabled());
        QVERIFY(!QFile::exists(testFileOnDesktop(".webp")));
        // Back at JPEG, every text is the one it always was.
        optionsWin()->formatMenu->setCurrentIndex(0);
        QCOMPARE(test->windowTitle(), QStringLiteral("Pictavo - JPEG test"));
        QCOMPARE(test->StaticText1->text(), QStringLiteral("Test JPEG quality && compression:"));
        // Closing deletes only the current format's file; the two checks after it show that no
        // file from earlier formats is left behind either.
        QVERIFY(test->close());
        QVERIFY(!QFile::exists(testFileOnDesktop(".png")));
        QVERIFY(!QFile::exists(testFileOnDesktop()));
    }

    void theLimitTellsWhichQualityItChooses_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::newRow("JPEG") << 0;
        QTest::newRow("WebP") << 2;
        QTest::newRow("AVIF") << 3;
    }

    // A limit of half the file at the slider's quality chooses a lower
    // quality: the highest that fits, as a batch run would write.
    void theLimitTellsWhichQualityItChooses()
    {
        QFETCH(int, formatIndex);
        optionsWin()->formatMenu->setCurrentIndex(formatIndex);
        optionsWin()->value->setText(QStringLiteral("90"));
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        const QString sizeText = test->size->text();
        const FileEncoding encoding{app_->outputPrefs.format, 90, 300};
        const qint64 atNinety = QFileInfo(JpegTest::testFile()).size();
        QCOMPARE(qint64(encodePicture(test->original, encoding).bytes.size()), atNinety);
        // Half the quality-90 size, truncated to whole kilobytes. For example, 100,000 bytes gives
        // 50,000 / 1024 = 48.8, so the limit is 48 KB.
        const int limit = int(atNinety / 2 / 1024);
        // A limit of at least 1 requires the quality-90 file to be at least 2048 bytes.
        QVERIFY(limit >= 1);

        setLimit(limit);
        // The expected quality is computed independently with the same routine, and the window's
        // text must match it.
        const LimitedFile expected = encodeWithinSize(test->original, encoding, limit * 1024);
        QVERIFY(expected.fits);
        QVERIFY2(expected.quality < 90, qPrintable(QString::number(expected.quality)));
        FileEncoding above = encoding;
        above.quality = expected.quality + 1;
        // One quality step higher already exceeds the limit, which shows the chosen quality is the
        // highest one that fits.
        QVERIFY(qint64(encodePicture(test->original, above).bytes.size()) > limit * 1024);
        QCOMPARE(test->limit->text(), QStringLiteral("The limit of %1 KB chooses quality %2").arg(limit).arg(expected.quality));
        QVERIFY(test->limit->isVisible());
        // The test itself stays at the slider's quality, a line lower.
        QCOMPARE(test->size->text(), sizeText);
        // The limit line adds 22 pixels: the height goes from 600 to 622, the preview's top from
        // 68 to 90 and the button's top from 560 to 582.
        QCOMPARE(test->QWidget::size(), QSize(680, 622));
        QCOMPARE(test->preview->pos(), QPoint(20, 90));
        QCOMPARE(test->PushButton1->geometry(), QRect(300, 582, 80, 20));

        optionsWin()->limitCheck->setChecked(false);
        // Unchecking the limit hides the line and restores the layout without it.
        QVERIFY(!test->limit->isVisible());
        QCOMPARE(test->QWidget::size(), QSize(680, 600));
        QCOMPARE(test->preview->pos(), QPoint(20, 68));
    }

    void limitsThatDoNotChooseAQuality_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        // The gradient at quality 1 is still larger than 1 KB. PNG has no quality, so its text
        // only says whether the file fits.
        QTest::newRow("JPEG, 1 KB") << 0 << 1 << "Even at quality 1 the file does not fit within 1 KB";
        QTest::newRow("PNG, 1 KB") << 1 << 1 << "The file does not fit within 1 KB";
        QTest::newRow("PNG, 99999 KB") << 1 << 99999 << "The file fits within 99999 KB";
    }

    // The gradient at quality 1 still takes more than a kilobyte; PNG has no
    // quality, so its file fits or does not.
    void limitsThatDoNotChooseAQuality()
    {
        QFETCH(int, formatIndex);
        QFETCH(int, limit);
        QFETCH(QString, text);
        optionsWin()->formatMenu->setCurrentIndex(formatIndex);
        // The limit is set before the window opens, and the window reports it as soon as it
        // appears.
        setLimit(limit);
        optionsWin()->BevelButton1->click();
        QCOMPARE(jpegTest()->limit->text(), text);
        QVERIFY(jpegTest()->limit->isVisible());
    }

    void withoutADesktopFolderTheSystemTemporaryFolderServes()
    {
        // With the desktop folder gone, testFile falls back to QDir::tempPath(). The path is
        // decided before any window opens.
        QDir(desktop_.paths->desktop).removeRecursively();
        const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral(".JPEGtest.jpg"));
        QCOMPARE(JpegTest::testFile(), file);
        optionsWin()->BevelButton1->click();
        QVERIFY(QFile::exists(file));
        QVERIFY(jpegTest()->size->text().endsWith(QLatin1String(" KB")));
        QVERIFY(jpegTest()->close());
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(JpegTestTest)
#include "tst_jpegtest.moc"
