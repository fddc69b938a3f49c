// The window's "Resize All..." and pictavo-resize, given the same sources and
// settings, write the same files, byte for byte: baseline and progressive
// JPEG, PNG with transparency, a JPEG turned by its EXIF orientation, rows
// turned by the user, every size rule, brightness, quality, suffix, the
// renaming, and the photo information with and without its location; and
// the same files in the same places, with their sources' dates, when the
// subfolders are kept or the files go beside their sources.

#include "support/PatternPicture.h"

#include "app/App.h"
#include "imaging/OutputFormat.h"
#include "imaging/SizeRule.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>


#include <memory>

namespace {

// One source picture to generate: file name, pixel size, writer options and EXIF orientation.
struct Source {
    const char *name;
    int width;
    int height;
    const char *saveOptions; // appended to the file name for the library's writer
    int orientation;         // EXIF orientation written, 0 for none
};

// A camera's tags and the place, put on the phone's photo.
const QStringList kPhoneTags{"-Make=Pictavo Test", "-DateTimeOriginal=2024:05:01 10:20:30", "-GPSLatitude=48.38",
                             "-GPSLatitudeRef=N", "-GPSLongitude=4.49", "-GPSLongitudeRef=W",
                             "-XMP-exif:GPSAltitude=12"};

// The camera's make, the EXIF latitude and the XMP altitude of a file, as
// far as it has them.
QStringList makeAndPlace(const QString &path)
{
    // With -s3 exiftool prints bare values and with -n plain numbers, one per line; tags the file
    // lacks print nothing, so the list holds only what is present, in the order asked.
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
                   {"-s3", "-n", "-Make", "-GPS:GPSLatitude", "-XMP-exif:GPSAltitude", path});
    // The exit is not checked: a run that fails or times out just yields fewer lines.
    exiftool.waitForFinished(60000);
    return QString::fromUtf8(exiftool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Only the phone photo has an orientation, so only it is turned by EXIF and given the camera and
// location tags.
const Source kSources[] = {
    {"baseline.jpg", 640, 480, "[Q=92]", 0},
    {"progressive.jpg", 600, 400, "[Q=85,interlace]", 0},
    {"transparent.png", 500, 375, "", 0},
    {"phone.jpg", 640, 480, "[Q=90]", 6},
};

void writeSource(const QString &folder, const Source &source)
{
    // The pattern gets an alpha channel only for the .png name.
    vips::VImage picture = srgbPatternPicture(source.width, source.height, QByteArray(source.name).endsWith(".png"));
    if (source.orientation) {
        // Metadata is set on a private copy, as libvips images may be shared.
        picture = picture.copy();
        picture.set(VIPS_META_ORIENTATION, source.orientation);
    }
    // Writer options ride on the name in brackets, so "[Q=85,interlace]" gives quality 85 and a
    // progressive JPEG while the file on disk has the plain name.
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(source.name)) + source.saveOptions;
    picture.write_to_file(path.constData());
    if (source.orientation) {
        QProcess exiftool;
        // -overwrite_original rewrites the file in place without leaving a backup copy beside it.
        exiftool.start(QStringLiteral("exiftool"), QStringList{"-q", "-overwrite_original"} + kPhoneTags
                                                       + QStringList{folder + QLatin1Char('/') + QLatin1String(source.name)});
        exiftool.waitForFinished(60000);
    }
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings of one comparison, as the window's controls and as options.
struct Case {
    // Defaults: 640 wide, quality 75, no turn, no suffix or renaming, JPEG, nothing kept.
    int size = 640;
    bool height = false;
    bool noEnlarge = false;
    // From −25 to 25.
    int brightness = 0;
    int quality = 75;
    // Given to every row's Rotation cell in the window and to -r for the command.
    int degrees = 0;
    QString suffix;
    QString renameBase; // with the separator "_" and 2 digits
    bool keepInformation = false;
    bool keepLocation = false;
    OutputFormat format = OutputFormat::Jpeg;
    // A size method beside Width and Height takes the place of `size` and `height`.
    SizeMethod method = SizeMethod::WidthOrHeight;
    int first = 0;  // the side, the box's width or the percentage
    int second = 0; // the box's height
    // Picks --focus attention over centre for the command, and crop menu index 1 over 0 in the
    // window.
    bool attention = false;
    bool sharpen = false;
};

// The command's options for the size of `settings`.
QStringList sizeOptions(const Case &settings)
{
    const QString first = QString::number(settings.first);
    // The box as width x height, e.g. 200 and 150 give "200x150".
    const QString box = first + QLatin1Char('x') + QString::number(settings.second);
    // Each method maps to one size option; WidthOrHeight alone reads size and height instead of
    // first.
    switch (settings.method) {
    case SizeMethod::WidthOrHeight:
        return {settings.height ? QStringLiteral("-H") : QStringLiteral("-W"), QString::number(settings.size)};
    case SizeMethod::LongestSide: return {QStringLiteral("--long-edge"), first};
    case SizeMethod::ShortestSide: return {QStringLiteral("--short-edge"), first};
    case SizeMethod::Fit: return {QStringLiteral("--fit"), box};
    case SizeMethod::Fill:
        return {QStringLiteral("--fill"), box, QStringLiteral("--focus"),
                settings.attention ? QStringLiteral("attention") : QStringLiteral("centre")};
    case SizeMethod::Percentage: return {QStringLiteral("--scale"), first + QLatin1Char('%')};
    }
    // Reached only for a value outside the cases, which then passes no size option.
    return {};
}

} // namespace
// Lets Case be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Case)

class WindowTwinTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    QString path(const QString &name) const { return files_->filePath(name); }

