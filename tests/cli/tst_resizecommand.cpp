// pictavo-resize as scripts meet it: what it prints and writes, its exit
// statuses, the three answers to an existing file, list files, shards, dry
// runs, the window's stored settings, and Ctrl+C.

// The image library first: its headers use "signals", which Qt defines.
#include <vips/vips8>

#include "cli/CliOptions.h"

#include <QtTest>


#include <csignal>
#include <fstream>

namespace {

QByteArray contents(const QByteArray &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary) << bytes.toStdString();
}

// A small picture of the kind the file name's extension tells.
void writePicture(const QByteArray &path, int width = 96, int height = 64)
{
    const vips::VImage xy = vips::VImage::xyz(width, height);
    const vips::VImage picture = (xy[0] * 2).bandjoin(xy[1] * 3).bandjoin(xy[0] + xy[1]).cast(VIPS_FORMAT_UCHAR);
    picture.write_to_file(path.constData());
}

QByteArrayList lines(const QByteArray &text)
{
    QByteArrayList all = text.split('\n');
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

QByteArrayList filesIn(const QByteArray &folder)
{
    QByteArrayList names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The command run in `folder`, with no display and no usable Qt platform
// plugin, which it must not need.
Result runCommand(const QByteArray &folder, const QList<QByteArray> &arguments, const QByteArray &input = {})
{
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    command.setProcessEnvironment(environment);
    command.setWorkingDirectory(QString::fromLocal8Bit(folder));
    QStringList texts;
    for (const QByteArray &argument : arguments)
        texts << QFile::decodeName(argument);
    command.start(QStringLiteral(PICTAVO_RESIZE), texts);
    command.write(input);
    command.closeWriteChannel();
    if (!command.waitForFinished(120000) || command.exitStatus() != QProcess::NormalExit)
        return {};
    return {command.exitCode(), command.readAllStandardOutput(), command.readAllStandardError()};
}

} // namespace

class ResizeCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray root_;

    QByteArray at(const QByteArray &name) const { return root_ + '/' + name; }

private slots:
    void initTestCase()
    {
        QVERIFY(VIPS_INIT("tst_resizecommand") == 0);
    }

    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        root_ = QFile::encodeName(dir_->path());
        QDir(dir_->path()).mkpath(QStringLiteral("in"));
    }

    // Bad inputs get one line each, naming the file and the reason, and the
    // run goes on with the next; the written files are printed in list order.
    void eachInputIsWrittenOrNamedWithItsReason()
    {
        writePicture(at("in/a.jpg"));
        writePicture(at("in/b.png"));
        writePicture(at("in/caf\xE9.jpg"));
        // Cut pictures, whose decoders have warnings of their own to give.
        for (const QByteArray kind : {"jpg", "png"}) {
            writePicture(at("in/whole." + kind), 400, 300);
            const QByteArray whole = contents(at("in/whole." + kind));
            writeBytes(at("in/broken." + kind), whole.left(whole.size() / 2));
            QDir(dir_->path()).remove(QString::fromLatin1("in/whole." + kind));
        }
        writeBytes(at("in/notes.txt"), "not a picture\n");
        writeBytes(at("in/huge.pgm"), "P5\n60000 60000\n255\n");

        const Result run = runCommand(root_, {"-o", "out", "-W", "64", "in", "missing.jpg"});
        QCOMPARE(run.status, 1);
        QCOMPARE(lines(run.out), QByteArrayList({"out/a.jpg", "out/b.jpg", "out/caf\xE9.jpg"}));
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: in/broken.jpg: damaged",
                                                 "pictavo-resize: in/broken.png: damaged",
                                                 "pictavo-resize: in/huge.pgm: too large",
                                                 "pictavo-resize: in/notes.txt: not a picture",
                                                 "pictavo-resize: missing.jpg: cannot read: No such file or directory"}));
        QCOMPARE(filesIn(at("out")), QByteArrayList({"a.jpg", "b.jpg", "caf\xE9.jpg"}));
        for (const QByteArray &name : filesIn(at("out"))) {
            const vips::VImage written = vips::VImage::new_from_file(at("out/" + name).constData());
            QCOMPARE(written.width(), 64);
            QCOMPARE(written.height(), 42);
        }

        // Run again on the pictures alone: everything is there, nothing is written.
        const QByteArray before = contents(at("out/a.jpg"));
        const Result again = runCommand(root_, {"-o", "out", "-W", "32", "in/a.jpg", "in/b.png"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, QByteArray());
        QCOMPARE(lines(again.err), QByteArrayList({"pictavo-resize: out/a.jpg exists, skipped",
                                                   "pictavo-resize: out/b.jpg exists, skipped"}));
        QCOMPARE(contents(at("out/a.jpg")), before);
    }

    void existingFilesMeetTheThreeAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("written");
        QTest::addColumn<QByteArrayList>("notes");
        QTest::addColumn<bool>("oldKept");
        QTest::newRow("skip") << QByteArray("skip") << 0 << QByteArrayList({"out/b.jpg", "out/x.jpg"})
                              << QByteArrayList({"pictavo-resize: out/a.jpg exists, skipped",
                                                 "pictavo-resize: out/x.jpg exists, skipped"})
                              << true;
        QTest::newRow("replace") << QByteArray("replace") << 0
                                 << QByteArrayList({"out/a.jpg", "out/b.jpg", "out/x.jpg", "out/x.jpg"})
                                 << QByteArrayList() << false;
        QTest::newRow("stop") << QByteArray("stop") << 1 << QByteArrayList()
                              << QByteArrayList({"pictavo-resize: out/a.jpg exists, stopped"}) << true;
    }

    // As in the window, a second input of the same name meets the answer too.
    void existingFilesMeetTheThreeAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QByteArrayList, written);
        QFETCH(QByteArrayList, notes);
        QFETCH(bool, oldKept);
        for (const char *name : {"in/a.jpg", "in/b.jpg", "in/x.jpg", "in/x.png"})
            writePicture(at(name));
        QDir(dir_->path()).mkpath(QStringLiteral("out"));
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
        QDir(dir_->path()).mkpath(QStringLiteral("out/a.jpg/inside"));
        const Result run = runCommand(root_, {"-o", "out", "--on-exists", "replace", "in/a.jpg", "in/b.jpg"});
        QCOMPARE(run.status, 1);
        QCOMPARE(lines(run.out), QByteArrayList{"out/b.jpg"});
        QCOMPARE(lines(run.err).size(), 1);
        QVERIFY2(run.err.startsWith("pictavo-resize: in/a.jpg: cannot write out/a.jpg: "), run.err.constData());
        QCOMPARE(filesIn(at("out")), QByteArrayList({"a.jpg", "b.jpg"}));
    }

    // Lists too long for a command line, split over machines: every input is
    // written by exactly one shard, and renamed files never collide.
    void shardsOfAListFileCoverEveryInputOnce()
    {
        QByteArray list;
        for (int i = 0; i < 7; ++i) {
            const QByteArray name = "in/photo " + QByteArray::number(i) + (i == 3 ? "\nsecond line" : "") + ".jpg";
            writePicture(at(name));
            list += name + '\0';
        }
        QByteArrayList written;
        for (int shard = 0; shard < 3; ++shard) {
            const QByteArray spec = QByteArray::number(shard) + "/3";
            const Result run = runCommand(root_, {"-o", "out", "--files-from", "-", "-0", "--shard", spec,
                                                  "--rename", "Trip", "--digits", "2"},
                                          list);
            QCOMPARE(run.status, 0);
            QCOMPARE(run.err, QByteArray());
            written += lines(run.out);
        }
        std::sort(written.begin(), written.end());
        QCOMPARE(written, QByteArrayList({"out/Trip-00.jpg", "out/Trip-01.jpg", "out/Trip-02.jpg", "out/Trip-03.jpg",
                                          "out/Trip-04.jpg", "out/Trip-05.jpg", "out/Trip-06.jpg"}));
    }

    // A dry run checks every input as a run would, and writes nothing.
    void aDryRunPrintsWhatWouldBeWritten()
    {
        QDir(dir_->path()).mkpath(QStringLiteral("in/sub"));
        writePicture(at("in/IMG_2.jpg"));
        writePicture(at("in/IMG_10.png"));
        writePicture(at("in/sub/IMG_1.jpg"));
        writeBytes(at("in/sub/readme.txt"), "text");
        writeBytes(at("list.txt"), "in/IMG_10.png\n\nin/IMG_2.jpg\n");
        const Result run = runCommand(root_, {"-n", "-R", "-o", "out", "--suffix", "-s", "in", "--files-from", "list.txt"});
        QCOMPARE(run.status, 1);
        QCOMPARE(lines(run.out), QByteArrayList({"in/IMG_2.jpg -> out/IMG_2-s.jpg", "in/IMG_10.png -> out/IMG_10-s.jpg",
                                                 "in/sub/IMG_1.jpg -> out/IMG_1-s.jpg"}));
        QCOMPARE(lines(run.err), QByteArrayList({"pictavo-resize: in/sub/readme.txt: not a picture",
                                                 "pictavo-resize: out/IMG_10-s.jpg exists, skipped",
                                                 "pictavo-resize: out/IMG_2-s.jpg exists, skipped"}));
        QVERIFY(!QFileInfo::exists(QFile::decodeName(at("out"))));
    }

    void wrongCommandLines_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("error");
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
        QTest::newRow("unknown long option") << base + QByteArrayList{"--colour", "a.jpg"}
                                             << QByteArray("unrecognized option '--colour'");
        QTest::newRow("unknown short option") << base + QByteArrayList{"-x", "a.jpg"}
                                              << QByteArray("invalid option -- 'x'");
        QTest::newRow("missing argument") << base + QByteArrayList{"a.jpg", "--quality"}
                                          << QByteArray("option '--quality' requires an argument");
        QTest::newRow("settings that cannot be read") << base + QByteArrayList{"--settings=no-such.prefs", "a.jpg"}
                                                      << QByteArray("no saved settings can be read at 'no-such.prefs'");
    }

    void wrongCommandLines()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, error);
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const ParsedCommandLine parsed = parseCommandLine(int(argv.size() - 1), argv.data(), "unused");
        QCOMPARE(QByteArray::fromStdString(parsed.error), error);

        arguments.removeFirst();
        const Result run = runCommand(root_, arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, "pictavo-resize: " + error + "\nTry 'pictavo-resize --help' for more information.\n");
    }

    void helpAndVersion()
    {
        const Result help = runCommand(root_, {"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: pictavo-resize [OPTION]... FILE|FOLDER...\n"));
        const Result version = runCommand(root_, {"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QByteArray("pictavo-resize " PICTAVO_VERSION "\n"));
    }

    // The window's stored values come in as defaults; the options given win,
    // wherever they stand on the line.
    void storedSettingsAreDefaults_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("boundsWidth");
        QTest::addColumn<int>("quality");
        QTest::addColumn<QByteArray>("suffix");
        QTest::newRow("stored") << QByteArrayList{"--settings"} << 800 << false << 40 << QByteArray("-x,y");
        QTest::newRow("given after") << QByteArrayList{"--settings", "-W", "300", "-q", "90", "--suffix", ""} << 300
                                     << true << 90 << QByteArray();
        QTest::newRow("given before") << QByteArrayList{"-H", "120", "--settings"} << 120 << false << 40
                                      << QByteArray("-x,y");
        QTest::newRow("not asked for") << QByteArrayList{} << 640 << true << 75 << QByteArray();
    }

    void storedSettingsAreDefaults()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(int, size);
        QFETCH(bool, boundsWidth);
        QFETCH(int, quality);
        QFETCH(QByteArray, suffix);
        // Size 800 on the height, not enlarged, quality 40, brightness menu
        // item 30 (+5), extra text "-x,y" with its comma escaped.
        writeBytes(at("Pictavo3.prefs"),
                   "# Pictavos version\n3.0\n# Main\n340,50,684,570\n# List\n5,50,330,570\n# Options\n1025,50\n"
                   "# Last resize\n800,40,1,height,30\n# Rename\nTrip,-x%2Cy,3,2\n# EOF\n");
        QByteArrayList all = QByteArrayList{"pictavo-resize", "-o", "out"} + arguments + QByteArrayList{"a.jpg"};
        std::vector<char *> argv;
        for (QByteArray &argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const ParsedCommandLine parsed = parseCommandLine(int(argv.size() - 1), argv.data(), at("Pictavo3.prefs").toStdString());
        QCOMPARE(QByteArray::fromStdString(parsed.error), QByteArray());
        const CliOptions &options = parsed.options;
        QCOMPARE(options.output.sizeRule.size, size);
        QCOMPARE(options.output.sizeRule.boundsWidth, boundsWidth);
        QCOMPARE(options.output.sizeRule.doNotEnlarge, !arguments.isEmpty());
        QCOMPARE(options.output.quality, quality);
        QCOMPARE(options.output.brightness, arguments.isEmpty() ? 0 : 5);
        QCOMPARE(QByteArray::fromStdString(options.suffix), suffix);
    }

    // Ctrl+C finishes the file being written, starts no other, and leaves
    // nothing partial or temporary behind.
    void anInterruptEndsWithWholeFiles()
    {
        QStringList arguments{QStringLiteral("-j"), QStringLiteral("1"), QStringLiteral("-o"), QStringLiteral("out")};
        writePicture(at("in/source.png"), 2400, 1800);
        for (int i = 0; i < 40; ++i) {
            const QByteArray name = "in/copy" + QByteArray::number(i) + ".png";
            QVERIFY(QFile::copy(QFile::decodeName(at("in/source.png")), QFile::decodeName(at(name))));
            arguments << QFile::decodeName(name);
        }
        QProcess command;
        command.setWorkingDirectory(dir_->path());
        command.start(QStringLiteral(PICTAVO_RESIZE), arguments);
        QVERIFY(command.waitForReadyRead(60000));
        ::kill(pid_t(command.processId()), SIGINT);
        QVERIFY(command.waitForFinished(60000));
        QCOMPARE(command.exitCode(), 130);
        const QByteArrayList printed = lines(command.readAllStandardOutput());
        const QByteArrayList files = filesIn(at("out"));
        QVERIFY2(!files.isEmpty() && files.size() < 40, QByteArray::number(files.size()).constData());
        QCOMPARE(printed.size(), files.size());
        for (const QByteArray &name : files) {
            QVERIFY(printed.contains("out/" + name));
            QVERIFY(contents(at("out/" + name)).endsWith("\xFF\xD9"));
        }
    }
};

QTEST_GUILESS_MAIN(ResizeCommandTest)
#include "tst_resizecommand.moc"
