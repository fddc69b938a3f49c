// The command line: what argv asks for, the operands as bytes, and the help,
// version and mistake answers of the program itself, run without a display.

#include "app/CommandLine.h"

#include "Version.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

// Registers the request type with Qt's meta-type system, which QTest needs before a column of that
// type can be added and fetched.
Q_DECLARE_METATYPE(CommandLine::Request)

namespace {

// The built program, as the PICTAVO_PROGRAM macro names it; runWithoutDisplay starts it by this
// name, and the expected usage line quotes it.
const QString kProgram = QStringLiteral(PICTAVO_PROGRAM);

CommandLine read(const QByteArrayList &arguments)
{
    // The first entry stands in for the program name, as in a real argv, so readCommandLine sees
    // the given arguments from index 1 on. The pointers point into the byte arrays of `arguments`,
    // which stay alive until readCommandLine returns.
    std::vector<const char *> argv{"pictavo"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    return readCommandLine(int(argv.size()), argv.data());
}

// The exact bytes expected from the program for --help. The help and mistake tests compare against
// it byte for byte, so any change to the wording must be made in both places.
QByteArray helpText()
{
    return "Usage: " + kProgram.toUtf8()
        + " [options] [FILE|FOLDER...]\n"
          "Resizes a list of images into JPEG, PNG, WebP or AVIF files in one folder.\n"
          "\n"
          "Options:\n"
          "  -h, --help              Displays this help.\n"
          "  -v, --version           Displays version information.\n"
          "  --resize-with <PRESET>  Resizes the items with the preset, showing only the\n"
          "                          progress; the files go beside the pictures (into\n"
          "                          \"resized\" unless the preset names another folder).\n"
          "\n"
          "Arguments:\n"
          "  items                   Images to add to the image list, or a folder of\n"
          "                          images.\n";
}

// What one child run left behind. An exit code of -1 marks a run that timed out or did not exit
// normally, and no test expects that value.
struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// The program as a shell starts it where there is no display at all.
Run runWithoutDisplay(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display variables and no forced platform plugin, anything that needs a display
    // fails. The output checks below then show that help, version and mistakes are answered before
    // any display is opened.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kProgram, arguments);
    // Waits at most 60 s. A hang or a crash yields an empty run, which fails every comparison that
    // follows.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

// Checks parsing in-process through read, and checks the printed answers by starting the real
// program as a child.
class CommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryDir current_;
    // The current folder as native path bytes, used as the prefix that relative items are expected
    // to gain.
    QByteArray currentBytes_;

private slots:
    void initTestCase()
    {
        // Gives relative items a known base folder for the whole test case. QTemporaryDir removes
        // the folder when the test object is destroyed.
        QVERIFY(QDir::setCurrent(current_.path()));
        // Read back from the process's current folder, in the same native bytes that the parsed
        // items are compared with.
        currentBytes_ = QByteArray::fromStdString(std::filesystem::current_path().native());
    }

    void requests_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<CommandLine::Request>("request");
        QTest::addColumn<QString>("mistake");

        using R = CommandLine::Request;
        QTest::newRow("nothing") << QByteArrayList{} << R::Start << "";
        QTest::newRow("items") << QByteArrayList{"a.jpg", "folder"} << R::Start << "";
        QTest::newRow("--help") << QByteArrayList{"--help"} << R::Help << "";
        // A help option wins even when it comes after an item.
        QTest::newRow("-h among items") << QByteArrayList{"a.jpg", "-h"} << R::Help << "";
        QTest::newRow("--version") << QByteArrayList{"--version"} << R::Version << "";
        QTest::newRow("-v") << QByteArrayList{"-v"} << R::Version << "";
        QTest::newRow("unknown long") << QByteArrayList{"--frobnicate", "a.jpg"} << R::Mistake
                                      << "Unknown option 'frobnicate'.";
        QTest::newRow("unknown word") << QByteArrayList{"-rf"} << R::Mistake << "Unknown option 'rf'.";
        // Once any option is unknown, the Qt option -style is reported too, and the plural form of
        // the message lists the unknown options in order.
        QTest::newRow("unknown and Qt's") << QByteArrayList{"-style", "fusion", "--x"} << R::Mistake
                                          << "Unknown options: style, x.";
        // A value attached to an option that takes none is a mistake of its own.
        QTest::newRow("value for --version") << QByteArrayList{"--version=2"} << R::Mistake
                                             << "Unexpected value after '--version'.";
        // Left for QApplication, which takes them out of argv.
        QTest::newRow("Qt's own options") << QByteArrayList{"-style", "fusion", "--platform", "xcb", "-reverse"}
                                          << R::Start << "";
        // After "--", even "--help" is an item and not an option.
        QTest::newRow("an option after --") << QByteArrayList{"--", "--help"} << R::Start << "";
    }

    void requests()
    {
        QFETCH(QByteArrayList, arguments);
        const CommandLine commandLine = read(arguments);
        // Compares with the column of the same name in the current data row.
        QTEST(commandLine.request, "request");
        QTEST(commandLine.mistake, "mistake");
    }

    void itemsKeepTheirBytesAndBecomeAbsolute_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        // Relative paths here are relative to the current folder.
        QTest::addColumn<QByteArrayList>("items");

        QTest::newRow("relative") << QByteArrayList{"a.jpg", "sub/b.png"} << QByteArrayList{"a.jpg", "sub/b.png"};
        QTest::newRow("not UTF-8") << QByteArrayList{"\xff\xfe.jpg", "caf\xe9.jpg"}
                                   << QByteArrayList{"\xff\xfe.jpg", "caf\xe9.jpg"};
        QTest::newRow("absolute") << QByteArrayList{"/srv/photos/x.jpg"} << QByteArrayList{"/srv/photos/x.jpg"};
        // Dots and doubled slashes are collapsed, and a trailing slash is dropped, but ".." stays
        // as written. For example, "./a//./b.jpg" becomes "<current>/a/b.jpg" and "../up.jpg"
        // becomes "<current>/../up.jpg".
        QTest::newRow("dots and slashes") << QByteArrayList{"./a//./b.jpg", "/srv//photos/./", "../up.jpg"}
                                          << QByteArrayList{"a/b.jpg", "/srv/photos", "../up.jpg"};
        // A lone dash is an item and not an option.
        QTest::newRow("dash alone") << QByteArrayList{"-"} << QByteArrayList{"-"};
        // Only the first "--" ends the options, so a second "--" after it becomes an item.
        QTest::newRow("after --") << QByteArrayList{"a.jpg", "--", "-v.jpg", "--"}
                                  << QByteArrayList{"a.jpg", "-v.jpg", "--"};
        QTest::newRow("spaces and quotes") << QByteArrayList{"my 'trip' \"1\".jpg"}
                                           << QByteArrayList{"my 'trip' \"1\".jpg"};
    }