    // Drives the window as a user would: drop the files, set the options controls, then save with
    // the scripted chooser answering the output folder.
    void runWindow(const Case &settings, const QStringList &sources, const QString &output)
    {
        std::vector<std::filesystem::path> dropped;
        for (const QString &source : sources)
            dropped.emplace_back(QFile::encodeName(source).toStdString());
        listWin()->Event_DropObject(dropped);
        // Every dropped file must have become a row before the per-row rotation is set.
        QCOMPARE(listWin()->imageList->rowCount(), sources.size());

        OptionsWin *options = optionsWin();
        options->Slider1->setValue(settings.size);
        (settings.height ? options->RadioButtonV : options->RadioButtonH)->setChecked(true);
        options->CheckBoxEnlarge->setChecked(settings.noEnlarge);
        // The menu index is taken as the enum's value, so the menu's order has to follow
        // SizeMethod's.
        options->methodMenu->setCurrentIndex(int(settings.method));
        if (settings.method != SizeMethod::WidthOrHeight) {
            options->firstSizeFld->setText(QString::number(settings.first));
            options->secondSizeFld->setText(QString::number(settings.second));
        }
        options->cropMenu->setCurrentIndex(settings.attention ? 1 : 0);
        options->sharpenCheck->setChecked(settings.sharpen);
        // Maps −25 … 25 to indexes 0 … 50; brightness 10 selects index 35.
        options->brightnessMenu->setCurrentIndex(settings.brightness + 25);
        options->Quality->setValue(settings.quality);
        options->extraFld->setText(settings.suffix);
        // The window uses the text only with the check ticked; the command always gets --suffix,
        // empty or not.
        options->extraCheck->setChecked(!settings.suffix.isEmpty());
        for (int row = 0; row < listWin()->imageList->rowCount(); ++row)
            listWin()->imageList->setCell(row, ListWin::Rotation, QString::number(settings.degrees));
        if (!settings.renameBase.isEmpty()) {
            options->renameFld->setText(settings.renameBase);
            // The test expects these separator and digits choices to name files as the command's
            // "_" and 2 digits do.
            options->sepMenu->setCurrentIndex(3);
            options->digitsMenu->setCurrentIndex(0);
            // Queued before the call so the dialog the action raises finds its answer.
            desktop_.dialogs->buttons.enqueue(DialogButton::Action);
            options->renameButton_Action();
        }
        // No control is set for the format; it goes straight into the App's output preferences.
        app_->outputPrefs.format = settings.format;
        options->keepCheck->setChecked(settings.keepInformation);
        options->locationCheck->setChecked(settings.keepLocation);
        // The answer must be queued before saving, which asks for the folder.
        desktop_.dialogs->chosenFolders.enqueue(output);
        mainWin()->saveButton_Action();
        // The exact text must match, with "\r\r", the two spaces, the count and the format's name.
        QCOMPARE(desktop_.dialogs->messages.last(),
                 QStringLiteral("Resize completed\r\rResized, compressed and saved  %1 images as %2.")
                     .arg(sources.size())
                     .arg(QString::fromUtf8(formatFacts(settings.format).name)));
    }

