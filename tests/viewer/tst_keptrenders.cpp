// Files added are rendered at the settings of the moment while they are
// checked, and kept encoded; "Resize All..." writes those files and shows
// them as written instead of decoding the sources again. What the user sees must not change: a file is
// listed exactly when it decodes, and every written file has the bytes a
// fresh render gives.

#include "support/PatternPicture.h"

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "imaging/Jpeg.h"
#include "batch/KeptRenders.h"
#include "imaging/Render.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"

#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

Q_DECLARE_METATYPE(OutputPrefs)

class KeptRendersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    std::string path(const char *name) const { return files_->filePath(QString::fromLatin1(name)).toStdString(); }

    bool rowIsKept(int row)
    {
        const Picture source = listWin()->rowSource(row);
        return hasKeptRender(source, listWin()->outputSizeOf(source), app_->brightness);
    }

private slots:
    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(files_->filePath(QStringLiteral("desktop-root")));
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
        optionsWin()->Slider1->setValue(300);
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
        forgetKeptRenders();
    }

    void addedFilesAreRenderedOnceAndWrittenAsFreshRendersWouldBe()
    {
        std::filesystem::create_directories(path("in"));
        const vips::VImage picture = srgbPatternPicture(900, 600);
        picture.write_to_file((path("in/a baseline.jpg") + "[Q=90]").c_str());
        picture.write_to_file((path("in/b progressive.jpg") + "[Q=90,interlace]").c_str());
        picture.write_to_file(path("in/c picture.png").c_str());
        // The same kinds with their data cut short are never listed.
        for (const char *name : {"a baseline.jpg", "b progressive.jpg", "c picture.png"}) {
            const std::string whole = contents(path("in/") + name);
            std::ofstream(path("in/cut ") + name, std::ios::binary) << whole.substr(0, whole.size() * 9 / 10);
        }

        listWin()->LoadFolder(path("in"));
        QCOMPARE(listWin()->imageList->rowCount(), 3);
        QCOMPARE(listWin()->imageList->cell(2, ListWin::Name), QStringLiteral("c picture"));
        for (int row = 0; row < 3; ++row)
            QVERIFY2(rowIsKept(row), QByteArray::number(row));

        const std::string out = path("out");
        std::filesystem::create_directories(out);
        desktop_.dialogs->chosenFolders.enqueue(QString::fromStdString(out));
        mainWin()->saveButton_Action();
        QCOMPARE(desktop_.dialogs->messages.last(),
                 QStringLiteral("Resize completed\r\rResized, compressed and saved  3 images as JPEG."));
        // The viewer shows the last file as written, not a render of its own:
        // it took the kept file.
        const Picture written = readJpeg(out + "/c picture.jpg");
        const Picture shown = mainWin()->pic;
        QCOMPARE(shown.size(), (PixelSize{300, 200}));
        QCOMPARE(written.size(), shown.size());
        QVERIFY(std::equal(shown.pixelData(), shown.pixelData() + 300 * 200 * 3, written.pixelData()));
        for (int row = 0; row < 3; ++row) {
            const Picture source = listWin()->rowSource(row);
            const RenderResult fresh = renderUncached(source, listWin()->outputSizeOf(source), app_->brightness);
            const EncodedFile expected = encodeJpeg(fresh.picture, optionsWin()->Quality->value(), 72);
            const QString name = listWin()->imageList->cell(row, ListWin::Name) + QStringLiteral(".jpg");
            QVERIFY2(contents(out + "/" + name.toStdString()) == expected.bytes, qPrintable(name));
        }
    }

    // A render made at other settings is of no use; it is let go at once.
    void aChangedSettingLetsTheRendersGo()
    {
        std::filesystem::create_directories(path("in"));
        for (const char *name : {"in/1.jpg", "in/2.jpg"})
            srgbPatternPicture(640, 480).write_to_file(path(name).c_str());
        listWin()->LoadFolder(path("in"));
        QCOMPARE(listWin()->imageList->rowCount(), 2);
        listWin()->imageList->setListIndex(-1);
        QVERIFY(rowIsKept(0) && rowIsKept(1));

        optionsWin()->Slider1->setValue(200);
        QVERIFY(!rowIsKept(0) && !rowIsKept(1));
    }

    // Kept files are plain JPEG: with another format, photo information or a
    // size limit, adding keeps nothing, and the run writes fresh renders.
    void otherOutputSettingsKeepNoRenders_data()
    {
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::newRow("WebP") << OutputPrefs{OutputFormat::WebP, false, 0};
        QTest::newRow("photo information") << OutputPrefs{OutputFormat::Jpeg, true, 0};
        QTest::newRow("size limit") << OutputPrefs{OutputFormat::Jpeg, false, 500};
    }

    void otherOutputSettingsKeepNoRenders()
    {
        QFETCH(OutputPrefs, prefs);
        app_->outputPrefs = prefs;
        std::filesystem::create_directories(path("in"));
        srgbPatternPicture(640, 480).write_to_file(path("in/1.jpg").c_str());
        listWin()->LoadFolder(path("in"));
        QCOMPARE(listWin()->imageList->rowCount(), 1);
        QVERIFY(!rowIsKept(0));
    }
};

QTEST_MAIN(KeptRendersTest)
#include "tst_keptrenders.moc"
