// pictavo-resize as scripts meet it: what it prints and writes, its exit
// statuses, the three answers to an existing file, list files, shards, dry
// runs, the window's stored settings, presets, and Ctrl+C.

// The image library first: its headers use "signals", which Qt defines.
#include <vips/vips8>

#include "Version.h"
#include "cli/CliOptions.h"

#include <QtTest>


#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace {

// Reads the whole file as raw bytes. A path that cannot be opened leaves the stream failed, so the
// result is empty, and any comparison against expected picture bytes then fails instead of
// crashing.
QByteArray contents(const QByteArray &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    // istreambuf_iterator copies bytes without formatting, so NUL bytes and the JPEG markers that
    // later tests look for at the start and end of a file arrive unchanged.
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Creates or truncates the file and writes `bytes` in binary mode. The unnamed stream is flushed
// and closed at the end of the statement, so the file is complete before the next line of a test
// reads it or starts the command.
void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes.toStdString();
}

// A small picture of the kind the file name's extension tells.
void writePicture(const QByteArray &path, int width = 96, int height = 64)
{
    // xyz makes a two-band image holding each pixel's x and y. The three bands built from them
    // give a picture whose colour changes across it, so encoders have real content. For example,
    // pixel (10, 20) becomes 20, 60, 30 before the cast.
    const vips::VImage xy = vips::VImage::xyz(width, height);
    const vips::VImage picture = (xy[0] * 2).bandjoin(xy[1] * 3).bandjoin(xy[0] + xy[1]).cast(VIPS_FORMAT_UCHAR);
    // write_to_file picks the saver from the name's extension, so "a.png" is written as PNG and
    // "a.jpg" as JPEG. The default 96 x 64 is the source size that many expected sizes in the
    // tests are worked out from.
    picture.write_to_file(path.constData());
}

// Red, green and blue thirds from left to right, stored on its side
// (orientation 6): upright, red is at the top.
void writeSidewaysThirds(const QByteArray &path)
{
    // Makes a 300 x 300 image of one colour: black fixes the size, and new_from_image gives every
    // pixel the three values in `colour`.
    const auto solid = [](std::vector<double> colour) {
        return vips::VImage::black(300, 300).new_from_image(colour).cast(VIPS_FORMAT_UCHAR);
    };
    // Three squares joined left to right make a 900 x 300 stored picture. The sRGB interpretation
    // marks the three bands as colour, so the saver treats them as RGB.
    vips::VImage picture = solid({255, 0, 0})
                               .join(solid({0, 255, 0}), VIPS_DIRECTION_HORIZONTAL)
                               .join(solid({0, 0, 255}), VIPS_DIRECTION_HORIZONTAL)
                               .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    // Orientation 6 asks readers to turn the stored 900 x 300 picture a quarter turn, which gives
    // 300 x 900 upright. The EXIF size and crop tests work from that upright shape.
    picture.set(VIPS_META_ORIENTATION, 6);
    // "[Q=95]" is a save option carried in the file name. The high JPEG quality keeps the solid
    // thirds close to pure red, green and blue, which the centred fill test checks with narrow
    // bounds.
    picture.write_to_file((path + "[Q=95]").constData());
}

// Returns the size as "W x H", the same form the dry run prints in brackets, so a file's real size
// and the predicted size compare as plain bytes.
QByteArray sizeOf(const QByteArray &path)
{
    const vips::VImage picture = vips::VImage::new_from_file(path.constData());
    return QByteArray::number(picture.width()) + " x " + QByteArray::number(picture.height());
}

