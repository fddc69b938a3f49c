// pictavo --resize-with PRESET: the items resized with a preset, no window
// but the progress window and the message at the end, each file beside its
// picture; hostile names, a stop, a failing file and a preset that is not
// there. The user's settings are neither read nor written.

// Before any Qt header: the image library's headers use "signals", which Qt defines.
#include <vips/vips8>

#include "app/QuickResize.h"
#include "platform/HandOverRequest.h"
#include "platform/SingleInstance.h"
#include "settings/Preset.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"

#include <QLocalSocket>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {
const QString kCompleted = QStringLiteral("Resize completed\r\rResized, compressed and saved  %1 as JPEG.");

QSize pictureSize(const QByteArray &path)
{
    const vips::VImage image = vips::VImage::new_from_file(path.constData());
    return {image.width(), image.height()};
}
} // namespace

class QuickResizeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    ScriptedDesktop desktop_{};

    QByteArray path(const QByteArray &name) const { return QFile::encodeName(root_->path()) + "/pictures/" + name; }

    // By the name's bytes: a name that is no UTF-8 does not survive a QString.
    void writeBytes(const QByteArray &name, const QByteArray &bytes)
    {
        const std::filesystem::path file(path(name).toStdString());
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
        QVERIFY(std::filesystem::file_size(file) == size_t(bytes.size()));
    }

    void writePicture(const QByteArray &name, int width, int height) { writeBytes(name, jpegBytes(width, height)); }

    static std::vector<std::filesystem::path> items(const QByteArrayList &paths)
    {
        std::vector<std::filesystem::path> items;
        for (const QByteArray &item : paths)
            items.emplace_back(item.toStdString());
        return items;
    }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->filePath(QStringLiteral("desktop-root")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_->filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root_->filePath(QStringLiteral("data"))));
        qunsetenv("XDG_RUNTIME_DIR");
        // A user's preset, its name with a blank, as a file manager passes it.
        Preset preset;
        preset.output.sizeMethod = SizeMethod::LongestSide;
        preset.output.sizeEdge = 100;
        const QString folder = root_->filePath(QStringLiteral("config/pictavo/presets"));
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/web small.preset"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(formatPreset(preset));
    }

    // Names with blanks, quotes, a leading dash, a line end and bytes that
    // are no UTF-8, given alone and in a folder; a folder's other files are
    // passed over.
    void hostileNamesAreWrittenBesideTheirPictures()
    {
        const QByteArrayList names{"a  b.jpg", "-dash.jpg", "quote'\"s.jpg", "new\nline.jpg", "caf\xe9.jpg"};
        QByteArrayList given;
        for (const QByteArray &name : names) {
            writePicture(name, 400, 300);
            given << path(name);
        }
        writePicture("sub dir/tall.jpg", 300, 600);
        writeBytes("sub dir/notes.txt", "not a picture");
        given << path("sub dir");

        const int status = runQuickResize("web small", items(given));
        QCOMPARE(desktop_.dialogs->messages, QStringList{kCompleted.arg("6 images")});
        QCOMPARE(status, 0);
        for (const QByteArray &name : names)
            QCOMPARE(pictureSize(path("resized/" + name)), QSize(100, 75));
        QCOMPARE(pictureSize(path("sub dir/resized/tall.jpg")), QSize(50, 100));
        QVERIFY(!QFile::exists(QFile::decodeName(path("sub dir/resized/notes.jpg"))));
        // The window's settings are none of a quick run's business.
        QVERIFY(!QFile::exists(desktop_.paths->preferences + QStringLiteral("/Pictavo3.prefs")));
    }

    // A file that is not a picture, given by name, is named at the end;
    // nothing is written for it and the others are written.
    void aFailingFileIsNamed()
    {
        writePicture("good.jpg", 400, 300);
        writeBytes("bad.jpg", QByteArray(2000, 'x'));
        QCOMPARE(runQuickResize("web small", items({path("bad.jpg"), path("good.jpg")})), 1);
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{kCompleted.arg("1 image") + QStringLiteral("\r\r1 file could not be resized: ")
                             + QFile::decodeName(path("bad.jpg"))});
        QCOMPARE(QDir(QFile::decodeName(path("resized"))).entryList(QDir::Files), QStringList{"good.jpg"});
    }

    void theStopKeyStopsIt()
    {
        QByteArrayList given;
        for (int i = 0; i < 6; ++i) {
            writePicture("IMG_" + QByteArray::number(i) + ".jpg", 400, 300);
            given << path("IMG_" + QByteArray::number(i) + ".jpg");
        }
        desktop_.yield->at(desktop_.yield->count() + 2, [this] { desktop_.stopKey->press(); });
        QCOMPARE(runQuickResize("web small", items(given)), 1);
        QCOMPARE(desktop_.dialogs->messages.size(), 1);
        QVERIFY2(desktop_.dialogs->messages.first().startsWith(
                     QStringLiteral("Resize stopped\r\rResize was stopped by the user.\r")),
                 qPrintable(desktop_.dialogs->messages.first()));
        QVERIFY(QDir(QFile::decodeName(path("resized"))).entryList(QDir::Files).size() < 6);
    }

    // Lines of a preset that are not understood are told in one box before
    // the run, which goes on with their defaults.
    void aDamagedPresetIsToldOnceAndRuns()
    {
        const QString folder = root_->filePath(QStringLiteral("config/pictavo/presets"));
        QFile file(folder + QStringLiteral("/odd.preset"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("sizeMethod=longEdge\nsizeEdge=120\nquality=lots\nwhat=ever\n");
        file.close();
        writePicture("good.jpg", 400, 300);
        QCOMPARE(runQuickResize("odd", items({path("good.jpg")})), 0);
        QCOMPARE(desktop_.dialogs->messages,
                 (QStringList{QStringLiteral("Some lines of the preset “odd” were not understood: their settings "
                                             "keep their defaults."),
                              kCompleted.arg("1 image")}));
        QCOMPARE(pictureSize(path("resized/good.jpg")), QSize(120, 90));
    }

    // A second request with the same preset, made while the first runs, is
    // resized once the first is done, in the same process.
    void aSecondRequestIsQueued()
    {
        const QString runtime = root_->filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        QByteArrayList first;
        for (int i = 0; i < 4; ++i) {
            writePicture("IMG_" + QByteArray::number(i) + ".jpg", 400, 300);
            first << path("IMG_" + QByteArray::number(i) + ".jpg");
        }
        writePicture("later/late.jpg", 300, 400);
        QLocalSocket client;
        desktop_.yield->at(desktop_.yield->count() + 2, [this, &client] {
            client.connectToServer(SingleInstance::socketPath(quickRunChannel("web small")));
            QVERIFY(client.waitForConnected(5000));
            client.write(handOverRequest(items({path("later/late.jpg")})).value());
            QVERIFY(client.flush());
        });
        QCOMPARE(runQuickResize("web small", items(first)), 0);
        QCOMPARE(desktop_.dialogs->messages, (QStringList{kCompleted.arg("4 images"), kCompleted.arg("1 image")}));
        QCOMPARE(pictureSize(path("later/resized/late.jpg")), QSize(75, 100));
        QCOMPARE(QDir(QFile::decodeName(path("resized"))).entryList(QDir::Files).size(), 4);
    }

    void anUnknownPresetWritesNothing()
    {
        writePicture("good.jpg", 400, 300);
        QCOMPARE(runQuickResize("nope", items({path("good.jpg")})), 2);
        QCOMPARE(desktop_.dialogs->messages, QStringList{QStringLiteral("There is no preset named “nope”.")});
        QVERIFY(!QFile::exists(QFile::decodeName(path("resized"))));
    }
};

QTEST_MAIN(QuickResizeTest)
#include "tst_quickresize.moc"
