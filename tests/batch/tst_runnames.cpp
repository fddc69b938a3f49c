// The names a run gives its files: never twice in one run, never the file of
// another row's source, its own source only as what it is.

#include "batch/OutputNames.h"
#include "batch/RunNames.h"

#include <QtTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Each test builds RunNames over an output folder and the run's sources, then asks for one name
// per row, in row order.
class RunNamesTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    fs::path path(const QString &relative) const { return fs::path(dir_.filePath(relative).toStdString()); }

private slots:
    void initTestCase()
    {
        // Made once: files that earlier data rows create stay on disk for the later ones.
        fs::create_directories(path("out"));
        fs::create_directories(path("src"));
        // Another spelling of the output folder.
        fs::create_directory_symlink(path("out"), path("link"));
    }

    // Each row: the source (under the test's folder), then the name given and
    // its marks: n numbered, s numbered since the asked name is another row's
    // source, o the row's own source.
    void names_data()
    {
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("elsewhere, no name twice") << QStringList{"src/a.jpg", "src/b.jpg"} << QString()
                                                  << QStringList{"a.jpg", "b.jpg"} << QStringList{"", ""};
        QTest::newRow("elsewhere, one name twice")
            << QStringList{"src/a.jpg", "src/a.png", "src/a.tif"} << QString()
            << QStringList{"a.jpg", "a-2.jpg", "a-3.jpg"} << QStringList{"", "n", "n"};
        QTest::newRow("in place, the original first")
            << QStringList{"out/a.jpg", "out/a.png"} << QString() << QStringList{"a.jpg", "a-2.jpg"}
            << QStringList{"o", "n"};
        // The first entry asks for a.jpg, which is the second entry's own source, so it is
        // numbered and marked s; the second then gets a.jpg as its own source.
        QTest::newRow("in place, the original last")
            << QStringList{"out/a.png", "out/a.jpg"} << QString() << QStringList{"a-2.jpg", "a.jpg"}
            << QStringList{"ns", "o"};
        // link/a.jpg reaches out/a.jpg through the symlink and is expected to be recognised as
        // that same file.
        QTest::newRow("the folder spelt through a link")
            << QStringList{"src/a.png", "link/a.jpg"} << QString() << QStringList{"a-2.jpg", "a.jpg"}
            << QStringList{"ns", "o"};
        // a-2.jpg is also a source in the output folder, so the first entry skips to a-3.jpg.
        QTest::newRow("a number that is a source")
            << QStringList{"out/a.png", "out/a.jpg", "out/a-2.jpg"} << QString()
            << QStringList{"a-3.jpg", "a.jpg", "a-2.jpg"} << QStringList{"ns", "o", "o"};
        // One file listed twice: each row sees it as another row's source, so both are numbered
        // and neither gets a.jpg.
        QTest::newRow("one source listed twice")
            << QStringList{"out/a.jpg", "out/a.jpg"} << QString() << QStringList{"a-2.jpg", "a-3.jpg"}
            << QStringList{"ns", "ns"};
        // The number comes before the suffix. out/a-s.jpg asks for a-s-s.jpg, which is no source,
        // so it is unmarked.
        QTest::newRow("the suffix follows the number")
            << QStringList{"out/a.png", "out/a-s.jpg"} << QStringLiteral("-s")
            << QStringList{"a-2-s.jpg", "a-s-s.jpg"} << QStringList{"ns", ""};
        QTest::newRow("two folders")
            << QStringList{"src/x/a.jpg", "src/y/a.jpg"} << QString() << QStringList{"a.jpg", "a-2.jpg"}
            << QStringList{"", "n"};
        QTest::newRow("three folders")
            << QStringList{"src/x/a.jpg", "src/y/a.jpg", "src/z/a.jpg"} << QString()
            << QStringList{"a.jpg", "a-2.jpg", "a-3.jpg"} << QStringList{"", "n", "n"};
        // src/a-2.jpg asks for a-2.jpg, already given to the second row, so its own name takes a
        // number: a-2-2.jpg.
        QTest::newRow("a real name that a number took")
            << QStringList{"src/x/a.jpg", "src/y/a.jpg", "src/a-2.jpg"} << QString()
            << QStringList{"a.jpg", "a-2.jpg", "a-2-2.jpg"} << QStringList{"", "n", "n"};
        // The first row takes a-2.jpg, so numbering a.jpg for the third row skips to a-3.jpg.
        QTest::newRow("a number that a real name took")
            << QStringList{"src/a-2.jpg", "src/x/a.jpg", "src/y/a.jpg"} << QString()
            << QStringList{"a-2.jpg", "a.jpg", "a-3.jpg"} << QStringList{"", "", "n"};
        // With the suffix, the first row asks for a-s.jpg, not its source's name a.jpg, so no row
        // counts as its own source.
        QTest::newRow("a suffix that frees the name")
            << QStringList{"out/a.jpg", "out/a.png"} << QStringLiteral("-s") << QStringList{"a-s.jpg", "a-2-s.jpg"}
            << QStringList{"", "n"};
    }

    void names()
    {
        QFETCH(QStringList, sources);
        QFETCH(QString, suffix);
        QFETCH(QStringList, given);
        QFETCH(QStringList, marks);
        std::vector<fs::path> paths;
        // Each source becomes a one-byte file before RunNames is built. out/a.jpg, left by earlier
        // rows, is no source in the folder rows, which still get a.jpg unnumbered.
        for (const QString &source : sources) {
            paths.push_back(path(source));
            fs::create_directories(paths.back().parent_path());
            std::ofstream(paths.back()) << "x";
        }
        RunNames names(path("out"), paths);
        for (size_t row = 0; row < paths.size(); ++row) {
            // The row's name, the suffix and the extension are passed apart; names are given in
            // row order, which decides which row gets the unnumbered name.
            const RunNames::Name name =
                names.give(row, rowNameOf(paths[row]), suffix.toStdString(), ".jpg");
            const QString label = sources[int(row)];
            QCOMPARE(QString::fromStdString(name.fileName), given[int(row)]);
            const QString mark = marks[int(row)];
            QVERIFY2(name.numbered == (mark.contains('n')), qPrintable(label));
            QVERIFY2(name.askedIsSource == mark.contains('s'), qPrintable(label));
            QVERIFY2(name.ownSource == mark.contains('o'), qPrintable(label));
        }
    }

    // A run into a folder that is not there yet has no sources in it.
    void aMissingOutputFolderHoldsNoSource()
    {
        // The output folder is never created, so a.jpg is given unnumbered and is not the row's
        // own source.
        RunNames names(path("nowhere"), {path("src/a.jpg")});
        const RunNames::Name name = names.give(0, "a", "", ".jpg");
        QCOMPARE(QString::fromStdString(name.fileName), QStringLiteral("a.jpg"));
        QVERIFY(!name.ownSource && !name.numbered);
    }
};

QTEST_APPLESS_MAIN(RunNamesTest)
#include "tst_runnames.moc"