    void itemsKeepTheirBytesAndBecomeAbsolute()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArrayList, items);
        const CommandLine commandLine = read(arguments);
        QCOMPARE(commandLine.request, CommandLine::Request::Start);
        // This local list hides the function read for the rest of this test.
        QByteArrayList read;
        for (const std::filesystem::path &item : commandLine.items)
            read.append(QByteArray::fromStdString(item.native()));
        QByteArrayList expected;
        // Absolute items are expected unchanged, and relative ones prefixed with the current
        // folder: "a.jpg" is expected as currentBytes_ + "/a.jpg".
        for (const QByteArray &item : items)
            expected.append(item.startsWith('/') ? item : currentBytes_ + '/' + item);
        QCOMPARE(read, expected);
    }

    // The preset's name is the option's value, as bytes, in either spelling;
    // the items are those around it, a leading dash after "--" included.
    void resizeWithTakesAPresetsBytes_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<QByteArray>("preset");
        QTest::addColumn<QByteArrayList>("items");
        // A name that starts with a dash after "--", and a line feed inside a path, both reach the
        // items unchanged.
        QTest::newRow("as a file manager runs it")
            << QByteArrayList{"--resize-with", "web 1600", "--", "/p/-x.jpg", "/p/a\nb.jpg"} << QByteArray("web 1600")
            << QByteArrayList{"/p/-x.jpg", "/p/a\nb.jpg"};
        // The "=" spelling, and preset bytes that are not UTF-8, are kept exactly.
        QTest::newRow("with =, not UTF-8") << QByteArrayList{"/p/a.jpg", "--resize-with=caf\xe9"} << QByteArray("caf\xe9")
                                          << QByteArrayList{"/p/a.jpg"};
    }

    void resizeWithTakesAPresetsBytes()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(QByteArray, preset);
        QFETCH(QByteArrayList, items);
        const CommandLine commandLine = read(arguments);
        QCOMPARE(commandLine.request, CommandLine::Request::Start);
        QVERIFY(commandLine.resizeWith);
        QCOMPARE(QByteArray::fromStdString(*commandLine.resizeWith), preset);
        QByteArrayList given;
        for (const std::filesystem::path &item : commandLine.items)
            given.append(QByteArray::fromStdString(item.native()));
        QCOMPARE(given, items);
        // Without the option, resizeWith is empty.
        QVERIFY(!read(QByteArrayList{"/p/a.jpg"}).resizeWith);
    }

    void helpIsPrintedWithoutADisplay()
    {
        for (const char *option : {"--help", "-h"}) {
            const Run run = runWithoutDisplay({QLatin1String(option)});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, helpText());
            QCOMPARE(run.err, QByteArray());
        }
    }

    void versionIsPrintedWithoutADisplay()
    {
        for (const char *option : {"--version", "-v"}) {
            // An item next to --version does not stop the version from being printed alone, with
            // status 0.
            const Run run = runWithoutDisplay({QLatin1String(option), QStringLiteral("a.jpg")});
            QCOMPARE(run.exitCode, 0);
            // Adjacent string literals join at compile time, so PICTAVO_VERSION must be a string
            // literal.
            QCOMPARE(run.out, QByteArray("Pictavo " PICTAVO_VERSION "\n"));
            QCOMPARE(run.err, QByteArray());
        }
    }

    void aMistakeShowsTheUsageAndEndsWithStatus2()
    {
        const Run run = runWithoutDisplay({QStringLiteral("--frobnicate"), QStringLiteral("a.jpg")});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // Only standard error is written: the program name, the mistake, then the full help text.
        QCOMPARE(run.err, "pictavo: Unknown option 'frobnicate'.\n" + helpText());
    }
};

// Runs on a QCoreApplication, so neither the parsing checks nor the child runs need a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