// Splits captured output into lines and drops the empty piece after the final newline. For
// example, "a\nb\n" gives "a" and "b", and empty output gives an empty list instead of one empty
// line.
QByteArrayList lines(const QByteArray &text)
{
    QByteArrayList all = text.split('\n');
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

// Returns the names of the entries directly inside `folder`, sorted by byte value.
// directory_iterator leaves out only "." and "..", so hidden files are listed too; the leftover
// and interrupt tests rely on that. A folder that does not exist throws.
QByteArrayList filesIn(const QByteArray &folder)
{
    QByteArrayList names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file and link below `folder`, relative to it, links not gone into.
QByteArrayList filesUnder(const QByteArray &folder)
{
    QByteArrayList files;
    const std::filesystem::path top = folder.toStdString();
    // recursive_directory_iterator does not follow links to folders by default, so a link is
    // listed as an entry and never entered.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(top)) {
        // is_directory follows a link, so a link to a folder reports a folder too. The is_symlink
        // test keeps such links in the list while real folders are left out. Folders that a run
        // makes therefore never appear here, only the files and links inside them.
        if (!entry.is_directory() || entry.is_symlink())
            files << QByteArray::fromStdString(entry.path().lexically_relative(top).native());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Holds what one run of the command gave. A status of -1 means the run timed out or ended
// abnormally, which no test expects, so a hung or crashed command fails the first status
// comparison.
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The command run in `folder`, with no display and no usable Qt platform
// plugin, which it must not need.
Result runCommand(const QByteArray &folder, const QList<QByteArray> &arguments, const QByteArray &input = {},
                  const QStringList &runAs = {})
{
    QProcess command;
    // The child gets a copy of this process's environment as it is at call time. The XDG variables
    // that usePresets sets in the test process therefore reach the command.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Asks for a platform name that does not exist. If the command tried to start a Qt GUI
    // platform it could not, so the tests would show that it depends on one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    command.setProcessEnvironment(environment);
    // Every path in the arguments and in the expected output is relative, so all of them resolve
    // against `folder`.
    command.setWorkingDirectory(QString::fromLocal8Bit(folder));
    QStringList texts;
    // decodeName gives each raw argument the QString form that QProcess takes.
    for (const QByteArray &argument : arguments)
        texts << QFile::decodeName(argument);
    // `runAs` is a command that runs the rest as another user.
    if (runAs.isEmpty())
        command.start(QStringLiteral(PICTAVO_RESIZE), texts);
    else
        command.start(runAs.first(), runAs.mid(1) + QStringList{QStringLiteral(PICTAVO_RESIZE)} + texts);
    // `input` carries a NUL- or newline-separated list for "--files-from -". Closing the write
    // side after it ends standard input, so a command reading "-" sees end of file instead of
    // waiting for more.
    command.write(input);
    command.closeWriteChannel();
    // Two minutes leaves room for the runs over large pictures. On a timeout or an abnormal exit
    // the default Result, with status -1, is returned, and the output is not read.
    if (!command.waitForFinished(120000) || command.exitStatus() != QProcess::NormalExit)
        return {};
    return {command.exitCode(), command.readAllStandardOutput(), command.readAllStandardError()};
}

// Size 800 on the height, not enlarged, quality 40, brightness menu item 30
// (+5), extra text "-x,y" with its comma escaped.
const QByteArray kSavedSettings = "# Pictavos version\n3.0\n# Main\n340,50,684,570\n# List\n5,50,330,570\n"
                                  "# Options\n1025,50\n# Last resize\n800,40,1,height,30\n# Rename\n"
                                  "Trip,-x%2Cy,3,2\n# EOF\n";

} // namespace

// Each test gets a fresh temporary folder holding an "in" subfolder, and runs the command there.
// The XDG variables that usePresets changes are restored after every test.
class ResizeCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The temporary folder's path as bytes. Every path built by at() starts from it.
    QByteArray root_;
    // Captured when the test object is made, before any test changes the variables, so cleanup()
    // can put the starting values back.
    QByteArray savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    QByteArray savedData_ = qgetenv("XDG_DATA_DIRS");

    // Returns the absolute path of a relative `name` inside the test's folder. For example,
    // at("in/a.jpg") is root_ + "/in/a.jpg".
    QByteArray at(const QByteArray &name) const { return root_ + '/' + name; }

    // The repository's built-in presets as the installed ones, and a user
    // folder of the test's own, holding `userPresets` (name, contents).
    void usePresets(const QList<std::pair<QByteArray, QByteArray>> &userPresets = {})
    {
        // Built-in presets go under share/pictavo/presets and the user's presets under
        // config/pictavo/presets. The XDG variables set below point the command at these two
        // folders.
        QDir(dir_->path()).mkpath(QStringLiteral("share/pictavo/presets"));
        QDir(dir_->path()).mkpath(QStringLiteral("config/pictavo/presets"));
        // A failed copy makes QVERIFY return from this helper, not from the calling test. The test
        // is already marked failed but still goes on.
        for (const char *name : {"mail-1024.preset", "thumbnail-300.preset", "web-1600.preset"})
            QVERIFY(QFile::copy(QStringLiteral(PICTAVO_BUILT_IN_PRESETS "/") + QLatin1String(name),
                                QFile::decodeName(at("share/pictavo/presets/" + QByteArray(name)))));
        // Each user preset is saved as "<name>.preset", so a test asks for it with --preset
        // <name>. A name shared with a built-in one, such as "mail-1024", sits in the user folder
        // beside the built-in copy in the share folder.
        for (const auto &[name, file] : userPresets)
            writeBytes(at("config/pictavo/presets/" + name + ".preset"), file);
        // The variables are set in this process and reach the child through runCommand's copy of
        // the environment; cleanup() restores them.
        qputenv("XDG_DATA_DIRS", at("share"));
        qputenv("XDG_CONFIG_HOME", at("config"));
    }

private slots:
    void initTestCase()
    {
        // vips must be started once before any picture helper runs. A nonzero result means the
        // library could not start, and every later test would fail.
        QVERIFY(VIPS_INIT("tst_resizecommand") == 0);
    }

    void init()
    {
        // Replacing the pointer destroys the previous test's QTemporaryDir, which removes its
        // folder and everything in it, so no test sees another test's files.
        dir_ = std::make_unique<QTemporaryDir>();
        root_ = QFile::encodeName(dir_->path());
        // Every test expects an "in" folder to exist; tests that need subfolders make those
        // themselves.
        QDir(dir_->path()).mkpath(QStringLiteral("in"));
    }

    void cleanup()
    {
        // Runs after every test, passed or failed, so one test's preset folders never reach the
        // next test's runs.
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("XDG_DATA_DIRS", savedData_);
    }

    // Folders hold sidecars, notes and the like beside the pictures: those
    // are passed over without a word (with --verbose, named) and leave the
    // status at 0, as in the window. A file named as an input must be a
    // picture.
    void foldersPassOverFilesThatAreNotPictures_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("list"); // for --files-from
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("written");
        QTest::addColumn<QByteArrayList>("notes");
        // Used for a non-picture named on the command line or in a list, which counts as a
        // failure. Found inside a folder, the same file is only skipped.
        const QByteArray notPicture = "pictavo-resize: in/notes.txt: not a picture";
        // Without -R only the top of "in" is read. a.xmp, data.json and notes.txt are the 3
        // skipped, .DS_Store is not counted, and "sub" is not entered.
        QTest::newRow("a folder") << QByteArrayList{"in"} << QByteArray() << 0 << QByteArrayList{"out/a.jpg"}
                                  << QByteArrayList{"pictavo-resize: 1 written, 3 skipped, 0 failed"};
        // With -R, sub/b.jpg is written as well, and sub/b.jpg.xmp is the 4th skip.
        QTest::newRow("-R") << QByteArrayList{"-R", "in"} << QByteArray() << 0
                            << QByteArrayList({"out/a.jpg", "out/b.jpg"})
                            << QByteArrayList{"pictavo-resize: 2 written, 4 skipped, 0 failed"};
        // --verbose gives each skip its own line, in path order, before the summary.
        QTest::newRow("--verbose") << QByteArrayList{"--verbose", "-R", "in"} << QByteArray() << 0
                                   << QByteArrayList({"out/a.jpg", "out/b.jpg"})
                                   << QByteArrayList({"pictavo-resize: in/a.xmp: not a picture, skipped",
                                                      "pictavo-resize: in/data.json: not a picture, skipped",
                                                      "pictavo-resize: in/notes.txt: not a picture, skipped",
                                                      "pictavo-resize: in/sub/b.jpg.xmp: not a picture, skipped",
                                                      "pictavo-resize: 2 written, 4 skipped, 0 failed"});
        // --quiet prints neither the written files nor the summary, and the status stays 0.
        QTest::newRow("--quiet") << QByteArrayList{"--quiet", "-R", "in"} << QByteArray() << 0 << QByteArrayList{}
                                 << QByteArrayList{};
        // Named directly, notes.txt fails and sets status 1, but a.jpg after it is still written.
        // The skipped count is 0 because nothing came from a folder.
        QTest::newRow("named") << QByteArrayList{"in/notes.txt", "in/a.jpg"} << QByteArray() << 1
                               << QByteArrayList{"out/a.jpg"}
                               << QByteArrayList({notPicture, "pictavo-resize: 1 written, 0 skipped, 1 failed"});
        // The list names notes.txt, which fails, and then the folder "in", whose three
        // non-pictures are skipped as in the first row.
        QTest::newRow("named in a list") << QByteArrayList{"--files-from", "list.txt"} << QByteArray("in/notes.txt\nin\n")
                                         << 1 << QByteArrayList{"out/a.jpg"}
                                         << QByteArrayList({notPicture, "pictavo-resize: 1 written, 3 skipped, 1 failed"});
    }

    // Builds the same tree for every row. The list file is written even when a row leaves it empty
    // and does not use it.
    void foldersPassOverFilesThatAreNotPictures()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, list);
        QFETCH(int, status);
        QFETCH(QByteArrayList, written);
        QFETCH(QByteArrayList, notes);
        QDir(dir_->path()).mkpath(QStringLiteral("in/sub"));
        writePicture(at("in/a.jpg"));
        writeBytes(at("in/a.xmp"), "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
        writeBytes(at("in/data.json"), "{}");
        writeBytes(at("in/notes.txt"), "not a picture\n");
        // A hidden file that no row counts as skipped.
        writeBytes(at("in/.DS_Store"), "hidden");
        writePicture(at("in/sub/b.jpg"));
        writeBytes(at("in/sub/b.jpg.xmp"), "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
        writeBytes(at("list.txt"), list);

        // "-o out" comes first, then the row's own options and inputs.
        const Result run = runCommand(root_, QByteArrayList{"-o", "out"} + arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(lines(run.out), written);
        QCOMPARE(lines(run.err), notes);
    }

    // The output folder is made when the first file is written: a run that
    // writes nothing leaves none behind.
    void theOutputFolderComesWithTheFirstFile_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("notes");
        QTest::addColumn<bool>("made");
        // Nothing can be read, so no folder is made, even though -o names one.
        QTest::newRow("a missing input") << QByteArrayList{"missing.jpg"} << QByteArray("out") << 1
                                         << QByteArrayList({"pictavo-resize: missing.jpg: cannot read: No such file "
                                                            "or directory",
                                                            "pictavo-resize: 0 written, 0 skipped, 1 failed"})
                                         << false;
        // "in" holds only notes.txt, which is skipped. With nothing written, "out" must not exist
        // after the run.
        QTest::newRow("no pictures in the folder") << QByteArrayList{"in"} << QByteArray("out") << 0
                                                   << QByteArrayList{"pictavo-resize: 0 written, 1 skipped, 0 failed"}
                                                   << false;
        // x/y/z is made as a whole path when a.png is written. The one skip is notes.txt, from
        // "in".
        QTest::newRow("a picture, three folders down")
            << QByteArrayList{"in", "a.png"} << QByteArray("x/y/z") << 0
            << QByteArrayList{"pictavo-resize: 1 written, 1 skipped, 0 failed"} << true;
        // "taken" is a regular file, so making the folder fails with the system's text for that
        // case. The failure counts against the input, and the status is 1.
        QTest::newRow("a file in the way") << QByteArrayList{"a.png"} << QByteArray("taken") << 1
                                           << QByteArrayList({"pictavo-resize: taken: cannot make the output folder: "
                                                              "Not a directory",
                                                              "pictavo-resize: 0 written, 0 skipped, 1 failed"})
                                           << false;
    }

    void theOutputFolderComesWithTheFirstFile()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, output);
        QFETCH(int, status);
        QFETCH(QByteArrayList, notes);
        QFETCH(bool, made);
        // The files for all rows are made every time; which of them a row uses depends on its
        // arguments.
        writeBytes(at("in/notes.txt"), "not a picture\n");
        writePicture(at("a.png"));
        writeBytes(at("taken"), "a file");
        const Result run = runCommand(root_, QByteArrayList{"-o", output} + arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(lines(run.err), notes);
        // `made` says whether the output path exists as a folder after the run. The printed list
        // must match: one line for a.jpg, or none.
        QCOMPARE(QFileInfo(QFile::decodeName(at(output))).isDir(), made);
        QCOMPARE(lines(run.out), made ? QByteArrayList{output + "/a.jpg"} : QByteArrayList{});
    }

    // Bad inputs get one line each, naming the file and the reason, and the
    // run goes on with the next; the written files are printed in list order.
    void eachInputIsWrittenOrNamedWithItsReason()
    {
        writePicture(at("in/a.jpg"));
        writePicture(at("in/b.png"));
        // This name holds a byte above 0x7F. It must come back unchanged in the printed path and
        // in the folder listing.
        writePicture(at("in/caf\xE9.jpg"));
        // Cut pictures, whose decoders have warnings of their own to give.
        for (const QByteArray kind : {"jpg", "png"}) {
            // Each broken file is the first half of a real 400 x 300 picture, so its header reads
            // but its pixel data ends early. The whole file is then removed, so only the cut copy
            // is an input.
            writePicture(at("in/whole." + kind), 400, 300);
            const QByteArray whole = contents(at("in/whole." + kind));
            writeBytes(at("in/broken." + kind), whole.left(whole.size() / 2));
            QDir(dir_->path()).remove(QString::fromLatin1("in/whole." + kind));
        }
        writeBytes(at("in/notes.txt"), "not a picture\n");
        // A PGM header that declares 60000 x 60000 pixels, with no pixel data after it. The
        // command refuses it as too large instead of trying to decode it.
        writeBytes(at("in/huge.pgm"), "P5\n60000 60000\n255\n");

        // There are two inputs, the folder and a missing file. The folder's entries are taken in
        // name order, as the expected lines show.
        const Result run = runCommand(root_, {"-o", "out", "-W", "64", "in", "missing.jpg"});
        QCOMPARE(run.status, 1);
        // Only the three whole pictures are written. notes.txt is the one skip. The two cut
        // pictures, the huge one and the missing file are the four failures, and each is reported
        // before the summary.
        QCOMPARE(lines(run.out), QByteArrayList({"out/a.jpg", "out/b.jpg", "out/caf\xE9.jpg"}));
        // The folder's notes are no picture, and not a problem.
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: in/broken.jpg: damaged",
                                                 "pictavo-resize: in/broken.png: damaged",
                                                 "pictavo-resize: in/huge.pgm: too large",
                                                 "pictavo-resize: missing.jpg: cannot read: No such file or directory",
                                                 "pictavo-resize: 3 written, 1 skipped, 4 failed"}));
        QCOMPARE(filesIn(at("out")), QByteArrayList({"a.jpg", "b.jpg", "caf\xE9.jpg"}));
        // Each written file is 64 wide. 96 x 64 at width 64 gives a height of 64 * 64 / 96 =
        // 42.67, and the file is 42 high.
        for (const QByteArray &name : filesIn(at("out"))) {
            const vips::VImage written = vips::VImage::new_from_file(at("out/" + name).constData());
            QCOMPARE(written.width(), 64);
            QCOMPARE(written.height(), 42);
        }

        // Run again on the pictures alone: everything is there, nothing is written.
        const QByteArray before = contents(at("out/a.jpg"));
        // Saves a.jpg's bytes, then runs again. The default answer to an existing file is to skip
        // it, so even a new width of 32 writes nothing, the status is 0, and out/a.jpg keeps the
        // bytes saved before.
        const Result again = runCommand(root_, {"-o", "out", "-W", "32", "in/a.jpg", "in/b.png"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, QByteArray());
        QCOMPARE(lines(again.err), QByteArrayList({"pictavo-resize: out/a.jpg exists, skipped",
                                                   "pictavo-resize: out/b.jpg exists, skipped",
                                                   "pictavo-resize: 0 written, 2 skipped, 0 failed"}));
        QCOMPARE(contents(at("out/a.jpg")), before);
    }

    void existingFilesMeetTheThreeAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("written");
        QTest::addColumn<QByteArrayList>("notes");
        QTest::addColumn<bool>("oldKept");
        // x.jpg and x.png both map to out/x.jpg, so the second input gets "-2". This note appears
        // under both answers that get as far as x.png.
        const QByteArray numbered = "pictavo-resize: in/x.png: named out/x-2.jpg, since an earlier input took out/x.jpg";
        // skip: the old out/a.jpg is kept, and b, x and x-2 are still written.
        QTest::newRow("skip") << QByteArray("skip") << 0 << QByteArrayList({"out/b.jpg", "out/x.jpg", "out/x-2.jpg"})
                              << QByteArrayList({"pictavo-resize: out/a.jpg exists, skipped", numbered,
                                                 "pictavo-resize: 3 written, 1 skipped, 0 failed"})
                              << true;
        // replace: a.jpg is overwritten, so four files are written and only the numbering note
        // remains.
        QTest::newRow("replace") << QByteArray("replace") << 0
                                 << QByteArrayList({"out/a.jpg", "out/b.jpg", "out/x.jpg", "out/x-2.jpg"})
                                 << QByteArrayList{numbered, "pictavo-resize: 4 written, 0 skipped, 0 failed"} << false;
        // stop: the first existing file ends the run before b.jpg is tried. That file counts as
        // skipped, and the status is 1.
        QTest::newRow("stop") << QByteArray("stop") << 1 << QByteArrayList()
                              << QByteArrayList({"pictavo-resize: out/a.jpg exists, stopped",
                                                 "pictavo-resize: 0 written, 1 skipped, 0 failed"})
                              << true;
    }

    // A second input of the same name is numbered: a run never replaces a
    // file it wrote.
    void existingFilesMeetTheThreeAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QByteArrayList, written);
        QFETCH(QByteArrayList, notes);
        QFETCH(bool, oldKept);
        // The four inputs, in this order. Only out/a.jpg exists beforehand.
        for (const char *name : {"in/a.jpg", "in/b.jpg", "in/x.jpg", "in/x.png"})
            writePicture(at(name));
        QDir(dir_->path()).mkpath(QStringLiteral("out"));
        // "old" is not a picture, so comparing the bytes afterwards shows whether the file was
        // replaced.
        writeBytes(at("out/a.jpg"), "old");

        const Result run = runCommand(
            root_, {"-o", "out", "--on-exists", answer, "in/a.jpg", "in/b.jpg", "in/x.jpg", "in/x.png"});
        QCOMPARE(run.status, status);
        QCOMPARE(lines(run.out), written);
        QCOMPARE(lines(run.err), notes);
        QCOMPARE(contents(at("out/a.jpg")) == "old", oldKept);
    }

    // A failed write names the file and the reason, and the run goes on.
    void aFailedWriteIsReported()
    {
        writePicture(at("in/a.jpg"));
        writePicture(at("in/b.jpg"));
        // out/a.jpg is a folder with a subfolder in it, so the picture cannot be written there
        // even with replace, while b.jpg still can.
        QDir(dir_->path()).mkpath(QStringLiteral("out/a.jpg/inside"));
        const Result run = runCommand(root_, {"-o", "out", "--on-exists", "replace", "in/a.jpg", "in/b.jpg"});
        QCOMPARE(run.status, 1);
        QCOMPARE(lines(run.out), QByteArrayList{"out/b.jpg"});
        // Two lines: the failure, whose reason text comes from the system and is checked only by
        // its start, then the summary.
        QCOMPARE(lines(run.err).size(), 2);
        QVERIFY2(run.err.startsWith("pictavo-resize: in/a.jpg: cannot write out/a.jpg: "), run.err.constData());
        QCOMPARE(lines(run.err)[1], QByteArray("pictavo-resize: 1 written, 0 skipped, 1 failed"));
        // The folder named a.jpg is still there, beside the written b.jpg.
        QCOMPARE(filesIn(at("out")), QByteArrayList({"a.jpg", "b.jpg"}));
    }

    // A source that went away after it was listed, or that this user may not
    // read, cannot be read: it is neither "not a picture" nor "damaged".
    void sourcesThatCannotBeReadSaySo()
    {
        QStringList runAs;
        // Mode 0 stops every user except the superuser from reading. Under root the command is
        // therefore run through setpriv as user and group 65534, with no extra groups.
        if (::geteuid() == 0) {
            // The superuser reads every file: the run is made as nobody.
            runAs = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            // The temporary folder is made for its owner only. Opening it and "in" to others lets
            // the other user reach the inputs.
            QVERIFY(::chmod(root_.constData(), 0755) == 0);
            QVERIFY(::chmod(at("in").constData(), 0755) == 0);
            // The other user needs an output folder it may write into, so one is made and given to
            // that user.
            QDir(dir_->path()).mkpath(QStringLiteral("out"));
            QVERIFY(::chown(at("out").constData(), 65534, 65534) == 0);
        }
        writePicture(at("in/a.jpg"));
        writePicture(at("in/secret.jpg"));
        QVERIFY(::chmod(at("in/a.jpg").constData(), 0644) == 0);
        // With mode 0 the file's owner cannot read it either, so the second part of this test does
        // not need another user.
        QVERIFY(::chmod(at("in/secret.jpg").constData(), 0) == 0);
        // Runs with empty input. `runAs` stays empty unless the test runs as root.
        const Result run = runCommand(root_, {"-o", "out", "in/a.jpg", "in/secret.jpg"}, {}, runAs);
        QCOMPARE(run.status, 1);
        QCOMPARE(lines(run.out), QByteArrayList{"out/a.jpg"});
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: in/secret.jpg: cannot read: Permission denied",
                                                 "pictavo-resize: 1 written, 0 skipped, 1 failed"}));

        // Gone while the run works on the first, large pictures.
        QStringList arguments{"-j", "1", "-o", "gone"};
        // large.png is only the source of the twelve copies and is not an input itself. -j 1 takes
        // the inputs one at a time, so the last one is reached well after the first is written.
        writePicture(at("in/large.png"), 2400, 1800);
        for (int i = 0; i < 12; ++i) {
            const QByteArray name = "in/copy" + QByteArray::number(i) + ".png";
            QVERIFY(QFile::copy(QFile::decodeName(at("in/large.png")), QFile::decodeName(at(name))));
            arguments << QFile::decodeName(name);
        }
        // Started directly instead of through runCommand, so the test can act while the run is
        // under way. The environment is this process's own.
        QProcess command;
        command.setWorkingDirectory(dir_->path());
        command.start(QStringLiteral(PICTAVO_RESIZE), arguments);
        // The first line on standard output means one picture has been written. copy11, the last
        // input, is removed at that point, while the run is still on earlier copies.
        QVERIFY(command.waitForReadyRead(60000));
        QVERIFY(QFile::remove(QFile::decodeName(at("in/copy11.png"))));
        QVERIFY(command.waitForFinished(120000));
        // 11 of the 12 are written and the removed one fails, so the status is 1. The error says
        // "cannot read", not damaged or not a picture.
        QCOMPARE(command.exitCode(), 1);
        QCOMPARE(lines(command.readAllStandardError()),
                 QByteArrayList({"pictavo-resize: in/copy11.png: cannot read: No such file or directory",
                                 "pictavo-resize: 11 written, 0 skipped, 1 failed"}));
        QCOMPARE(filesIn(at("gone")).size(), 11);
    }

    // A folder that takes no more files ends the run at the first such
    // failure, instead of one line for every input left.
    void aFullFolderEndsTheRun()
    {
        // Mounting a file system needs root; other users skip the test.
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QDir(dir_->path()).mkpath(QStringLiteral("out"));
        // A 64 KB tmpfs mounted on "out" fills after very few pictures.
        if (::mount("tmpfs", at("out").constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("tmpfs cannot be mounted here: %1").arg(strerror(errno))));
        // -j 1 writes one file at a time, so the first write that runs out of space is the one
        // that ends the run.
        QList<QByteArray> arguments{"-o", "out", "-j", "1"};
        for (int i = 0; i < 30; ++i) {
            const QByteArray name = "in/photo" + QByteArray::number(i) + ".png";
            // Thirty pictures of 1200 x 900 are far more than 64 KB can hold.
            writePicture(at(name), 1200, 900);
            arguments << name;
        }
        const Result run = runCommand(root_, arguments);
        // The files are listed before the mount is detached, since afterwards "out" shows the
        // empty folder underneath. MNT_DETACH unmounts lazily, so a busy mount does not block the
        // cleanup.
        const QByteArrayList left = filesIn(at("out"));
        ::umount2(at("out").constData(), MNT_DETACH);
        QCOMPARE(run.status, 1);
        const QByteArrayList notes = lines(run.err);
        // Exactly three lines: the write that ran out of space, the stop, and the summary. The
        // inputs after the stop count neither as failed nor as skipped, so the summary shows one
        // failure.
        QCOMPARE(notes.size(), 3);
        QVERIFY2(notes[0].endsWith(": No space left on device"), notes[0].constData());
        QCOMPARE(notes[1], QByteArray("pictavo-resize: out: stopped, since no later file can be written there either"));
        QCOMPARE(notes[2], "pictavo-resize: " + QByteArray::number(left.size()) + " written, 0 skipped, 1 failed");
        // Every file left in the folder was printed as written, and fewer than all 30 fit.
        QCOMPARE(lines(run.out).size(), left.size());
        QVERIFY(left.size() < 30);
    }

    // A run removes the hidden files that a killed run of the program left,
    // once they are older than any run under way could have made; a dry run
    // touches nothing.
    void leftoversOfAKilledRunAreRemoved()
    {
        writePicture(at("in/a.jpg"));
        QDir(dir_->path()).mkpath(QStringLiteral("out"));
        // Three hidden names beginning with ".pictavo-", each holding part of a file's bytes.
        for (const char *name : {"out/.pictavo-Ab12Cd", "out/.pictavo-Fresh1", "out/.pictavo-notours"})
            writeBytes(at(name), "partial");
        // One hour back for both entries that utimensat takes, access time and modification time.
        const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        // Fresh1 keeps its current time; the other two are made an hour old.
        for (const char *name : {"out/.pictavo-Ab12Cd", "out/.pictavo-notours"})
            QVERIFY(::utimensat(AT_FDCWD, at(name).constData(), old, 0) == 0);

        // The dry run must leave all three files in place.
        QCOMPARE(runCommand(root_, {"-n", "-o", "out", "in/a.jpg"}).status, 0);
        QCOMPARE(filesIn(at("out")).size(), 3);
        QCOMPARE(runCommand(root_, {"-o", "out", "in/a.jpg"}).status, 0);
        // Only the old Ab12Cd is removed. Fresh1 is too recent, and notours stays although it is
        // old, so the prefix and the age alone do not make a file a leftover.
        QCOMPARE(filesIn(at("out")), QByteArrayList({".pictavo-Fresh1", ".pictavo-notours", "a.jpg"}));

        // Beside the pictures, in each folder the run writes into.
        QDir(dir_->path()).mkpath(QStringLiteral("in/small"));
        // An old leftover inside the folder that --beside small will write into.
        writeBytes(at("in/small/.pictavo-Ef34Gh"), "partial");
        QVERIFY(::utimensat(AT_FDCWD, at("in/small/.pictavo-Ef34Gh").constData(), old, 0) == 0);
        // With --beside the run writes into in/small and clears the old leftover there too,
        // leaving only a.jpg.
        QCOMPARE(runCommand(root_, {"--beside", "small", "in/a.jpg"}).status, 0);
        QCOMPARE(filesIn(at("in/small")), QByteArrayList({"a.jpg"}));
    }

    // Lists too long for a command line, split over machines: every input is
    // written by exactly one shard, and renamed files never collide.
    void shardsOfAListFileCoverEveryInputOnce()
    {
        QByteArray list;
        for (int i = 0; i < 7; ++i) {
            // The fourth name holds a newline, which only a NUL-separated list can carry; hence
            // "-0".
            const QByteArray name = "in/photo " + QByteArray::number(i) + (i == 3 ? "\nsecond line" : "") + ".jpg";
            writePicture(at(name));
            // Each name ends with a NUL. The list is given on standard input and read through
            // "--files-from -".
            list += name + '\0';
        }
        QByteArrayList written;
        for (int shard = 0; shard < 3; ++shard) {
            // The specs are "0/3", "1/3" and "2/3"; together they must cover all 7 inputs.
            const QByteArray spec = QByteArray::number(shard) + "/3";
            const Result run = runCommand(root_, {"-o", "out", "--files-from", "-", "-0", "--shard", spec,
                                                  "--rename", "Trip", "--digits", "2"},
                                          list);
            QCOMPARE(run.status, 0);
            // Shard 0 writes three of the 7 inputs and shards 1 and 2 write two each.
            const int count = shard == 0 ? 3 : 2;
            QCOMPARE(run.err, "pictavo-resize: " + QByteArray::number(count) + " written, 0 skipped, 0 failed\n");
            written += lines(run.out);
        }
        // The output of all shards together, sorted, holds each of Trip-00 to Trip-06 once. If
        // each shard counted from 00 on its own, two shards would both write Trip-00.
        std::sort(written.begin(), written.end());
        QCOMPARE(written, QByteArrayList({"out/Trip-00.jpg", "out/Trip-01.jpg", "out/Trip-02.jpg", "out/Trip-03.jpg",
                                          "out/Trip-04.jpg", "out/Trip-05.jpg", "out/Trip-06.jpg"}));
    }

    // A dry run checks every input as a run would, tells each file's size,
    // and writes nothing, not even the output folder.
    void aDryRunPrintsWhatWouldBeWritten()
    {
        QDir(dir_->path()).mkpath(QStringLiteral("in/sub"));
        writePicture(at("in/IMG_2.jpg"));
        writePicture(at("in/IMG_10.png"));
        writePicture(at("in/sub/IMG_1.jpg"));
        writeBytes(at("in/sub/readme.txt"), "text");
        // The list names IMG_10 and then IMG_2, with a blank line between them that is passed
        // over. Both files are also inside "in".
        writeBytes(at("list.txt"), "in/IMG_10.png\n\nin/IMG_2.jpg\n");
        // -R reads the folder first and then the list, in the order the command line gives them.
        const Result run = runCommand(root_, {"-n", "-R", "-o", "out", "--suffix", "-s", "in", "--files-from", "list.txt"});
        QCOMPARE(run.status, 0);
        // Within the folder IMG_2 comes before IMG_10, so the numbers in the names set the order,
        // not their first bytes. At the default width 640, 96 x 64 becomes 640 x 426 (426.67, cut
        // down). The list's repeats get "-2" before the suffix.
        QCOMPARE(lines(run.out), QByteArrayList({"in/IMG_2.jpg -> out/IMG_2-s.jpg (640 x 426)",
                                                 "in/IMG_10.png -> out/IMG_10-s.jpg (640 x 426)",
                                                 "in/sub/IMG_1.jpg -> out/IMG_1-s.jpg (640 x 426)",
                                                 "in/IMG_10.png -> out/IMG_10-2-s.jpg (640 x 426)",
                                                 "in/IMG_2.jpg -> out/IMG_2-2-s.jpg (640 x 426)"}));
        // Only readme.txt is skipped. The dry run's summary says "to write" where a real run says
        // "written".
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: in/IMG_10.png: named out/IMG_10-2-s.jpg, since an "
                                                 "earlier input took out/IMG_10-s.jpg",
                                                 "pictavo-resize: in/IMG_2.jpg: named out/IMG_2-2-s.jpg, since an "
                                                 "earlier input took out/IMG_2-s.jpg",
                                                 "pictavo-resize: 5 to write, 1 skipped, 0 failed"}));
        // Nothing is made, not even "out".
        QVERIFY(!QFileInfo::exists(QFile::decodeName(at("out"))));
    }

    // The size a dry run tells is the written picture's, turned as asked.
    void aDryRunTellsTheSize_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("size");
        // From 96 x 64, width 48 gives height 48 * 64 / 96 = 32.
        QTest::newRow("width") << QByteArrayList{"-W", "48"} << QByteArray("48 x 32");
        // Height 48 gives width 96 * 48 / 64 = 72.
        QTest::newRow("height") << QByteArrayList{"-H", "48"} << QByteArray("72 x 48");
        // Turned a quarter, the picture is 64 x 96 before sizing, so width 48 gives height 72.
        QTest::newRow("turned") << QByteArrayList{"-W", "48", "-r", "90"} << QByteArray("48 x 72");
        // Width 2000 would enlarge the picture, so --no-enlarge keeps 96 x 64.
        QTest::newRow("not enlarged") << QByteArrayList{"-W", "2000", "--no-enlarge"} << QByteArray("96 x 64");
        // Without --no-enlarge the picture grows: height 640 gives width 960.
        QTest::newRow("enlarged") << QByteArrayList{"-H", "640"} << QByteArray("960 x 640");
        // Fill writes exactly the size asked for and crops what does not fit.
        QTest::newRow("filled") << QByteArrayList{"--fill", "50x50"} << QByteArray("50 x 50");
        // Half of each side: 48 x 32.
        QTest::newRow("scaled") << QByteArrayList{"--scale", "50%"} << QByteArray("48 x 32");
    }

    void aDryRunTellsTheSize()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, size);
        writePicture(at("in/a.png"), 96, 64);
        // "-n" comes first and the row's options follow the input, so options placed after inputs
        // are read as well.
        const Result run = runCommand(root_, QByteArrayList{"-n", "-o", "out", "in/a.png"} + arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, "in/a.png -> out/a.jpg (" + size + ")\n");
        QCOMPARE(run.err, QByteArray("pictavo-resize: 1 to write, 0 skipped, 0 failed\n"));
    }

    // Each size method writes its exact size, on landscape, portrait and
    // square pictures, one turned by its EXIF orientation, beyond 2560
    // pixels, and not enlarged; the dry run tells the same size.
    void eachSizeMethodWritesItsSize_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("size");
        const QByteArray landscape = "landscape.png"; // 400 x 300
        const QByteArray portrait = "portrait.png";   // 300 x 400
        const QByteArray square = "square.png";       // 300 x 300
        // Made by writeSidewaysThirds. The sizes below apply to the upright 300 x 900 picture.
        const QByteArray sideways = "sideways.jpg";   // 900 x 300 stored, 300 x 900 upright
        // Long edge 200 on 400 x 300 gives 200 x 150; on the portrait the 400 side is the long
        // one.
        QTest::newRow("long edge, landscape") << landscape << QByteArrayList{"--long-edge", "200"} << QByteArray("200 x 150");
        QTest::newRow("long edge, portrait") << portrait << QByteArrayList{"--long-edge", "200"} << QByteArray("150 x 200");
        // 3000 is above 2560, the upper end for -W and -H, yet allowed here, since the edge
        // options accept up to 16384.
        QTest::newRow("long edge, square beyond 2560") << square << QByteArrayList{"--long-edge=3000"}
                                                       << QByteArray("3000 x 3000");
        QTest::newRow("long edge, not enlarged") << landscape << QByteArrayList{"--long-edge", "3000", "--no-enlarge"}
                                                 << QByteArray("400 x 300");
        // Short edge 100 on 400 x 300: 400 * 100 / 300 = 133.3, written as 133.
        QTest::newRow("short edge, landscape") << landscape << QByteArrayList{"--short-edge", "100"} << QByteArray("133 x 100");
        QTest::newRow("short edge, portrait") << portrait << QByteArrayList{"--short-edge", "100"} << QByteArray("100 x 133");
        // 2700 on the short side of 400 x 300 gives 3600 x 2700.
        QTest::newRow("short edge, beyond 2560") << landscape << QByteArrayList{"--short-edge", "2700"}
                                                 << QByteArray("3600 x 2700");
        QTest::newRow("fit, landscape") << landscape << QByteArrayList{"--fit", "200x200"} << QByteArray("200 x 150");
        // 300 x 400 within 200 x 100 is bounded by the height: 300 * 100 / 400 = 75.
        QTest::newRow("fit, portrait") << portrait << QByteArrayList{"--fit", "200x100"} << QByteArray("75 x 100");
        // An upper-case X between the numbers is accepted. A square bounded by 160 x 90 takes the
        // smaller side, 90.
        QTest::newRow("fit, square") << square << QByteArrayList{"--fit", "160X90"} << QByteArray("90 x 90");
        QTest::newRow("fit, not enlarged") << landscape << QByteArrayList{"--no-enlarge", "--fit", "5000x5000"}
                                           << QByteArray("400 x 300");
        QTest::newRow("fill, landscape") << landscape << QByteArrayList{"--fill", "100x100"} << QByteArray("100 x 100");
        QTest::newRow("fill, portrait") << portrait << QByteArrayList{"--fill", "160x90"} << QByteArray("160 x 90");
        QTest::newRow("fill, beyond 2560") << landscape << QByteArrayList{"--fill", "3000x100"} << QByteArray("3000 x 100");
        // Without enlarging, fill keeps the asked square shape at the largest size that 400 x 300
        // gives without growing: 300 x 300.
        QTest::newRow("fill, not enlarged") << landscape << QByteArrayList{"--fill", "800x800", "--no-enlarge"}
                                            << QByteArray("300 x 300");
        // The focus words, given before or after --fill, change which part is kept but not the
        // size.
        QTest::newRow("fill, attention") << square << QByteArrayList{"--fill", "120x80", "--focus", "attention"}
                                         << QByteArray("120 x 80");
        QTest::newRow("fill, center") << square << QByteArrayList{"--focus", "center", "--fill", "120x80"}
                                      << QByteArray("120 x 80");
        QTest::newRow("scale, landscape") << landscape << QByteArrayList{"--scale", "50%"} << QByteArray("200 x 150");
        // 33 without "%" is read as a percentage: 400 * 0.33 = 132 and 300 * 0.33 = 99.
        QTest::newRow("scale, rounded down") << landscape << QByteArrayList{"--scale", "33"} << QByteArray("132 x 99");
        // 400% of 300 is 1200.
        QTest::newRow("scale, square 400 %") << square << QByteArrayList{"--scale=400%"} << QByteArray("1200 x 1200");
        // With --no-enlarge, 400% stays at the picture's own size.
        QTest::newRow("scale, not enlarged") << landscape << QByteArrayList{"--scale", "400", "--no-enlarge"}
                                             << QByteArray("400 x 300");
        // The upright shape is 300 x 900, so long edge 300 gives 100 x 300. This shows the
        // orientation is applied before sizing.
        QTest::newRow("EXIF, long edge") << sideways << QByteArrayList{"--long-edge", "300"} << QByteArray("100 x 300");
        // Short edge 150 on the upright 300 x 900 gives 150 x 450.
        QTest::newRow("EXIF, short edge") << sideways << QByteArrayList{"--short-edge", "150"} << QByteArray("150 x 450");
        QTest::newRow("EXIF, fit") << sideways << QByteArrayList{"--fit", "300x300"} << QByteArray("100 x 300");
        QTest::newRow("EXIF, fill") << sideways << QByteArrayList{"--fill", "200x100"} << QByteArray("200 x 100");
        QTest::newRow("EXIF, fill attention") << sideways << QByteArrayList{"--fill", "100x200", "--focus", "attention"}
                                              << QByteArray("100 x 200");
        // 10% of the upright 300 x 900 is 30 x 90.
        QTest::newRow("EXIF, scale") << sideways << QByteArrayList{"--scale", "10%"} << QByteArray("30 x 90");
        // -r 90 turns the upright 300 x 900 into 900 x 300, and fitting that within 300 x 300
        // gives 300 x 100.
        QTest::newRow("EXIF, turned, fit") << sideways << QByteArrayList{"-r", "90", "--fit", "300x300"}
                                           << QByteArray("300 x 100");
    }

    void eachSizeMethodWritesItsSize()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, size);
        writePicture(at("in/landscape.png"), 400, 300);
        writePicture(at("in/portrait.png"), 300, 400);
        writePicture(at("in/square.png"), 300, 300);
        writeSidewaysThirds(at("in/sideways.jpg"));
        const QByteArray input = "in/" + source;
        // The output name is the source's stem with ".jpg", the default format; portrait.png gives
        // out/portrait.jpg.
        const QByteArray output = "out/" + source.left(source.indexOf('.')) + ".jpg";

        // The dry run goes first and must predict the size. The real run must then write exactly
        // that size.
        const Result dry = runCommand(root_, QByteArrayList{"-n", "-o", "out", input} + arguments);
        QCOMPARE(dry.status, 0);
        QCOMPARE(dry.out, input + " -> " + output + " (" + size + ")\n");
        const Result run = runCommand(root_, QByteArrayList{"-o", "out", input} + arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, output + '\n');
        QCOMPARE(sizeOf(at(output)), size);
    }

    // A centred fill of a photo turned by its EXIF orientation keeps the
    // middle of what is seen: the green third.
    void aCentredFillKeepsTheMiddleOfWhatIsSeen()
    {
        writeSidewaysThirds(at("in/sideways.jpg"));
        // Upright, the picture is 300 x 900, with green over rows 300 to 599. A centred square
        // crop keeps that middle 300 x 300, which is all green, scaled down to 150.
        const Result run = runCommand(root_, {"-o", "out", "--fill", "150x150", "in/sideways.jpg"});
        QCOMPARE(run.status, 0);
        const vips::VImage written = vips::VImage::new_from_file(at("out/sideways.jpg").constData());
        QCOMPARE(QSize(written.width(), written.height()), QSize(150, 150));
        // Checks four points 8 pixels in from each corner, plus the centre. The margin stays clear
        // of colour bleeding at the picture's edges.
        for (const auto &[x, y] : {std::pair{8, 8}, {141, 8}, {8, 141}, {141, 141}, {75, 75}}) {
            const std::vector<double> pixel = written.getpoint(x, y);
            // Loose bounds allow for the changes JPEG makes to pure colours.
            QVERIFY2(pixel[0] < 16 && pixel[1] > 240 && pixel[2] < 16, qPrintable(QString("%1, %2").arg(x).arg(y)));
        }
    }

    void wrongCommandLines_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("error");
        // argv[0] is the program name that parseCommandLine expects; it is removed before the
        // command itself is run.
        const QByteArrayList base{"pictavo-resize", "-o", "out"};
        QTest::newRow("no output folder") << QByteArrayList{"pictavo-resize", "a.jpg"}
                                          << QByteArray("an output folder is required (-o DIR)");
        QTest::newRow("no inputs") << base << QByteArray("no input files or folders");
        QTest::newRow("width too small") << base + QByteArrayList{"-W", "15", "a.jpg"}
                                         << QByteArray("invalid width '15' (16 to 2560)");
        QTest::newRow("height not a number") << base + QByteArrayList{"--height=12x", "a.jpg"}
                                             << QByteArray("invalid height '12x' (16 to 2560)");
        QTest::newRow("both sides") << base + QByteArrayList{"-W", "100", "-H", "100", "a.jpg"}
                                    << QByteArray("--width and --height exclude each other");
        QTest::newRow("width and fit") << base + QByteArrayList{"--fit", "100x100", "-W", "100", "a.jpg"}
                                       << QByteArray("--width and --fit exclude each other");
        QTest::newRow("height and scale") << base + QByteArrayList{"-H", "100", "--scale=50%", "a.jpg"}
                                          << QByteArray("--height and --scale exclude each other");
        QTest::newRow("long and short edge") << base + QByteArrayList{"--short-edge", "100", "--long-edge", "100", "a.jpg"}
                                             << QByteArray("--long-edge and --short-edge exclude each other");
        QTest::newRow("fit and fill") << base + QByteArrayList{"--fill=20x20", "--fit=30x30", "a.jpg"}
                                      << QByteArray("--fit and --fill exclude each other");
        // Three size options are given at once, and the error names only one pair of them.
        QTest::newRow("three sizes") << base + QByteArrayList{"--scale", "50", "--fill", "20x20", "--long-edge", "99", "a.jpg"}
                                     << QByteArray("--long-edge and --fill exclude each other");
        QTest::newRow("long edge too small") << base + QByteArrayList{"--long-edge", "15", "a.jpg"}
                                             << QByteArray("invalid long edge '15' (16 to 16384)");
        QTest::newRow("short edge too large") << base + QByteArrayList{"--short-edge=16385", "a.jpg"}
                                              << QByteArray("invalid short edge '16385' (16 to 16384)");
        QTest::newRow("fit of one side") << base + QByteArrayList{"--fit", "100", "a.jpg"}
                                         << QByteArray("invalid --fit '100' (WxH, each 16 to 16384)");
        QTest::newRow("fit too small") << base + QByteArrayList{"--fit", "100x15", "a.jpg"}
                                       << QByteArray("invalid --fit '100x15' (WxH, each 16 to 16384)");
        QTest::newRow("fill of three sides") << base + QByteArrayList{"--fill", "100x100x100", "a.jpg"}
                                             << QByteArray("invalid --fill '100x100x100' (WxH, each 16 to 16384)");
        QTest::newRow("fill with spaces") << base + QByteArrayList{"--fill", "100 x 100", "a.jpg"}
                                          << QByteArray("invalid --fill '100 x 100' (WxH, each 16 to 16384)");
        QTest::newRow("scale 0") << base + QByteArrayList{"--scale", "0%", "a.jpg"}
                                 << QByteArray("invalid scale '0%' (1% to 400%)");
        QTest::newRow("scale 401") << base + QByteArrayList{"--scale", "401", "a.jpg"}
                                   << QByteArray("invalid scale '401' (1% to 400%)");
        QTest::newRow("scale with two signs") << base + QByteArrayList{"--scale", "50%%", "a.jpg"}
                                              << QByteArray("invalid scale '50%%' (1% to 400%)");
        QTest::newRow("unknown focus") << base + QByteArrayList{"--fill", "20x20", "--focus", "faces", "a.jpg"}
                                       << QByteArray("invalid focus 'faces' (centre or attention)");
        QTest::newRow("focus without fill") << base + QByteArrayList{"--focus", "attention", "--fit", "20x20", "a.jpg"}
                                            << QByteArray("--focus applies only to --fill");
        QTest::newRow("focus alone") << base + QByteArrayList{"--focus=centre", "a.jpg"}
                                     << QByteArray("--focus applies only to --fill");
        QTest::newRow("quality 0") << base + QByteArrayList{"-q", "0", "a.jpg"}
                                   << QByteArray("invalid quality '0' (1 to 100)");
        QTest::newRow("brightness 26") << base + QByteArrayList{"-b", "26", "a.jpg"}
                                       << QByteArray("invalid brightness '26' (-25 to 25)");
        QTest::newRow("rotation 45") << base + QByteArrayList{"-r", "45", "a.jpg"}
                                     << QByteArray("invalid rotation '45' (0, 90, 180 or 270)");
        QTest::newRow("separator") << base + QByteArrayList{"--separator", ".", "a.jpg"}
                                   << QByteArray("invalid separator '.' (\"\", \" \", \"-\" or \"_\")");
        QTest::newRow("digits") << base + QByteArrayList{"--digits", "5", "a.jpg"}
                                << QByteArray("invalid digits '5' (2, 3 or 4)");
        QTest::newRow("on-exists") << base + QByteArrayList{"--on-exists", "ask", "a.jpg"}
                                   << QByteArray("invalid --on-exists 'ask' (skip, replace or stop)");
        QTest::newRow("shard past the count") << base + QByteArrayList{"--shard", "3/3", "a.jpg"}
                                              << QByteArray("invalid shard '3/3' (K/N with 0 <= K < N)");
        QTest::newRow("jobs 0") << base + QByteArrayList{"-j", "0", "a.jpg"}
                                << QByteArray("invalid number of jobs '0' (1 to 256)");
        QTest::newRow("null without a list") << base + QByteArrayList{"-0", "a.jpg"}
                                             << QByteArray("--null applies only to --files-from");
        QTest::newRow("location without metadata") << base + QByteArrayList{"--keep-location", "a.jpg"}
                                                   << QByteArray("--keep-location applies only to --keep-metadata");
        QTest::newRow("quiet and verbose") << base + QByteArrayList{"--verbose", "--quiet", "a.jpg"}
                                           << QByteArray("--quiet and --verbose exclude each other");
        QTest::newRow("unknown long option") << base + QByteArrayList{"--colour", "a.jpg"}
                                             << QByteArray("unrecognized option '--colour'");
        QTest::newRow("unknown short option") << base + QByteArrayList{"-x", "a.jpg"}
                                              << QByteArray("invalid option -- 'x'");
        QTest::newRow("missing argument") << base + QByteArrayList{"a.jpg", "--quality"}
                                          << QByteArray("option '--quality' requires an argument");
        QTest::newRow("unknown format") << base + QByteArrayList{"--format=gif", "a.jpg"}
                                        << QByteArray("invalid format 'gif' (jpeg, png, webp or avif)");
        QTest::newRow("format in capitals") << base + QByteArrayList{"--format", "JPEG", "a.jpg"}
                                            << QByteArray("invalid format 'JPEG' (jpeg, png, webp or avif)");
        QTest::newRow("size limit 0") << base + QByteArrayList{"--max-size=0", "a.jpg"}
                                      << QByteArray("invalid size limit '0' (1 to 2097151)");
        QTest::newRow("size limit with a unit") << base + QByteArrayList{"--max-size", "500k", "a.jpg"}
                                                << QByteArray("invalid size limit '500k' (1 to 2097151)");
        QTest::newRow("tree without -R") << base + QByteArrayList{"--keep-tree", "in"}
                                         << QByteArray("--keep-tree applies only to --recursive");
        QTest::newRow("beside and -o") << base + QByteArrayList{"--beside", "small", "a.jpg"}
                                       << QByteArray("--beside and --output-dir exclude each other");
        QTest::newRow("beside and the tree")
            << QByteArrayList{"pictavo-resize", "-R", "--keep-tree", "--beside=small", "in"}
            << QByteArray("--beside and --keep-tree exclude each other");
        // One loop adds four rows: an empty name, "..", "a/b" and ".". Each must be refused as a
        // folder name.
        const QByteArray oneName = " for --beside (one folder's name: not empty, no \"/\", not \"..\")";
        for (const QByteArray &name : {QByteArray(), QByteArray(".."), QByteArray("a/b"), QByteArray(".")})
            QTest::newRow("beside '" + name + "'") << QByteArrayList{"pictavo-resize", "--beside", name, "a.jpg"}
                                                   << "invalid folder name '" + name + "'" + oneName;
        QTest::newRow("dates, no output folder") << QByteArrayList{"pictavo-resize", "--keep-dates", "a.jpg"}
                                                 << QByteArray("an output folder is required (-o DIR)");
        QTest::newRow("no such preset") << QByteArrayList{"pictavo-resize", "--preset", "no-such-preset", "a.jpg"}
                                        << QByteArray("no preset named 'no-such-preset' (--list-presets lists them)");
        // A preset name containing slashes is not treated as a path; it is simply an unknown name.
        QTest::newRow("a preset's name that is a path")
            << base + QByteArrayList{"--preset=../../Pictavo3", "a.jpg"}
            << QByteArray("no preset named '../../Pictavo3' (--list-presets lists them)");
        // parseCommandLine below gets "unused" as the preferences path. This row's error comes
        // from the two options given together.
        QTest::newRow("preset and settings") << QByteArrayList{"pictavo-resize", "--preset", "web-1600", "--settings", "a.jpg"}
                                             << QByteArray("--preset and --settings exclude each other");
    }

    void wrongCommandLines()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, error);
        // parseCommandLine takes a C-style argv. The char pointers point into `arguments`, which
        // stays alive and unchanged until the call returns.
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        // A null pointer ends argv, as it does for main; argc counts only the entries before it.
        argv.push_back(nullptr);
        // Parsed in this process first, so the message is checked without running anything.
        // "unused" is the preferences path.
        const ParsedCommandLine parsed = parseCommandLine(int(argv.size() - 1), argv.data(), "unused");
        QCOMPARE(QByteArray::fromStdString(parsed.error), error);

        // The command is then run with the same arguments, minus the program name.
        arguments.removeFirst();
        const Result run = runCommand(root_, arguments);
        // Command-line errors give status 2, nothing on standard output, and a hint line after the
        // message.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "pictavo-resize: " + error + "\nTry 'pictavo-resize --help' for more information.\n");
    }

    void settingsThatCannotBeUsedAreRefused_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("error");
        // The message names the file as the command line gave it, 'settings'.
        const QByteArray notSettings = "'settings' is not a settings file";
        QByteArray garbage;
        // 4096 bytes produced by arithmetic on the loop index, with no settings structure in them.
        for (int i = 0; i < 4096; ++i)
            garbage += char(i * 37 % 251);
        // kSavedSettings has 13 lines. Cutting before "# EOF" leaves 12, and one added line makes
        // 14. Both are refused, so the line count must be exact.
        const qsizetype line13 = kSavedSettings.lastIndexOf("# EOF");
        QTest::newRow("binary garbage") << QByteArray("file") << garbage << notSettings;
        QTest::newRow("a password list")
            << QByteArray("file")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
                          "list:x:38:38:Mailing List Manager,,,:/var/list:/usr/sbin/nologin\n")
            << notSettings;
        QTest::newRow("12 lines") << QByteArray("file") << kSavedSettings.left(line13) << notSettings;
        QTest::newRow("14 lines") << QByteArray("file") << kSavedSettings + "# more\n" << notSettings;
        // A single number spelled out as a word makes the whole file unusable.
        QTest::newRow("a word for a number")
            << QByteArray("file") << QByteArray(kSavedSettings).replace("800,40", "800,forty") << notSettings;
        // For kind "missing" nothing is written at "settings".
        QTest::newRow("missing") << QByteArray("missing") << QByteArray()
                                 << QByteArray("no saved settings can be read at 'settings'");
        QTest::newRow("a folder") << QByteArray("folder") << QByteArray()
                                  << QByteArray("the settings file 'settings' is not a regular file");
        // The test writes both the link and its target; only the link itself is given to another
        // user.
        QTest::newRow("a link of another user")
            << QByteArray("link of another user") << kSavedSettings
            << QByteArray("the settings file 'settings' is a symbolic link that is not followed: the link and the "
                          "regular file it leads to must both be yours");
    }

    // --settings with a file that is not the window's preferences file, or
    // that cannot be used, stops before any work: one line names the file.
    void settingsThatCannotBeUsedAreRefused()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, error);
        // `kind` decides what stands at "settings": a file holding the row's bytes, a folder,
        // nothing at all, or a link.
        if (kind == "file") {
            writeBytes(at("settings"), file);
        } else if (kind == "folder") {
            QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("settings")));
        } else if (kind == "link of another user") {
            if (::geteuid() != 0)
                QSKIP("giving a link to another user needs root");
            writeBytes(at("saved.prefs"), file);
            // The link's target name is relative to the folder the link is in.
            QCOMPARE(::symlink("saved.prefs", at("settings").constData()), 0);
            // lchown changes the owner of the link itself, not of saved.prefs, which it leads to.
            QCOMPARE(::lchown(at("settings").constData(), 65534, 65534), 0);
        }
        writePicture(at("in/a.jpg"));
        const Result run = runCommand(root_, {"-o", "out", "--settings=settings", "in/a.jpg"});
        // Unusable settings give status 2, as a bad command line does, but with no hint line, and
        // nothing is made.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "pictavo-resize: " + error + '\n');
        QVERIFY(!QFileInfo::exists(QFile::decodeName(at("out"))));
    }

    // An output settings file beside them that cannot be used gives the
    // defaults, as in the window, and a line that names it.
    void unusableOutputSettingsGiveTheDefaults()
    {
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        // The output settings are looked up beside the preferences, under the preferences' name
        // with "-output" added. Here that file holds a line that is not a setting.
        writeBytes(at("Pictavo3-output.prefs"), "root:x:0:0:root:/root:/bin/bash\n");
        writePicture(at("in/a.png"));
        const Result run = runCommand(root_, {"-o", "out", "--settings=Pictavo3.prefs", "in/a.png"});
        // Unlike an unusable --settings file, this one does not stop the run: the command prints
        // one note, uses the defaults, and the status is 0.
        QCOMPARE(run.status, 0);
        QCOMPARE(lines(run.out), QByteArrayList{"out/a.jpg"});
        QCOMPARE(run.err, QByteArray("pictavo-resize: 'Pictavo3-output.prefs' is not a settings file; the output "
                                     "settings are the defaults\n"
                                     "pictavo-resize: 1 written, 0 skipped, 0 failed\n"));
    }

    void helpAndVersion()
    {
        const Result help = runCommand(root_, {"--help"});
        QCOMPARE(help.status, 0);
        // Only the help's first line is fixed here.
        QVERIFY(help.out.startsWith("Usage: pictavo-resize [OPTION]... FILE|FOLDER...\n"));
        const Result version = runCommand(root_, {"--version"});
        QCOMPARE(version.status, 0);
        // PICTAVO_VERSION is a string literal joined at compile time, so the printed version must
        // match the one this test was built with.
        QCOMPARE(version.out, QByteArray("pictavo-resize " PICTAVO_VERSION "\n"));
    }

    // The window's stored values come in as defaults; the options given win,
    // wherever they stand on the line.
    void storedSettingsAreDefaults_data()
    {
        // Per row: the expected size, whether it bounds the width, the quality and the suffix. The
        // stored values are 800 on the height at quality 40.
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("boundsWidth");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QByteArray>("suffix");
        // The stored suffix is not used: the window starts with its box unchecked.
        QTest::newRow("stored") << QByteArrayList{"--settings"} << 800 << false << 40 << QByteArray();
        // Given after --settings, -W 300 changes the size and the side, -q 90 the quality, and
        // --suffix "" leaves the suffix empty.
        QTest::newRow("given after") << QByteArrayList{"--settings", "-W", "300", "-q", "90", "--suffix", ""} << 300
                                     << true << 90 << QByteArray();
        // Given before --settings, -H 120 and --suffix still win over the stored values.
        QTest::newRow("given before") << QByteArrayList{"-H", "120", "--suffix", "-x", "--settings"} << 120 << false
                                      << 40 << QByteArray("-x");
        // Without --settings come the defaults: width 640, quality 75.
        QTest::newRow("not asked for") << QByteArrayList{} << 640 << true << 75 << QByteArray();
    }

    void storedSettingsAreDefaults()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, size);
        QFETCH(bool, boundsWidth);
        QFETCH(int, quality);
        QFETCH(QByteArray, suffix);
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        // "a.jpg" need not exist, since only the parsing is checked.
        QByteArrayList all = QByteArrayList{"pictavo-resize", "-o", "out"} + arguments + QByteArrayList{"a.jpg"};
        std::vector<char *> argv;
        for (QByteArray &argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The real preferences path is passed, so --settings without a value reads this file.
        const ParsedCommandLine parsed = parseCommandLine(int(argv.size() - 1), argv.data(), at("Pictavo3.prefs").toStdString());
        QCOMPARE(QByteArray::fromStdString(parsed.error), QByteArray());
        const CliOptions &options = parsed.options;
        QCOMPARE(options.output.sizeRule.size, size);
        QCOMPARE(options.output.sizeRule.boundsWidth, boundsWidth);
        // Every row with arguments has --settings, and its stored "do not enlarge" is on; without
        // --settings the default is off.
        QCOMPARE(options.output.sizeRule.doNotEnlarge, !arguments.isEmpty());
        QCOMPARE(options.output.quality, quality);
        // Brightness 5 comes from the stored menu item 30; the default is 0.
        QCOMPARE(options.output.brightness, arguments.isEmpty() ? 0 : 5);
        QCOMPARE(QByteArray::fromStdString(options.suffix), suffix);
    }

    // Each format's file decodes as that format, under a name with its
    // extension; --format=jpeg writes the bytes a run without it writes.
    void formatsAreWrittenUnderTheirExtension_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QByteArray>("extension");
        QTest::addColumn<QByteArray>("loader");
        // A decoded image's "vips-loader" field names the loader that read it; an AVIF file is
        // read by the HEIF loader.
        QTest::newRow("jpeg") << QByteArray("jpeg") << QByteArray(".jpg") << QByteArray("jpegload");
        // "jpg" is accepted as another word for jpeg.
        QTest::newRow("jpg") << QByteArray("jpg") << QByteArray(".jpg") << QByteArray("jpegload");
        QTest::newRow("png") << QByteArray("png") << QByteArray(".png") << QByteArray("pngload");
        QTest::newRow("webp") << QByteArray("webp") << QByteArray(".webp") << QByteArray("webpload");
        QTest::newRow("avif") << QByteArray("avif") << QByteArray(".avif") << QByteArray("heifload");
    }

    void formatsAreWrittenUnderTheirExtension()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, extension);
        QFETCH(QByteArray, loader);
        writePicture(at("in/a.jpg"));
        writePicture(at("in/b.png"));
        // Both pictures are 96 x 64, so width 48 gives 48 x 32 for each. The suffix "-s" goes
        // before the format's extension.
        const Result run = runCommand(root_, {"-o", "out", "-W", "48", "--suffix", "-s", "--format=" + word, "in"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray("pictavo-resize: 2 written, 0 skipped, 0 failed\n"));
        QCOMPARE(lines(run.out), QByteArrayList({"out/a-s" + extension, "out/b-s" + extension}));
        for (const QByteArray name : {"a-s", "b-s"}) {
            const vips::VImage written = vips::VImage::new_from_file(at("out/" + name + extension).constData());
            QCOMPARE(QByteArray(written.get_string("vips-loader")), loader);
            QCOMPARE(written.width(), 48);
            QCOMPARE(written.height(), 32);
        }
        // For JPEG, a second run without --format must give the same bytes, so --format=jpeg
        // changes nothing.
        if (extension == ".jpg") {
            QCOMPARE(runCommand(root_, {"-o", "plain", "-W", "48", "--suffix", "-s", "in"}).status, 0);
            QCOMPARE(contents(at("out/a-s.jpg")), contents(at("plain/a-s.jpg")));
        }
    }

    // A transparent PNG keeps its alpha in the formats that hold it; JPEG
    // has none and is flattened onto white, as before.
    void transparencyIsKeptWhereTheFormatHoldsIt_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("bands");
        QTest::addColumn<double>("tolerance"); // of the colours, for the lossy formats
        // JPEG keeps three bands, and the transparent half becomes white.
        QTest::newRow("jpeg") << QByteArray("jpeg") << 3 << 8.0;
        // PNG is lossless, so the colours must match exactly.
        QTest::newRow("png") << QByteArray("png") << 4 << 0.0;
        QTest::newRow("webp") << QByteArray("webp") << 4 << 8.0;
        QTest::newRow("avif") << QByteArray("avif") << 4 << 8.0;
    }

    void transparencyIsKeptWhereTheFormatHoldsIt()
    {
        QFETCH(QByteArray, format);
        QFETCH(int, bands);
        QFETCH(double, tolerance);
        // Top half opaque orange, bottom half fully transparent.
        const vips::VImage opaque = vips::VImage::black(64, 32).new_from_image({250, 120, 0, 255});
        const vips::VImage clear = vips::VImage::black(64, 32).new_from_image({0, 0, 0, 0});
        // Joined top to bottom: 64 x 64, with the top 32 rows opaque and the rest transparent.
        opaque.join(clear, VIPS_DIRECTION_VERTICAL)
            .cast(VIPS_FORMAT_UCHAR)
            .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
            .write_to_file(at("in/logo.png").constData());

        // -W 32 halves the picture to 32 x 32, with the border between the halves at row 16.
        const Result run = runCommand(root_, {"-o", "out", "-W", "32", "--format=" + format, "in/logo.png"});
        QCOMPARE(run.status, 0);
        // The printed path is relative to the test folder. value(0) gives an empty path when
        // nothing was printed.
        const QByteArray written = lines(run.out).value(0);
        const vips::VImage image = vips::VImage::new_from_file(at(written).constData());
        QCOMPARE(image.bands(), bands);
        // (16, 4) lies deep in the opaque half and (16, 28) deep in the transparent half, away
        // from the border that resizing blends.
        const std::vector<double> top = image.getpoint(16, 4);
        const std::vector<double> bottom = image.getpoint(16, 28);
        for (int band = 0; band < 3; ++band)
            QVERIFY2(std::abs(top[size_t(band)] - std::vector<double>{250, 120, 0}[size_t(band)]) <= tolerance,
                     qPrintable(QString::number(top[size_t(band)])));
        if (bands == 4) {
            // The alpha values must be exact, even in the lossy formats.
            QCOMPARE(top[3], 255.0);
            QCOMPARE(bottom[3], 0.0);
        } else {
            // Flattened onto white: each colour band at the bottom point must be within the
            // tolerance of 255.
            for (int band = 0; band < 3; ++band)
                QVERIFY(bottom[size_t(band)] >= 255 - tolerance);
        }
    }

    // The photo's information goes along only when asked for, and the place
    // it was taken only when that is asked for too.
    void metadataIsKeptOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArrayList>("options");
        // Twelve rows: each format without metadata, with it, and with it plus the location.
        for (const QByteArray format : {"jpeg", "png", "webp", "avif"}) {
            QTest::newRow(format + " left out") << format << QByteArrayList{};
            QTest::newRow(format + " kept") << format << QByteArrayList{"--keep-metadata"};
            QTest::newRow(format + " kept with the location")
                << format << QByteArrayList{"--keep-metadata", "--keep-location"};
        }
    }

    void metadataIsKeptOnlyWhenAsked()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArrayList, options);
        writePicture(at("in/photo.jpg"), 200, 100);
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"),
                       {"-q", "-overwrite_original", "-n", "-Orientation=6", "-Make=Pictavo Test",
                        "-DateTimeOriginal=2024:05:01 10:20:30", "-Copyright=Quay Studio", "-XMP-dc:Title=Quay",
                        "-GPSLatitude=48.38", "-GPSLatitudeRef=N", "-GPSLongitude=4.49", "-GPSLongitudeRef=W",
                        "-XMP-exif:GPSAltitude=12", QFile::decodeName(at("in/photo.jpg"))});
        // The test needs exiftool on the path; if it is missing, this check fails.
        QVERIFY(exiftool.waitForFinished(60000) && exiftool.exitCode() == 0);
        const Result run = runCommand(root_, QByteArrayList{"-o", "out", "-W", "50", "--format", format, "in/photo.jpg"}
                                                 + options);
        QCOMPARE(run.status, 0);
        // mid(4) removes "out/" from the printed path, so "out/photo.jpg" gives "photo.jpg".
        const QByteArray written = at("out/") + lines(run.out).value(0).mid(4);
        const vips::VImage image = vips::VImage::new_from_file(written.constData());
        // Upright: the source's orientation 6 turned it, and the file's own is 1.
        QCOMPARE(image.width(), 50);
        // The source is 200 x 100 stored and 100 x 200 upright, so width 50 gives height 100.
        QCOMPARE(image.height(), 100);
        // -G1 puts each tag's group in front of it, -s prints short names, and -a keeps tags that
        // appear twice. The lines come out in the order the tags were asked for.
        exiftool.start(QStringLiteral("exiftool"), {"-a", "-G1", "-s", "-n", "-Make", "-Orientation", "-DateTimeOriginal",
                                                    "-Copyright", "-XMP-dc:Title", "-GPS:all", "-XMP-exif:all",
                                                    QFile::decodeName(written)});
        QVERIFY(exiftool.waitForFinished(60000));
        QByteArrayList found;
        // simplified() collapses the padding exiftool puts before the colon, so each line compares
        // as "[Group] Tag : value".
        for (const QByteArray &line : lines(exiftool.readAllStandardOutput()))
            found << line.simplified();
        // In the order asked for.
        QByteArrayList expected;
        // With --keep-metadata the tags come along, with orientation 1, since the pixels are
        // already turned upright.
        if (!options.isEmpty())
            expected << "[IFD0] Make : Pictavo Test" << "[IFD0] Orientation : 1"
                     << "[ExifIFD] DateTimeOriginal : 2024:05:01 10:20:30" << "[IFD0] Copyright : Quay Studio"
                     << "[XMP-dc] Title : Quay";
        // The location adds the GPS group, including a GPSVersionID the source was never given by
        // the test, and the XMP altitude.
        if (options.contains("--keep-location"))
            expected << "[GPS] GPSVersionID : 2 3 0 0" << "[GPS] GPSLatitudeRef : N" << "[GPS] GPSLatitude : 48.38"
                     << "[GPS] GPSLongitudeRef : W" << "[GPS] GPSLongitude : 4.49" << "[XMP-exif] GPSAltitude : 12";
        QCOMPARE(found, expected);
    }

    // The highest quality that fits; a file that cannot fit is written at
    // quality 1, named on standard error, and the status is 3.
    void sizeLimit()
    {
        // Noise does not compress: the limits below cannot all be met.
        const vips::VImage noise = vips::VImage::gaussnoise(300, 200, vips::VImage::option()->set("sigma", 60));
        // Three bands: the noise and two mirrored copies of it, so no band repeats another pixel
        // for pixel.
        noise.bandjoin({noise.flip(VIPS_DIRECTION_HORIZONTAL), noise.flip(VIPS_DIRECTION_VERTICAL)})
            .cast(VIPS_FORMAT_UCHAR)
            .write_to_file(at("in/noise.png").constData());
        writePicture(at("in/small.jpg"), 96, 64);

        // The noise at 300 x 200, with width 300, must fit 40 KB.
        const Result fits = runCommand(root_, {"-o", "out", "-W", "300", "--max-size=40", "in/noise.png"});
        QCOMPARE(fits.status, 0);
        QCOMPARE(fits.err, QByteArray("pictavo-resize: 1 written, 0 skipped, 0 failed\n"));
        const qint64 size = QFileInfo(QFile::decodeName(at("out/noise.jpg"))).size();
        // Between 20 and 40 KB: within the limit, and not far below it, as a high quality that
        // still fits gives.
        QVERIFY2(size <= 40 * 1024 && size > 20 * 1024, QByteArray::number(size).constData());

        // JPEG brings the small picture within 2 KB; lossless PNG brings neither.
        const QList<std::pair<QByteArray, QByteArrayList>> overLimit{{"jpeg", {"noise"}}, {"png", {"small", "noise"}}};
        for (const auto &[format, names] : overLimit) {
            // replace lets the PNG round write into the same "over" folder. The 2 KB limit is far
            // below what the noise needs.
            const Result over = runCommand(root_, {"-o", "over", "-W", "300", "--max-size", "2", "--format", format,
                                                   "--on-exists", "replace", "in/small.jpg", "in/noise.png"});
            // Files over the limit are still written and counted as written, not failed, but the
            // status is 3.
            QCOMPARE(over.status, 3);
            const QByteArray extension = format == "png" ? ".png" : ".jpg";
            QCOMPARE(lines(over.out), QByteArrayList({"over/small" + extension, "over/noise" + extension}));
            // The JPEG copy of the small picture fits in 2048 bytes. In the PNG round this check
            // is passed over, since the small.jpg there is the one the JPEG round left.
            QVERIFY(QFileInfo(QFile::decodeName(at("over/small.jpg"))).size() <= 2048 || format == "png");
            // PNG cannot give up quality, so its reason differs from JPEG's.
            const QByteArray why = format == "png" ? " (PNG is lossless)" : " even at quality 1";
            QByteArrayList expected;
            for (const QByteArray &name : names) {
                const QByteArray written = "over/" + name + extension;
                const qint64 size = QFileInfo(QFile::decodeName(at(written))).size();
                // The size is shown in KB rounded up. For example, 2049 bytes gives (2049 + 1023)
                // / 1024 = 3 KB.
                expected << "pictavo-resize: in/" + name + (name == "small" ? ".jpg: " : ".png: ") + written + " is "
                                + QByteArray::number((size + 1023) / 1024) + " KB, over the 2 KB limit" + why;
            }
            expected << "pictavo-resize: 2 written, 0 skipped, 0 failed";
            QCOMPARE(lines(over.err), expected);
        }
    }

    // With -R the names stay flat; with or without it, an input whose name an
    // earlier input took gets the first number no input took.
    void repeatedNamesAreNumbered()
    {
        for (const char *folder : {"in/a", "in/b/c"})
            QDir(dir_->path()).mkpath(QString::fromLatin1(folder));
        // A source whose own name ends in "-2". It takes out/IMG_01-2.webp before any repeat is
        // numbered.
        writePicture(at("in/IMG_01-2.jpg"));
        writePicture(at("in/a/IMG_01.jpg"));
        writePicture(at("in/b/IMG_01.png"));
        writePicture(at("in/b/c/IMG_01.jpg"));
        // The list names a/IMG_01.jpg again, after the folder has already been read.
        writeBytes(at("list.txt"), "in/a/IMG_01.jpg\n");
        const Result run = runCommand(root_, {"-R", "-o", "out", "--format=webp", "in", "--files-from", "list.txt"});
        QCOMPARE(run.status, 0);
        // IMG_01-2 keeps its own name, and a/IMG_01 gets IMG_01. For b/IMG_01.png, "-2" is already
        // taken, so it gets "-3"; then b/c gets "-4", and the list's repeat of a/IMG_01 gets "-5",
        // each a new file.
        QCOMPARE(lines(run.out), QByteArrayList({"out/IMG_01-2.webp", "out/IMG_01.webp", "out/IMG_01-3.webp",
                                                 "out/IMG_01-4.webp", "out/IMG_01-5.webp"}));
        const QByteArray took = ", since an earlier input took out/IMG_01.webp";
        QCOMPARE(lines(run.err),
                 QByteArrayList({"pictavo-resize: in/b/IMG_01.png: named out/IMG_01-3.webp" + took,
                                 "pictavo-resize: in/b/c/IMG_01.jpg: named out/IMG_01-4.webp" + took,
                                 "pictavo-resize: in/a/IMG_01.jpg: named out/IMG_01-5.webp" + took,
                                 "pictavo-resize: 5 written, 0 skipped, 0 failed"}));

        // Without -R there are two named inputs with the same stem, and the second becomes
        // IMG_01-2.jpg.
        const Result flat = runCommand(root_, {"-o", "flat", "in/a/IMG_01.jpg", "in/b/IMG_01.png"});
        QCOMPARE(flat.status, 0);
        QCOMPARE(lines(flat.out), QByteArrayList({"flat/IMG_01.jpg", "flat/IMG_01-2.jpg"}));
        QCOMPARE(lines(flat.err), QByteArrayList({"pictavo-resize: in/b/IMG_01.png: named flat/IMG_01-2.jpg, since "
                                                  "an earlier input took flat/IMG_01.jpg",
                                                  "pictavo-resize: 2 written, 0 skipped, 0 failed"}));
    }

    // Resizing in place with --on-exists replace: a.jpg and a.png both want
    // a.jpg; only a.jpg replaces its own original, told on stderr, and a.png
    // is numbered, also on a second run and with -R.
    void aRunNeverReplacesItsOwnFilesOrOtherInputs_data()
    {
        QTest::addColumn<QByteArrayList>("inputs");
        QTest::addColumn<QByteArrayList>("written");
        QTest::addColumn<QByteArrayList>("notes");
        QTest::addColumn<int>("rounds");
        // The note printed when an input is replaced by its own resized copy.
        const QByteArray replaced = "pictavo-resize: in/a.jpg: replaced by its resized copy";
        QTest::newRow("a.jpg first") << QByteArrayList({"in/a.jpg", "in/a.png"})
                                     << QByteArrayList({"in/a.jpg", "in/a-2.jpg"})
                                     << QByteArrayList({replaced, "pictavo-resize: in/a.png: named in/a-2.jpg, "
                                                                  "since an earlier input took in/a.jpg"})
                                     << 2;
        // When a.png comes first, in/a.jpg is another input not yet read, so a.png is numbered
        // instead of replacing it.
        QTest::newRow("a.png first") << QByteArrayList({"in/a.png", "in/a.jpg"})
                                     << QByteArrayList({"in/a-2.jpg", "in/a.jpg"})
                                     << QByteArrayList({"pictavo-resize: in/a.png: named in/a-2.jpg, since "
                                                        "in/a.jpg is another input",
                                                        replaced})
                                     << 2;
        // Once: a second run of -R would take the files it wrote as inputs too.
        QTest::newRow("-R") << QByteArrayList({"-R", "in"}) << QByteArrayList({"in/a.jpg", "in/a-2.jpg"})
                            << QByteArrayList({replaced, "pictavo-resize: in/a.png: named in/a-2.jpg, "
                                                         "since an earlier input took in/a.jpg"})
                            << 1;
    }

    void aRunNeverReplacesItsOwnFilesOrOtherInputs()
    {
        QFETCH(QByteArrayList, inputs);
        QFETCH(QByteArrayList, written);
        QFETCH(QByteArrayList, notes);
        QFETCH(int, rounds);
        // a.jpg is landscape and a.png portrait, so the written sizes show which source each
        // output came from.
        writePicture(at("in/a.jpg"), 96, 64);
        writePicture(at("in/a.png"), 64, 96);
        const QByteArray png = contents(at("in/a.png"));

        for (int round = 0; round < rounds; ++round) {
            // The output folder is the input folder itself.
            const Result run = runCommand(root_, QByteArrayList({"-o", "in", "-W", "48", "--on-exists", "replace"})
                                                     + inputs);
            QCOMPARE(run.status, 0);
            QCOMPARE(lines(run.out), written);
            // The second round meets a-2.jpg as a file of an earlier run, and replaces it.
            QCOMPARE(lines(run.err), notes + QByteArrayList{"pictavo-resize: 2 written, 0 skipped, 0 failed"});
            // Never more than these three files, so the second round makes no "-3".
            QCOMPARE(filesIn(at("in")), QByteArrayList({"a-2.jpg", "a.jpg", "a.png"}));
            // The PNG source is never touched.
            QCOMPARE(contents(at("in/a.png")), png);
            const vips::VImage jpg = vips::VImage::new_from_file(at("in/a.jpg").constData());
            const vips::VImage numbered = vips::VImage::new_from_file(at("in/a-2.jpg").constData());
            // 96 x 64 at width 48 is 48 x 32, and 64 x 96 is 48 x 72. On the second round a.jpg is
            // already 48 x 32 and stays that size.
            QCOMPARE(QSize(jpg.width(), jpg.height()), QSize(48, 32));
            QCOMPARE(QSize(numbered.width(), numbered.height()), QSize(48, 72));
        }
    }

    // --settings takes the output settings from their file beside the
    // preferences; a missing one gives the defaults, and options given win.
    void storedOutputSettingsAreDefaults_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("outputFile");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("location");
        QTest::addColumn<int>("maxKilobytes");
        // The output settings file's values: webp, metadata and location kept, and 300 KB.
        QTest::newRow("stored") << QByteArrayList{"--settings"} << true << QByteArray("webp") << true << true << 300;
        // The given options win over the file's format and limit wherever they stand; the rest
        // still come from the file.
        QTest::newRow("given") << QByteArrayList{"--format=avif", "--max-size=20", "--settings"} << true
                               << QByteArray("avif") << true << true << 20;
        QTest::newRow("no output file") << QByteArrayList{"--settings"} << false << QByteArray("jpeg") << false
                                        << false << 0;
        // With no output file, the options given still apply, and "jpg" is read as jpeg.
        QTest::newRow("no output file, given")
            << QByteArrayList{"--settings", "--keep-metadata", "--keep-location", "--format", "jpg"} << false
            << QByteArray("jpeg") << true << true << 0;
        // The file exists, but without --settings it is not read.
        QTest::newRow("not asked for") << QByteArrayList{} << true << QByteArray("jpeg") << false << false << 0;
    }

    void storedOutputSettingsAreDefaults()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, outputFile);
        QFETCH(QByteArray, format);
        QFETCH(bool, keep);
        QFETCH(bool, location);
        QFETCH(int, maxKilobytes);
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        // The output settings hold one key=value setting per line.
        if (outputFile)
            writeBytes(at("Pictavo3-output.prefs"),
                       "format=webp\nkeepPhotoInformation=1\nmaxKilobytes=300\nkeepLocation=1\n");
        QByteArrayList all = QByteArrayList{"pictavo-resize", "-o", "out"} + arguments + QByteArrayList{"a.jpg"};
        std::vector<char *> argv;
        for (QByteArray &argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const ParsedCommandLine parsed = parseCommandLine(int(argv.size() - 1), argv.data(), at("Pictavo3.prefs").toStdString());
        QCOMPARE(QByteArray::fromStdString(parsed.error), QByteArray());
        const OutputSettings &output = parsed.options.output;
        // formatFacts gives the format's facts, and its `word` is compared as "jpeg", "webp" or
        // "avif".
        QCOMPARE(QByteArray(formatFacts(output.format).word.data()), format);
        QCOMPARE(output.keepPhotoInformation, keep);
        QCOMPARE(output.keepLocation, location);
        QCOMPARE(output.maxKilobytes, maxKilobytes);
    }

    // --settings takes the size method from the output settings file, with
    // "Do not enlarge images" from the preferences (on in kSavedSettings);
    // a size option given takes its place. Damaged values are the defaults.
    void storedSizeMethodIsADefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("size");
        // Long edge 200 on 400 x 300 gives 200 x 150.
        QTest::newRow("long edge") << QByteArray("sizeMethod=longEdge\nsizeEdge=200\n") << QByteArrayList{"--settings"}
                                   << QByteArray("200 x 150");
        QTest::newRow("short edge") << QByteArray("sizeMethod=shortEdge\nsizeEdge=100\n") << QByteArrayList{"--settings"}
                                    << QByteArray("133 x 100");
        // Fitting within 1000 x 1000 would enlarge 400 x 300, but the preferences say not to
        // enlarge, so it stays 400 x 300.
        QTest::newRow("fit, not enlarged") << QByteArray("sizeMethod=fit\nsizeWidth=1000\nsizeHeight=1000\n")
                                           << QByteArrayList{"--settings"} << QByteArray("400 x 300");
        QTest::newRow("fill") << QByteArray("sizeMethod=fill\nsizeWidth=200\nsizeHeight=100\ncropFocus=attention\n")
                              << QByteArrayList{"--settings"} << QByteArray("200 x 100");
        // The file stores fill without a focus. A --focus on the command line is accepted because
        // the stored method is fill.
        QTest::newRow("fill, focus given") << QByteArray("sizeMethod=fill\nsizeWidth=200\nsizeHeight=100\n")
                                           << QByteArrayList{"--focus", "attention", "--settings"} << QByteArray("200 x 100");
        QTest::newRow("scale") << QByteArray("sizeMethod=scale\nscalePercent=25\n") << QByteArrayList{"--settings"}
                               << QByteArray("100 x 75");
        // -W 100 replaces the stored fill: 400 x 300 at width 100 is 100 x 75.
        QTest::newRow("width given") << QByteArray("sizeMethod=fill\nsizeWidth=200\nsizeHeight=100\n")
                                     << QByteArrayList{"--settings", "-W", "100"} << QByteArray("100 x 75");
        // --scale 50 replaces the stored long edge: 200 x 150.
        QTest::newRow("scale given") << QByteArray("sizeMethod=longEdge\nsizeEdge=200\n")
                                     << QByteArrayList{"--scale", "50", "--settings"} << QByteArray("200 x 150");
        // With no method stored, the preferences' size applies: 800 on the height without
        // enlarging, so 400 x 300 stays.
        QTest::newRow("the preferences' height") << QByteArray("sizeEdge=200\n") << QByteArrayList{"--settings"}
                                                 << QByteArray("400 x 300");
        // The width is 640 then: the largest 640:300 part of the picture.
        QTest::newRow("damaged width") << QByteArray("sizeMethod=fill\nsizeWidth=huge\nsizeHeight=300\n")
                                       << QByteArrayList{"--settings"} << QByteArray("400 x 187");
        // Without --settings the defaults apply: width 640, enlarged from 400 x 300 to 640 x 480.
        QTest::newRow("not asked for") << QByteArray("sizeMethod=scale\nscalePercent=25\n") << QByteArrayList{}
                                       << QByteArray("640 x 480");
    }

    void storedSizeMethodIsADefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, size);
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        writeBytes(at("Pictavo3-output.prefs"), stored);
        writePicture(at("in/a.png"), 400, 300);
        // The bare --settings in the rows becomes one that names the file, since the command run
        // here is given the file by name.
        for (QByteArray &argument : arguments)
            if (argument == "--settings")
                argument = "--settings=Pictavo3.prefs";
        const Result run = runCommand(root_, QByteArrayList{"-o", "out", "in/a.png"} + arguments);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray("out/a.jpg\n"));
        QCOMPARE(sizeOf(at("out/a.jpg")), size);
    }

    // A focus given on top of a stored method other than Fill is refused.
    void aFocusNeedsAStoredOrGivenFill()
    {
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        // The stored method is fit, so a focus from the command line has no fill to apply to.
        writeBytes(at("Pictavo3-output.prefs"), "sizeMethod=fit\n");
        // a.jpg does not exist; the refusal comes before any input is read.
        const Result run = runCommand(root_, {"-o", "out", "--settings=Pictavo3.prefs", "--focus", "centre", "a.jpg"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QByteArray("pictavo-resize: --focus applies only to --fill\n"
                                     "Try 'pictavo-resize --help' for more information.\n"));
    }

    // The tree kept below the output folder, or a folder beside each
    // source: no numbers where the folders differ, folders made as needed,
    // and nothing written anywhere else, not even through a link that
    // stands where a folder is to be made.
    void filesArePlacedInTheTreeOrBesideTheirSources_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("written");
        QTest::addColumn<QByteArrayList>("notes");
        // Builds the summary line for `written` and `failed`, with 0 skipped.
        const auto summary = [](int written, int failed) {
            return "pictavo-resize: " + QByteArray::number(written) + " written, 0 skipped, "
                   + QByteArray::number(failed) + " failed";
        };
        // Flat: in/sub/a.jpg meets out/a.jpg and is numbered.
        QTest::newRow("flat, as before")
            << QByteArrayList{"-R", "-o", "out", "in"} << 0
            << QByteArrayList{"out/a.jpg", "out/a-2.jpg", "out/b.jpg"}
            << QByteArrayList{"pictavo-resize: in/sub/a.jpg: named out/a-2.jpg, since an earlier input took out/a.jpg",
                              summary(3, 0)};
        // --keep-tree mirrors sub and sub/deep below out, so the two a.jpg files need no number.
        QTest::newRow("the tree kept")
            << QByteArrayList{"-R", "--keep-tree", "-o", "out", "in"} << 0
            << QByteArrayList{"out/a.jpg", "out/sub/a.jpg", "out/sub/deep/b.jpg"} << QByteArrayList{summary(3, 0)};
        // Two input folders share the top of the tree, so elsewhere/a.jpg meets in/a.jpg's file
        // and is numbered.
        QTest::newRow("the tree kept, two folders meet")
            << QByteArrayList{"-R", "--keep-tree", "-o", "out", "in", "elsewhere"} << 0
            << QByteArrayList{"out/a.jpg", "out/sub/a.jpg", "out/sub/deep/b.jpg", "out/a-2.jpg"}
            << QByteArrayList{"pictavo-resize: elsewhere/a.jpg: named out/a-2.jpg, since an earlier input took "
                              "out/a.jpg",
                              summary(4, 0)};
        // trapped/sub is a link to trap. Both files that would go below it fail, and nothing
        // reaches trap.
        QTest::newRow("the tree kept, a link in the way")
            << QByteArrayList{"-R", "--keep-tree", "-o", "trapped", "in"} << 1 << QByteArrayList{"trapped/a.jpg"}
            << QByteArrayList{"pictavo-resize: in/sub/a.jpg: cannot write trapped/sub/a.jpg: trapped/sub is a "
                              "symbolic link, not followed",
                              "pictavo-resize: in/sub/deep/b.png: cannot write trapped/sub/deep/b.jpg: trapped/sub "
                              "is a symbolic link, not followed",
                              summary(1, 2)};
        // Each source folder gets its own "small".
        QTest::newRow("beside, -R") << QByteArrayList{"-R", "--beside", "small", "in"} << 0
                                    << QByteArrayList{"in/small/a.jpg", "in/sub/small/a.jpg",
                                                      "in/sub/deep/small/b.jpg"}
                                    << QByteArrayList{summary(3, 0)};
        // The same name in two folders needs no number, since each file goes into its own "small".
        QTest::newRow("beside, files") << QByteArrayList{"--beside=small", "in/a.jpg", "elsewhere/a.jpg"} << 0
                                       << QByteArrayList{"in/small/a.jpg", "elsewhere/small/a.jpg"}
                                       << QByteArrayList{summary(2, 0)};
        // elsewhere/resized is a link to trap, so elsewhere/a.jpg fails, while in/resized is made
        // normally.
        QTest::newRow("beside, a link in the way")
            << QByteArrayList{"--beside=resized", "in/a.jpg", "elsewhere/a.jpg"} << 1
            << QByteArrayList{"in/resized/a.jpg"}
            << QByteArrayList{"pictavo-resize: elsewhere/a.jpg: cannot write elsewhere/resized/a.jpg: "
                              "elsewhere/resized is a symbolic link, not followed",
                              summary(1, 1)};
    }

    void filesArePlacedInTheTreeOrBesideTheirSources()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArrayList, written);
        QFETCH(QByteArrayList, notes);
        // trap holds t.jpg, which no run may write beside or read as an input. trapped, elsewhere
        // and in/linked-folder get the links made below.
        for (const char *folder : {"in/sub/deep", "elsewhere", "trap", "trapped", "in/linked-folder"})
            QDir(dir_->path()).mkpath(QString::fromLatin1(folder));
        writePicture(at("in/a.jpg"));
        writePicture(at("in/sub/a.jpg"));
        writePicture(at("in/sub/deep/b.png"));
        writePicture(at("elsewhere/a.jpg"));
        writePicture(at("trap/t.jpg"));
        // Not gone into as a subfolder of the input.
        std::filesystem::create_directory_symlink("../../trap", at("in/linked-folder/to-trap").toStdString());
        std::filesystem::create_directory_symlink("../trap", at("trapped/sub").toStdString());
        std::filesystem::create_directory_symlink("../trap", at("elsewhere/resized").toStdString());
        // Every file and link before the run. Afterwards there must be exactly these plus the
        // written files.
        QByteArrayList before = filesUnder(root_);

        const Result run = runCommand(root_, arguments);
        QCOMPARE(run.status, status);
        QCOMPARE(lines(run.out), written);
        QCOMPARE(lines(run.err), notes);
        QByteArrayList expected = before + written;
        std::sort(expected.begin(), expected.end());
        // Folders the run makes do not appear in filesUnder, so this checks that no file was
        // written anywhere else.
        QCOMPARE(filesUnder(root_), expected);
        QCOMPARE(filesIn(at("trap")), QByteArrayList{"t.jpg"});
        // The same bytes as a flat run writes for the same source.
        const Result flat = runCommand(root_, {"-o", "flat", "in/sub/deep/b.png"});
        QCOMPARE(flat.status, 0);
        // flat/b.jpg comes from the same source, and the tree or beside copy of b must have the
        // same bytes.
        for (const QByteArray &file : written) {
            if (file.endsWith("/b.jpg"))
                QCOMPARE(contents(at(file)), contents(at("flat/b.jpg")));
        }
    }

    // A second run over the same tree meets the files of the first in each
    // of their folders, and --on-exists answers there; going down the tree,
    // it passes over the folders those files are in, so that it never takes
    // them for pictures to resize.
    void aSecondRunMeetsItsFilesInEachFolder_data()
    {
        QTest::addColumn<QByteArrayList>("place");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArrayList>("targets");
        const QByteArrayList beside{"in/small/a.jpg", "in/sub/small/a.jpg", "in/sub/deep/small/b.jpg"};
        const QByteArrayList tree{"out/a.jpg", "out/sub/a.jpg", "out/sub/deep/b.jpg"};
        // One output folder inside the tree. The two a.jpg files meet there, so the second gets
        // "-2".
        const QByteArrayList within{"in/sub/out/a.jpg", "in/sub/out/a-2.jpg", "in/sub/out/b.jpg"};
        // Six rows: three placements, each with skip and with replace.
        for (const QByteArray answer : {"skip", "replace"}) {
            QTest::addRow("beside, %s", answer.constData()) << QByteArrayList{"--beside", "small"} << answer << beside;
            QTest::addRow("tree, %s", answer.constData()) << QByteArrayList{"--keep-tree", "-o", "out"} << answer << tree;
            QTest::addRow("one folder within the tree, %s", answer.constData())
                << QByteArrayList{"-o", "in/sub/out"} << answer << within;
        }
    }

    void aSecondRunMeetsItsFilesInEachFolder()
    {
        QFETCH(QByteArrayList, place);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArrayList, targets);
        QDir(dir_->path()).mkpath(QStringLiteral("in/sub/deep"));
        writePicture(at("in/a.jpg"));
        writePicture(at("in/sub/a.jpg"));
        writePicture(at("in/sub/deep/b.png"));
        // Both runs get the same arguments, so the second meets the first run's files.
        const QByteArrayList arguments = QByteArrayList{"-R"} + place + QByteArrayList{"--on-exists", answer, "in"};
        const Result first = runCommand(root_, arguments);
        QCOMPARE(first.status, 0);
        QCOMPARE(lines(first.out), targets);
        // A snapshot after the first run. The second run may change file contents but not the set
        // of files.
        const QByteArrayList written = filesUnder(root_);
        // The third target is made a non-picture, so its bytes afterwards tell skip and replace
        // apart.
        writeBytes(at(targets[2]), "old");

        const Result second = runCommand(root_, arguments);
        QCOMPARE(second.status, 0);
        if (answer == "skip") {
            // skip: all three targets exist, so nothing is written or printed.
            QCOMPARE(lines(second.out), QByteArrayList());
            QCOMPARE(lines(second.err).last(), QByteArray("pictavo-resize: 0 written, 3 skipped, 0 failed"));
            QCOMPARE(contents(at(targets[2])), QByteArray("old"));
        } else {
            QCOMPARE(lines(second.out), targets);
            QCOMPARE(lines(second.err).last(), QByteArray("pictavo-resize: 3 written, 0 skipped, 0 failed"));
            // replace: the file again starts with the JPEG start-of-image marker.
            QVERIFY(contents(at(targets[2])).startsWith("\xff\xd8"));
        }
        // No new files: the second run took neither in/sub/out nor the "small" folders as inputs,
        // and numbered none of its outputs.
        QCOMPARE(filesUnder(root_), written);
    }

    // --keep-dates gives each written file its source's modification and
    // access times; without it a file is dated when it was written.
    void datesAreKeptWhenAsked_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("kept");
        // The webp format makes the target names end in ".webp".
        QTest::newRow("kept") << QByteArrayList{"--keep-dates", "-o", "out"} << QByteArray("out/a.webp") << true;
        QTest::newRow("kept, beside") << QByteArrayList{"--keep-dates", "--beside", "small"}
                                      << QByteArray("in/small/a.webp") << true;
        QTest::newRow("not asked for") << QByteArrayList{"-o", "out"} << QByteArray("out/a.webp") << false;
    }

    void datesAreKeptWhenAsked()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, target);
        QFETCH(bool, kept);
        writePicture(at("in/a.png"));
        // utimensat takes the access time first and the modification time second: access at
        // 1'000'000'000 s, modification at 981'173'106.5 s.
        const struct timespec times[2] = {{1'000'000'000, 0}, {981'173'106, 500'000'000}};
        QCOMPARE(::utimensat(AT_FDCWD, at("in/a.png").constData(), times, 0), 0);
        const Result run = runCommand(root_, arguments + QByteArrayList{"--format=webp", "in/a.png"});
        QCOMPARE(run.status, 0);
        QCOMPARE(lines(run.out), QByteArrayList{target});
        QCOMPARE(lines(run.err), QByteArrayList{"pictavo-resize: 1 written, 0 skipped, 0 failed"});
        struct stat status {};
        QCOMPARE(::stat(at(target).constData(), &status), 0);
        // Reading the source may have moved its access time on.
        struct stat source {};
        QCOMPARE(::stat(at("in/a.png").constData(), &source), 0);
        // The run leaves the source's modification time unchanged.
        QCOMPARE(source.st_mtim.tv_sec, time_t(981'173'106));
        // With --keep-dates the modification second must match, and the access time is compared
        // with the source's current one, since reading the source may have moved it.
        if (kept) {
            QCOMPARE(status.st_mtim.tv_sec, time_t(981'173'106));
            QCOMPARE(status.st_atim.tv_sec, source.st_atim.tv_sec);
        } else {
            // Without --keep-dates the file carries the time it was written, later than the
            // source's.
            QVERIFY(status.st_mtim.tv_sec > time_t(981'173'106));
        }
    }

    // An animated GIF or WebP written as WebP keeps its three frames, their
    // delays and its loop count; PNG takes the first frame.
    void animationsKeepTheirFramesAsWebP_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("pages");
        QTest::newRow("GIF as WebP") << QByteArray("moving.gif") << QByteArray("webp") << 3;
        QTest::newRow("WebP as WebP") << QByteArray("moving.webp") << QByteArray("webp") << 3;
        QTest::newRow("GIF as PNG") << QByteArray("moving.gif") << QByteArray("png") << 1;
    }

    void animationsKeepTheirFramesAsWebP()
    {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, format);
        QFETCH(int, pages);
        std::vector<vips::VImage> frames;
        // Three 120 x 80 frames: red, green and blue.
        for (const std::vector<double> &colour : {std::vector<double>{255, 0, 0}, {0, 255, 0}, {0, 0, 255}})
            frames.push_back(vips::VImage::black(120, 80).new_from_image(colour).cast(VIPS_FORMAT_UCHAR));
        // across = 1 stacks the frames vertically into 120 x 240, and the page height of 80 makes
        // each 80-row page one frame.
        vips::VImage strip = vips::VImage::arrayjoin(frames, vips::VImage::option()->set("across", 1))
                                 .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        strip.set(VIPS_META_PAGE_HEIGHT, 80);
        // One delay per frame, and a loop count of 3.
        strip.set("delay", std::vector<int>{100, 200, 300});
        strip.set("loop", 3);
        QVERIFY(QDir().mkpath(at("in")));
        // The saver follows the extension: GIF or WebP.
        strip.write_to_file(at("in/" + source).constData());
        // Long edge 60 on 120 x 80 frames gives 60 x 40 per frame.
        const Result run = runCommand(root_, {"--long-edge", "60", "--format", format, "-o", "out", "in/" + source});
        QCOMPARE(run.status, 0);
        const QByteArray target = "out/moving." + format;
        QCOMPARE(lines(run.out), QByteArrayList{target});
        // n = -1 loads every page, not just the first.
        const vips::VImage written = vips::VImage::new_from_file(at(target).constData(),
                                                                 vips::VImage::option()->set("n", -1));
        // A single-page file has no page height, so its own height serves as the page height.
        const int pageHeight = written.get_typeof(VIPS_META_PAGE_HEIGHT) ? written.get_int(VIPS_META_PAGE_HEIGHT)
                                                                         : written.height();
        QCOMPARE(written.width(), 60);
        QCOMPARE(pageHeight, 40);
        // Pages = height / page height: 3 for WebP, and 1 for PNG, which keeps only the first
        // frame.
        QCOMPARE(written.height() / pageHeight, pages);
        if (pages > 1) {
            QCOMPARE(written.get_array_int("delay"), (std::vector<int>{100, 200, 300}));
            QCOMPARE(written.get_int("loop"), 3);
            // The last frame is the blue one, reduced as the first.
            const std::vector<double> blue = written.getpoint(30, 2 * 40 + 20);
            // (30, 100) is the middle of the third 40-row page, which must still be blue after
            // reduction.
            QVERIFY(blue[2] > 200 && blue[0] < 40 && blue[1] < 40);
        }
    }

    // --settings takes the sharpening from the output settings file: the
    // same bytes as --sharpen, other bytes than a plain run.
    void storedSharpeningIsADefault()
    {
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        writePicture(at("in/a.png"), 400, 300);
        // Writes the output settings, empties "out", runs, and returns the written bytes, or empty
        // bytes if the run failed.
        const auto written = [this](const QByteArray &stored, const QByteArrayList &arguments) {
            writeBytes(at("Pictavo3-output.prefs"), stored);
            QDir(at("out")).removeRecursively();
            const Result run = runCommand(root_, QByteArrayList{"--settings=Pictavo3.prefs", "-W", "200", "-o", "out",
                                                                "in/a.png"} + arguments);
            return run.status == 0 ? contents(at("out/a.jpg")) : QByteArray();
        };
        // Stored sharpening, with 400 x 300 at width 200.
        const QByteArray stored = written("sharpen=1\n", {});
        QVERIFY(!stored.isEmpty());
        QCOMPARE(sizeOf(at("out/a.jpg")), QByteArray("200 x 150"));
        // Empty output settings plus --sharpen must give the same bytes; with neither, the bytes
        // must differ.
        QCOMPARE(stored, written("", {"--sharpen"}));
        QVERIFY(stored != written("", {}));
    }

    // --settings takes the place and the dates from the output settings'
    // file; a place given on the command line wins, and one that does not
    // fit the command line (beside the sources with -o, the tree without -R)
    // gives way to it.
    void storedPlacementIsADefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("where");
        QTest::addColumn<QByteArray>("besideName");
        QTest::addColumn<bool>("keepDates");
        // "%20" stands for a space, so the stored beside name is "near by".
        const QByteArray beside = "placement=beside\nbesideName=near%20by\nkeepDates=1\n";
        const QByteArray tree = "placement=keepTree\n";
        using Where = OutputPlacement::Where;
        QTest::newRow("beside, stored") << beside << QByteArrayList{"--settings"} << int(Where::Beside)
                                        << QByteArray("near by") << true;
        // -o wins over the stored placement, while the stored beside name and keepDates stay set.
        QTest::newRow("beside, -o given") << beside << QByteArrayList{"--settings", "-o", "out"}
                                          << int(Where::OneFolder) << QByteArray("near by") << true;
        QTest::newRow("beside, another name given")
            << beside << QByteArrayList{"--beside", "far", "--settings"} << int(Where::Beside) << QByteArray("far")
            << true;
        // The stored tree applies when -R is given.
        QTest::newRow("the tree with -R") << tree << QByteArrayList{"--settings", "-R", "-o", "out"}
                                          << int(Where::KeepTree) << QByteArray("resized") << false;
        // Without -R the stored tree gives way to one folder instead of causing an error.
        QTest::newRow("the tree without -R") << tree << QByteArrayList{"--settings", "-o", "out"}
                                             << int(Where::OneFolder) << QByteArray("resized") << false;
        // The output settings are empty and --keep-dates is given.
        QTest::newRow("dates given") << QByteArray() << QByteArrayList{"--settings", "--keep-dates", "-o", "out"}
                                     << int(Where::OneFolder) << QByteArray("resized") << true;
        // Without --settings nothing from the file is used: one folder, the default name
        // "resized", and dates not kept.
        QTest::newRow("not asked for") << beside << QByteArrayList{"-o", "out"} << int(Where::OneFolder)
                                       << QByteArray("resized") << false;
    }

    void storedPlacementIsADefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, where);
        QFETCH(QByteArray, besideName);
        QFETCH(bool, keepDates);
        writeBytes(at("Pictavo3.prefs"), kSavedSettings);
        writeBytes(at("Pictavo3-output.prefs"), stored);
        // No -o is added, since the rows with a stored beside placement need none.
        QByteArrayList all = QByteArrayList{"pictavo-resize"} + arguments + QByteArrayList{"a.jpg"};
        std::vector<char *> argv;
        for (QByteArray &argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const ParsedCommandLine parsed =
            parseCommandLine(int(argv.size() - 1), argv.data(), at("Pictavo3.prefs").toStdString());
        QCOMPARE(QByteArray::fromStdString(parsed.error), QByteArray());
        QCOMPARE(int(parsed.options.placement.where), where);
        QCOMPARE(QByteArray::fromStdString(parsed.options.placement.besideName), besideName);
        QCOMPARE(parsed.options.placement.keepDates, keepDates);
    }

    // A preset's options are the run's defaults; the options given win,
    // wherever they stand on the line.
    void presetsAreDefaults_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("size");
        // web-1600 on 2000 x 1000: long side 1600 gives 1600 x 800, written beside the source in
        // "resized".
        QTest::newRow("web") << QByteArrayList{"--preset", "web-1600"} << QByteArray("in/resized/a.jpg")
                             << QByteArray("1600 x 800");
        QTest::newRow("web, -o given") << QByteArrayList{"-o", "out", "--preset=web-1600"} << QByteArray("out/a.jpg")
                                       << QByteArray("1600 x 800");
        // The thumbnail is 300 x 300 from 2000 x 1000.
        QTest::newRow("thumbnail") << QByteArrayList{"--preset", "thumbnail-300"} << QByteArray("in/resized/a.jpg")
                                   << QByteArray("300 x 300");
        // --long-edge 500 given before the preset still wins: 500 x 250.
        QTest::newRow("a size given before") << QByteArrayList{"--long-edge", "500", "--preset", "web-1600"}
                                             << QByteArray("in/resized/a.jpg") << QByteArray("500 x 250");
        // -H 100 given after it gives 200 x 100.
        QTest::newRow("a size given after") << QByteArrayList{"--preset", "web-1600", "-H", "100"}
                                            << QByteArray("in/resized/a.jpg") << QByteArray("200 x 100");
        // --beside small replaces the preset's placement.
        QTest::newRow("a place given") << QByteArrayList{"--beside", "small", "--preset", "thumbnail-300"}
                                       << QByteArray("in/small/a.jpg") << QByteArray("300 x 300");
        // The user's "mine" has size 500, giving 500 x 250, as PNG with the suffix "-s".
        QTest::newRow("the user's") << QByteArrayList{"-o", "out", "--preset", "mine"} << QByteArray("out/a-s.png")
                                    << QByteArray("500 x 250");
        // An empty --suffix given on the command line wins over mine's suffix.
        QTest::newRow("the user's, no suffix given") << QByteArrayList{"--suffix=", "-o", "out", "--preset", "mine"}
                                                     << QByteArray("out/a.png") << QByteArray("500 x 250");
        // The user's mail-1024, with size 64 and beside "small", is used instead of the built-in
        // one: 64 x 32.
        QTest::newRow("the user's in place of a built-in one") << QByteArrayList{"--preset", "mail-1024"}
                                                              << QByteArray("in/small/a.jpg") << QByteArray("64 x 32");
    }

    void presetsAreDefaults()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, size);
        // Two user presets: "mine", and one with a built-in preset's name.
        usePresets({{"mine", "size=500\nformat=png\nsuffix=-s\n"}, {"mail-1024", "size=64\nplacement=beside\nbesideName=small\n"}});
        writePicture(at("in/a.jpg"), 2000, 1000);
        const Result run = runCommand(root_, arguments + QByteArrayList{"in/a.jpg"});
        QCOMPARE(run.err, QByteArray("pictavo-resize: 1 written, 0 skipped, 0 failed\n"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, written + '\n');
        QCOMPARE(sizeOf(at(written)), size);
        // The run must write nothing into the user's preset folder.
        QCOMPARE(filesIn(at("config/pictavo/presets")), QByteArrayList({"mail-1024.preset", "mine.preset"}));
    }

    // A preset writes the bytes that its options given on the command line write.
    void aPresetWritesWhatItsOptionsWrite_data()
    {
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QByteArrayList>("options");
        // The built-in mail-1024 must write what these options write; the listing below shows the
        // same values.
        QTest::newRow("mail") << QByteArray("mail-1024")
                              << QByteArrayList{"--long-edge", "1024", "--no-enlarge", "-q", "80", "--max-size", "300"};
        // The user preset "sharp", written by usePresets here.
        QTest::newRow("sharpened") << QByteArray("sharp") << QByteArrayList{"--fit", "500x400", "--sharpen", "-b", "4"};
    }

    void aPresetWritesWhatItsOptionsWrite()
    {
        QFETCH(QByteArray, preset);
        QFETCH(QByteArrayList, options);
        usePresets({{"sharp", "sizeMethod=fit\nsizeWidth=500\nsizeHeight=400\nsharpen=1\nbrightness=4\nplacement=beside\n"}});
        writePicture(at("in/a.jpg"), 2000, 1000);
        // No -o is given, since both presets place files beside the source, in in/resized/a.jpg.
        const Result byPreset = runCommand(root_, {"--preset", preset, "in/a.jpg"});
        QCOMPARE(byPreset.status, 0);
        const Result byOptions = runCommand(root_, QByteArrayList{"-o", "out"} + options + QByteArrayList{"in/a.jpg"});
        QCOMPARE(byOptions.status, 0);
        // The preset and its options must give the same bytes.
        QCOMPARE(contents(at("in/resized/a.jpg")), contents(at("out/a.jpg")));
        const Result plain = runCommand(root_, {"-o", "plain", "in/a.jpg"});
        // A plain run gives different bytes, so the options do have an effect.
        QVERIFY(contents(at("plain/a.jpg")) != contents(at("out/a.jpg")));
    }

    // The lines of a preset that are not understood are named, one each;
    // the run goes on with their settings' defaults.
    void aDamagedPresetNamesItsLines()
    {
        usePresets({{"damaged", "quality=high\ncolour=red\n\x01\x02\nsizeMethod=longEdge\nsizeEdge=200\n"}});
        writePicture(at("in/a.jpg"), 2000, 1000);
        const Result run = runCommand(root_, {"-o", "out", "--preset", "damaged", "in/a.jpg"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray("out/a.jpg\n"));
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: preset 'damaged', line 1 (quality) is not understood and is left out",
                                                 "pictavo-resize: preset 'damaged', line 2 (colour) is not understood and is left out",
                                                 "pictavo-resize: preset 'damaged', line 3 is not understood and is left out",
                                                 "pictavo-resize: 1 written, 0 skipped, 0 failed"}));
        // The good lines still apply: long edge 200 on 2000 x 1000.
        QCOMPARE(sizeOf(at("out/a.jpg")), QByteArray("200 x 100"));
        // At quality 75, the default.
        const Result plain = runCommand(root_, {"-o", "plain", "--long-edge", "200", "in/a.jpg"});
        // The same bytes as --long-edge 200 alone, so the damaged quality line left quality at its
        // default.
        QCOMPARE(contents(at("out/a.jpg")), contents(at("plain/a.jpg")));
    }

    // A preset that puts the files in one folder needs -o, as the defaults
    // do; one that cannot be read stops the run before any work.
    void aPresetThatCannotBeUsedStopsTheRun()
    {
        usePresets({{"mine", "quality=80\n"}});
        // A folder named like a preset does not stop the run from using "mine".
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("config/pictavo/presets/folder.preset")));
        writePicture(at("in/a.jpg"));
        // "mine" sets no placement, so the files go to one folder, which needs -o.
        const Result run = runCommand(root_, {"--preset", "mine", "in/a.jpg"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, QByteArray("pictavo-resize: an output folder is required (-o DIR)\n"
                                     "Try 'pictavo-resize --help' for more information.\n"));
        // Made unreadable: by its mode, or for the administrator, who reads
        // any file, as a link of another user's.
        const QByteArray file = at("config/pictavo/presets/mine.preset");
        // As root, mode 0 would not stop reading. Instead the file is moved to "mine", and a link
        // owned by another user takes its place. Other users simply get mode 0.
        QByteArray why = "' cannot be read: Permission denied";
        if (::geteuid() == 0) {
            QCOMPARE(::rename(file.constData(), at("mine").constData()), 0);
            QCOMPARE(::symlink(at("mine").constData(), file.constData()), 0);
            QCOMPARE(::lchown(file.constData(), 65534, 65534), 0);
            why = "' is a symbolic link that is not followed: the link and the regular file it leads to must both be yours";
        } else {
            QCOMPARE(::chmod(file.constData(), 0), 0);
        }
        const Result unreadable = runCommand(root_, {"-o", "out", "--preset", "mine", "in/a.jpg"});
        QCOMPARE(unreadable.status, 2);
        // The message names the preset by its full path.
        QCOMPARE(unreadable.err, "pictavo-resize: the settings file '" + file + why + "\n");
        QVERIFY(!QFileInfo::exists(QFile::decodeName(at("out"))));
    }

    // One line for each preset: its name and what it does; a user preset
    // stands in place of the built-in one of its name.
    void presetsAreListed()
    {
        usePresets({{"Été 2", "sizeMethod=fit\nsizeWidth=800\nsizeHeight=600\nkeepPhotoInformation=1\nsuffix=-%C3%A9t%C3%A9\n"},
                    {"thumbnail-300", "size=200\nside=height\nbrightness=3\nformat=png\nkeepDates=1\n"},
                    {"damaged", "maxKilobytes=lots\n"}});
        // A folder, a hidden file and a file without ".preset" are all left out of the listing.
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("config/pictavo/presets/folder.preset")));
        writeBytes(at("config/pictavo/presets/.hidden.preset"), "quality=80\n");
        writeBytes(at("config/pictavo/presets/notes.txt"), "quality=80\n");
        const Result run = runCommand(root_, {"--list-presets"});
        QCOMPARE(run.status, 0);
        // Names are padded to the longest name plus two spaces, so the descriptions line up. The
        // user's thumbnail-300 replaces the built-in one, "Été 2" comes last, and "damaged" shows
        // the defaults.
        QCOMPARE(lines(run.out),
                 QByteArrayList({"damaged        width 640 px, JPEG quality 75, into the output folder",
                                 "mail-1024      longest side 1024 px, not enlarged, JPEG quality 80, at most 300 KB, "
                                 "beside each picture in \"resized\"",
                                 "thumbnail-300  height 200 px, PNG, brightness +3, into the output folder, with their "
                                 "sources' dates",
                                 "web-1600       longest side 1600 px, not enlarged, JPEG quality 80, beside each "
                                 "picture in \"resized\"",
                                 "Été 2          within 800 x 600 px, JPEG quality 75, with the photo information, "
                                 "suffix \"-été\", into the output folder"}));
        QCOMPARE(run.err, QByteArray("pictavo-resize: preset 'damaged', line 1 (maxKilobytes) is not understood and is left out\n"));

        // These folders do not exist, so there are no presets, no output at all, and nothing is
        // made.
        qputenv("XDG_CONFIG_HOME", at("nobody"));
        qputenv("XDG_DATA_DIRS", at("nothing"));
        const Result none = runCommand(root_, {"--list-presets"});
        QCOMPARE(none.status, 0);
        QCOMPARE(none.out, QByteArray());
        QCOMPARE(none.err, QByteArray());
        QVERIFY(!QFileInfo::exists(QFile::decodeName(at("nobody"))));
    }

    // Ctrl+C finishes the file being written, starts no other, and leaves
    // nothing partial or temporary behind.
    void anInterruptEndsWithWholeFiles()
    {
        QStringList arguments{QStringLiteral("-j"), QStringLiteral("1"), QStringLiteral("-o"), QStringLiteral("out")};
        // Forty copies of a 2400 x 1800 PNG with -j 1 take long enough that the run can be
        // interrupted partway.
        writePicture(at("in/source.png"), 2400, 1800);
        for (int i = 0; i < 40; ++i) {
            const QByteArray name = "in/copy" + QByteArray::number(i) + ".png";
            QVERIFY(QFile::copy(QFile::decodeName(at("in/source.png")), QFile::decodeName(at(name))));
            arguments << QFile::decodeName(name);
        }
        QProcess command;
        command.setWorkingDirectory(dir_->path());
        command.start(QStringLiteral(PICTAVO_RESIZE), arguments);
        // Once the first written file is printed, SIGINT is sent, as Ctrl+C would send it.
        QVERIFY(command.waitForReadyRead(60000));
        ::kill(pid_t(command.processId()), SIGINT);
        QVERIFY(command.waitForFinished(60000));
        // 130 is the status the command ends with after an interrupt.
        QCOMPARE(command.exitCode(), 130);
        const QByteArrayList printed = lines(command.readAllStandardOutput());
        const QByteArrayList files = filesIn(at("out"));
        // At least one file is written, and not all 40.
        QVERIFY2(!files.isEmpty() && files.size() < 40, QByteArray::number(files.size()).constData());
        // filesIn lists hidden files too, so a temporary file left behind would make the two
        // counts differ.
        QCOMPARE(printed.size(), files.size());
        for (const QByteArray &name : files) {
            QVERIFY(printed.contains("out/" + name));
            // Each file ends with the JPEG end-of-image marker, so none was cut short.
            QVERIFY(contents(at("out/" + name)).endsWith("\xFF\xD9"));
        }
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(ResizeCommandTest)
#include "tst_resizecommand.moc"