    void runCommand(const Case &settings, const QStringList &sources, const QString &output)
    {
        // Output folder first, then the size options built by sizeOptions.
        QStringList arguments = QStringList{QStringLiteral("-o"), output} + sizeOptions(settings);
        // Quality, brightness, rotation and suffix are passed every time, even at their defaults.
        arguments << QStringList{QStringLiteral("-q"), QString::number(settings.quality),
                              QStringLiteral("-b"), QString::number(settings.brightness), QStringLiteral("-r"),
                              QString::number(settings.degrees), QStringLiteral("--suffix"), settings.suffix};
        if (settings.noEnlarge)
            arguments << QStringLiteral("--no-enlarge");
        if (settings.sharpen)
            arguments << QStringLiteral("--sharpen");
        arguments << QStringLiteral("--format=") + QString::fromUtf8(formatFacts(settings.format).word);
        if (!settings.renameBase.isEmpty())
            arguments << QStringLiteral("--rename") << settings.renameBase << QStringLiteral("--separator")
                      << QStringLiteral("_") << QStringLiteral("--digits") << QStringLiteral("2");
        if (settings.keepInformation)
            arguments << QStringLiteral("--keep-metadata");
        if (settings.keepLocation)
            arguments << QStringLiteral("--keep-location");
        QProcess command;
        // The source paths follow all options.
        command.start(QStringLiteral(PICTAVO_RESIZE), arguments + sources);
        QVERIFY(command.waitForFinished(60000));
        // The summary on standard error must count every source written and none skipped or
        // failed.
        QCOMPARE(command.readAllStandardError(),
                 "pictavo-resize: " + QByteArray::number(sources.size()) + " written, 0 skipped, 0 failed\n");
        QCOMPARE(command.exitStatus(), QProcess::NormalExit);
        QCOMPARE(command.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        // VIPS_INIT returns 0 on success; writeSource and the band check need libvips started.
        QVERIFY(VIPS_INIT("tst_windowtwin") == 0);
    }

    void init()
    {
        // Each row gets its own folder, with the scripted desktop rooted inside it and a new App,
        // so no files, rows or queued answers carry over.
        files_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(path(QStringLiteral("desktop-root")));
        QDir().mkpath(desktop_.paths->desktop);
        app_ = std::make_unique<App>();
        app_->start();
        // Lets the windows finish starting before the row drives them.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // init always made an App, so quit runs here without a check.
        app_->quit();
        app_.reset();
    }

    void bothWriteTheSameBytes_data()
    {
        QTest::addColumn<Case>("settings");
        QTest::newRow("defaults") << Case{};
        // Braced rows fill Case's fields in declaration order: size, height, noEnlarge,
        // brightness, quality, degrees, suffix, renameBase, then keepInformation, keepLocation and
        // format.
        QTest::newRow("width 320, quality 90, suffix") << Case{320, false, false, 0, 90, 0, QStringLiteral("-small"), {}};
        QTest::newRow("height 200, no enlarge, brighter")
            << Case{200, true, true, 10, 75, 0, QString(), {}};
        // 900 is wider than every source, which are at most 640 wide, so this enlarges.
        QTest::newRow("turned 90, enlarged to 900 wide") << Case{900, false, false, 0, 80, 90, QString(), {}};
        QTest::newRow("turned 180, darkest, quality 30") << Case{150, true, false, -25, 30, 180, QString(), {}};
        // 2000 with no enlarging leaves every source at its own size; renaming and the -web suffix
        // change every output name.
        QTest::newRow("turned 270, renamed, not enlarged")
            << Case{2000, false, true, 25, 100, 270, QStringLiteral("-web"), QStringLiteral("Trip")};
        // The transparent source keeps its alpha in these.
        QTest::newRow("PNG, brighter") << Case{320, false, false, 10, 75, 0, QString(), {}, false, false, OutputFormat::Png};
        QTest::newRow("WebP, turned 90") << Case{300, false, false, 0, 80, 90, QString(), {}, false, false, OutputFormat::WebP};
        // Information kept without the location: only the camera's make is expected.
        QTest::newRow("photo information") << Case{320, false, false, 0, 80, 0, QString(), {}, true, false};
        QTest::newRow("photo information and location") << Case{320, false, false, 0, 80, 0, QString(), {}, true, true};
        // Cases for the other size methods set only what differs; the rest keep the defaults.
        Case longest;
        longest.method = SizeMethod::LongestSide;
        longest.first = 300;
        longest.sharpen = true;
        QTest::newRow("longest side 300, sharpened") << longest;
        Case fill;
        fill.method = SizeMethod::Fill;
        fill.first = 200;
        fill.second = 150;
        fill.attention = true;
        fill.degrees = 90;
        fill.format = OutputFormat::WebP;
        QTest::newRow("fill 200 x 150 where the eye goes, turned 90, WebP") << fill;
        Case shortest;
        shortest.method = SizeMethod::ShortestSide;
        // 2600 is past every source's shorter side, at most 480, and enlarging is allowed.
        shortest.first = 2600;
        QTest::newRow("shortest side 2600") << shortest;
        Case percent;
        percent.method = SizeMethod::Percentage;
        percent.first = 30;
        percent.noEnlarge = true;
        percent.sharpen = true;
        percent.format = OutputFormat::Png;
        QTest::newRow("30 %, sharpened, PNG") << percent;
    }

    // Each row: the placement's menu index, the window's beside name, the command's placement options.
    void bothPlaceTheSameFiles_data()
    {
        QTest::addColumn<int>("placeIndex");
        QTest::addColumn<QString>("windowFolder"); // the output folder, or the name beside the sources
        QTest::addColumn<QStringList>("commandPlace");
        QTest::addColumn<QStringList>("written"); // relative to the output folder, or to the sources
        // The window writes into "window" under the test folder and the command's relative
        // "command" resolves there too through the working directory; the PNG source comes out as
        // .jpg.
        QTest::newRow("the subfolders kept")
            << 1 << QStringLiteral("window") << QStringList{"-R", "--keep-tree", "-o", "command"}
            << QStringList{"%1/baseline.jpg", "%1/sub/baseline.jpg", "%1/sub/deep/transparent.jpg"};
        // Beside the pictures, each source's own folder gets a "window" and a "command" subfolder.
        QTest::newRow("beside the pictures")
            << 2 << QStringLiteral("window") << QStringList{"--beside", "command"}
            << QStringList{"%1/baseline.jpg", "sub/%1/baseline.jpg", "sub/deep/%1/transparent.jpg"};
    }

    void bothPlaceTheSameFiles()
    {
        QFETCH(int, placeIndex);
        QFETCH(QString, windowFolder);
        QFETCH(QStringList, commandPlace);
        QFETCH(QStringList, written);
        const QString top = path(QStringLiteral("top"));
        // Three sources at three depths: a JPEG at the top, a JPEG in sub and the PNG in sub/deep.
        QDir().mkpath(top + QStringLiteral("/sub/deep"));
        writeSource(top, kSources[0]);
        writeSource(top + QStringLiteral("/sub"), kSources[0]);
        writeSource(top + QStringLiteral("/sub/deep"), kSources[2]);
        // utimensat takes the access time first and the modification time second; they differ, so
        // carrying over the wrong one fails the date check.
        const struct timespec times[2] = {{1'000'000'000, 0}, {981'173'106, 0}};
        QStringList sources;
        for (const QString &source : {QStringLiteral("/baseline.jpg"), QStringLiteral("/sub/baseline.jpg"),
                                      QStringLiteral("/sub/deep/transparent.png")}) {
            sources << top + source;
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(sources.last()).constData(), times, 0), 0);
        }
        // Menu index 2 is the beside placement in these rows.
        const bool beside = placeIndex == 2;

        // Three rows are expected, so the load must reach into both subfolders.
        listWin()->LoadFolder(QFile::encodeName(top).toStdString(), true);
        QCOMPARE(listWin()->imageList->rowCount(), 3);
        OptionsWin *options = optionsWin();
        options->placeMenu->setCurrentIndex(placeIndex);
        options->besideFld->setText(windowFolder);
        // The window's counterpart of the command's --keep-dates.
        options->datesCheck->setChecked(true);
        // A chooser answers with a folder that is there.
        if (!beside) {
            QDir().mkpath(path(windowFolder));
            desktop_.dialogs->chosenFolders.enqueue(path(windowFolder));
        }
        mainWin()->saveButton_Action();
        QCOMPARE(desktop_.dialogs->folderChoosers.size(), beside ? 0 : 1);
        QCOMPARE(desktop_.dialogs->messages.last(),
                 QStringLiteral("Resize completed\r\rResized, compressed and saved  3 images as JPEG."));

        QProcess command;
        // Makes the relative "command" folder land in the test folder, next to "window".
        command.setWorkingDirectory(files_->path());
        // Beside the sources, the window's files are in the tree by now: the
        // command takes the sources by name.
        command.start(QStringLiteral(PICTAVO_RESIZE),
                      commandPlace + QStringList{"--keep-dates"} + (beside ? sources : QStringList{top}));
        QVERIFY(command.waitForFinished(60000));
        QCOMPARE(command.readAllStandardError(), QByteArray("pictavo-resize: 3 written, 0 skipped, 0 failed\n"));
        QCOMPARE(command.exitCode(), 0);

        // Written paths are relative to the source tree when beside, else to the test folder.
        const QString base = beside ? top : files_->path();
        for (const QString &file : written) {
            const QString byWindow = base + QLatin1Char('/') + file.arg(windowFolder);
            const QString byCommand = base + QLatin1Char('/') + file.arg(QStringLiteral("command"));
            // Checked first because contents() returns empty for a missing file, and two missing
            // files would compare equal.
            QVERIFY2(QFileInfo::exists(byWindow), qPrintable(byWindow));
            QVERIFY2(contents(byCommand) == contents(byWindow), qPrintable(file));
            for (const QString &made : {byWindow, byCommand}) {
                struct stat status {};
                QCOMPARE(::stat(QFile::encodeName(made).constData(), &status), 0);
                // Both copies must carry the sources' modification time, not their access time.
                QCOMPARE(status.st_mtim.tv_sec, time_t(981'173'106));
            }
        }
    }

    void bothWriteTheSameBytes()
    {
        QFETCH(Case, settings);
        // All four sources go into one folder and reach both tools in the same order.
        const QString sources = path(QStringLiteral("sources"));
        QDir().mkpath(sources);
        QStringList paths;
        for (const Source &source : kSources) {
            writeSource(sources, source);
            paths << sources + QLatin1Char('/') + QLatin1String(source.name);
        }
        const QString byWindow = path(QStringLiteral("window"));
        const QString byCommand = path(QStringLiteral("command"));
        QDir().mkpath(byWindow);

        runWindow(settings, paths, byWindow);
        runCommand(settings, paths, byCommand);

        // Sorted by name so the two listings compare entry by entry.
        const QStringList written = QDir(byWindow).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written.size(), paths.size());
        QCOMPARE(QDir(byCommand).entryList(QDir::Files, QDir::Name), written);
        for (const QString &name : written) {
            const QByteArray fromWindow = contents(byWindow + QLatin1Char('/') + name);
            QVERIFY(name.endsWith(QLatin1String(formatFacts(settings.format).extension.data())));
            QVERIFY2(contents(byCommand + QLatin1Char('/') + name) == fromWindow, qPrintable(name));
            const bool transparent = name.startsWith(QLatin1String("transparent"));
            const vips::VImage written =
                vips::VImage::new_from_file(QFile::encodeName(byWindow + QLatin1Char('/') + name).constData());
            // Four bands only for the transparent source in a format that keeps alpha; every other
            // output has three.
            QCOMPARE(written.bands(), transparent && formatFacts(settings.format).keepsAlpha ? 4 : 3);
        }
        // The phone's photo carries its camera, and its place, as asked.
        QStringList expected;
        // exiftool prints make, latitude and altitude in that order, so the expected list is
        // empty, the make alone, or all three.
        if (settings.keepInformation)
            expected << QStringLiteral("Pictavo Test");
        if (settings.keepLocation)
            expected << QStringLiteral("48.38") << QStringLiteral("12");
        QCOMPARE(makeAndPlace(byWindow + QStringLiteral("/phone.jpg")), expected);
    }
};

QTEST_MAIN(WindowTwinTest)
#include "tst_windowtwin.moc"
