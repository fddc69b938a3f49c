// Every window can be closed, and destroyed, while an operation runs: the
// close arrives from the desktop during a yield, as a window manager's does.
// Closing the progress window stops the operation with its usual message;
// closing any other window leaves the operation to finish.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"
#include "windows/AboutWin.h"
#include "windows/ExifWin.h"
#include "windows/ProgressWin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// The window of a name, when it exists.
QWidget *existing(const QString &name)
{
    if (name == QLatin1String("progress"))
        return ProgressWin::exists() ? progressWin() : nullptr;
    if (name == QLatin1String("viewer"))
        return MainWin::exists() ? mainWin() : nullptr;
    if (name == QLatin1String("options"))
        return OptionsWin::exists() ? optionsWin() : nullptr;
    if (name == QLatin1String("metadata"))
        return ExifWin::exists() ? exifWin() : nullptr;
    if (name == QLatin1String("JPEG test"))
        return JpegTest::exists() ? jpegTest() : nullptr;
    if (name == QLatin1String("about"))
        return AboutWin::exists() ? aboutWin() : nullptr;
    return nullptr;
}

const QStringList kWindows = {QStringLiteral("progress"), QStringLiteral("viewer"),   QStringLiteral("options"),
                              QStringLiteral("metadata"), QStringLiteral("JPEG test"), QStringLiteral("about")};
} // namespace

class ClosingMidRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};
    // What the close took away: null once the window is destroyed.
    QPointer<QWidget> closed_;

    QString folderOfSix()
    {
        for (int i = 1; i <= 6; ++i)
            writeFile(files_->filePath(QStringLiteral("photos/IMG_%1.jpg").arg(i)), jpegBytes(60 + i, 40));
        return files_->filePath(QStringLiteral("photos"));
    }

    // Every secondary window open, the viewer showing a row with metadata.
    void openEveryWindow()
    {
        const QString tagged = writeFile(files_->filePath(QStringLiteral("tagged.jpg")), jpegBytes(50, 40, true));
        listWin()->Event_DropObject(localPaths({tagged}));
        QCOMPARE(listWin()->imageList->rowCount(), 1);
        mainWin()->process(localPath(tagged));
        exifWin()->show();
        aboutWin();
        jpegTest();
        QCoreApplication::processEvents();
        QVERIFY(ExifWin::exists() && AboutWin::exists() && JpegTest::exists());
    }

    // At the operation's yield `number` (counted from now), the desktop
    // closes the window: the close is delivered while the yield lets events run.
    void closeAtYield(int number, const QString &window)
    {
        desktop_.yield->at(desktop_.yield->count() + number, [this, window] {
            QTimer::singleShot(0, [this, window] {
                closed_ = existing(window);
                QVERIFY(closed_);
                closed_->close();
            });
        });
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath(QStringLiteral("desktop-root")));
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
        closed_ = nullptr;
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void duringAdding_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &window : kWindows)
            QTest::newRow(qPrintable(window)) << window;
    }

    void duringAdding()
    {
        QFETCH(QString, window);
        openEveryWindow();
        desktop_.dialogs->messages.clear();
        closeAtYield(2, window);
        listWin()->Event_DropObject(localPaths({folderOfSix()}));

        if (window == QLatin1String("progress")) {
            QCOMPARE(desktop_.dialogs->messages,
                     QStringList{"Add images stopped.\r\rOperation stopped by the user, 2 images. added."});
            QCOMPARE(listWin()->imageList->rowCount(), 1 + 2);
            QVERIFY(!progressWin()->isVisible());
        } else {
            QVERIFY(desktop_.dialogs->messages.isEmpty());
            QCOMPARE(listWin()->imageList->rowCount(), 1 + 6);
            QVERIFY2(closed_.isNull(), "the closed window was destroyed during the run");
        }
        // The list goes on working: the last row is shown.
        QCOMPARE(listWin()->imageList->listIndex(), listWin()->imageList->rowCount() - 1);
        QVERIFY(!mainWin()->pic.isNull());
    }

    void duringTheBatch_data() { duringAdding_data(); }

    void duringTheBatch()
    {
        QFETCH(QString, window);
        openEveryWindow();
        listWin()->Event_DropObject(localPaths({folderOfSix()}));
        desktop_.dialogs->messages.clear();
        const QString output = files_->filePath(QStringLiteral("output"));
        QDir().mkpath(output);
        desktop_.dialogs->chosenFolders.enqueue(output);
        closeAtYield(3, window);
        mainWin()->saveButton_Action();

        const QStringList written = QDir(output).entryList(QDir::Files | QDir::Hidden);
        if (window == QLatin1String("progress")) {
            QCOMPARE(desktop_.dialogs->messages,
                     QStringList{"Resize stopped\r\rResize was stopped by the user.\rResized, compressed and saved  "
                                 "3 images as JPEG."});
            QCOMPARE(written.size(), 3);
        } else {
            QCOMPARE(desktop_.dialogs->messages,
                     QStringList{"Resize completed\r\rResized, compressed and saved  7 images as JPEG."});
            QCOMPARE(written.size(), 7);
            QVERIFY2(closed_.isNull(), "the closed window was destroyed during the run");
        }
        QVERIFY(!progressWin()->isVisible());
    }

    // The JPEG test has no loop of its own: windows close between two moves
    // of its slider, and the quality still goes back to the options window.
    void duringTheJpegTest_data() { duringAdding_data(); }

    void duringTheJpegTest()
    {
        QFETCH(QString, window);
        openEveryWindow();
        if (window == QLatin1String("progress")) {
            showProgress();
            progressWin()->hide();
        }
        jpegTest()->Quality->setValue(30);
        QTimer::singleShot(0, [this, window] {
            closed_ = existing(window);
            QVERIFY(closed_);
            closed_->close();
        });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(closed_.isNull());

        jpegTest()->Quality->setValue(42);
        QVERIFY(jpegTest()->size->text().endsWith(QLatin1String(" KB")));
        jpegTest()->PushButton1_Action();
        QCOMPARE(optionsWin()->Quality->value(), 42);
        QCOMPARE(optionsWin()->value->text(), QStringLiteral("42"));
    }
};

QTEST_MAIN(ClosingMidRunTest)
#include "tst_closingmidrun.moc"
