// The JPEG test window: the picture under test, the window's size, a test on
// every move of the slider, the quality handed back, and its temporary file.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "resize/MainWin.h"
#include "resize/PictureCanvas.h"
#include "resize/PictureImage.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {
bool near(QRgb colour, QRgb expected)
{
    return std::abs(qRed(colour) - qRed(expected)) < 24 && std::abs(qGreen(colour) - qGreen(expected)) < 24
           && std::abs(qBlue(colour) - qBlue(expected)) < 24;
}
} // namespace

class JpegTestTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    QString testFileOnDesktop() { return desktop_.paths->desktop + QLatin1String("/.JPEGtest.jpg"); }
    QImage shown() { return jpegTest()->preview->image(); }
    int shownKilobytes() { return jpegTest()->size->text().chopped(3).toInt(); }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath("desktop-root"));
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void withoutASelectionTheGradientIsTested()
    {
        optionsWin()->value->setText(QStringLiteral("60"));
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        QCOMPARE(test->windowTitle(), QStringLiteral("Pictavo - JPEG test"));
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
        QCOMPARE(test->size->text(), QString::number(qRound(QFileInfo(testFileOnDesktop()).size() / 1024.0)) + " KB");
        QCOMPARE(test->PushButton1->geometry(), QRect(300, 560, 80, 20));
    }

    void theWindowTakesTheSizeOfTheSelectedPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("buttonLeft");
        QTest::newRow("200 x 150") << QSize(200, 150) << QSize(380, 290) << 150;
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
        QCOMPARE(test->PushButton1->geometry(), QRect(buttonLeft, window.height() - 40, 80, 20));
        // The picture under test is the one the viewer shows: red left, blue right.
        QCOMPARE(shown().size(), picture);
        QVERIFY(near(shown().pixel(2, picture.height() / 2), qRgb(255, 0, 0)));
        QVERIFY(near(shown().pixel(picture.width() - 3, picture.height() / 2), qRgb(0, 0, 255)));
    }

    void everySliderMoveIsATest()
    {
        optionsWin()->BevelButton1->click();
        JpegTest *test = jpegTest();
        test->Quality->setValue(1);
        const int smallest = shownKilobytes();
        QCOMPARE(test->value->text(), QStringLiteral("1"));
        test->Quality->setValue(100);
        const int largest = shownKilobytes();
        QCOMPARE(test->value->text(), QStringLiteral("100"));
        QVERIFY2(smallest < largest, qPrintable(QStringLiteral("%1 KB, %2 KB").arg(smallest).arg(largest)));
        QCOMPARE(shownKilobytes(), int(qRound(QFileInfo(testFileOnDesktop()).size() / 1024.0)));

        // The options window's button brings the open window back with its own quality.
        optionsWin()->value->setText(QStringLiteral("42"));
        optionsWin()->BevelButton1->click();
        QCOMPARE(jpegTest(), test);
        QCOMPARE(test->value->text(), QStringLiteral("42"));
    }

    void closingHandsTheQualityBackAndRemovesTheFile_data()
    {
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
        QVERIFY(!JpegTest::exists());
        QVERIFY(!QFile::exists(testFileOnDesktop()));
        QCOMPARE(optionsWin()->Quality->value(), 33);
        QCOMPARE(optionsWin()->value->text(), QStringLiteral("33"));
    }

    void withoutADesktopFolderTheSystemTemporaryFolderServes()
    {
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
