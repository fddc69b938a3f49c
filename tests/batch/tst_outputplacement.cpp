// Where a run's files go: into the chosen folder, into the same subfolders
// of it as their sources, or into a folder beside each source; folders made
// only below the chosen place and never through a link; names decided folder
// by folder; the sources' dates kept when asked.

#include "batch/OutputNames.h"
#include "batch/OutputPlacement.h"
#include "files/FileTimes.h"
#include "files/FolderBelow.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using Where = OutputPlacement::Where;

// Each slot shares one temporary folder; initTestCase lays out its tree, and later slots add files
// of their own to it.
class OutputPlacementTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // The absolute path of a place given relative to the temporary folder.
    fs::path path(const QString &relative) const { return fs::path(dir_.filePath(relative).toStdString()); }

    // The reverse of path(), so results can be compared with the rows' relative strings.
    QString relative(const fs::path &file) const
    {
        return QString::fromStdString(file.lexically_relative(dir_.path().toStdString()).native());
    }

private slots:
    // Two links point into trap, out/linked and elsewhere/resized, and trap stays empty, so any
    // folder or file made through a link would show there.
    void initTestCase()
    {
        for (const char *folder : {"out", "in/sub/deep", "elsewhere", "trap"})
            fs::create_directories(path(QString::fromLatin1(folder)));
        for (const char *file : {"in/a.jpg", "in/sub/a.jpg", "in/sub/deep/a.png", "elsewhere/a.jpg"})
            std::ofstream(path(QString::fromLatin1(file))) << "x";
        fs::create_directory_symlink(path("trap"), path("out/linked"));
        fs::create_directory_symlink(path("trap"), path("elsewhere/resized"));
    }

    // A beside name must be one folder name: empty, ".", ".." and any slash, even at the end, are
    // refused, while spaces, dots and a leading dot are not.
    void besideNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("resized") << QByteArray("resized") << false;
        QTest::newRow("spaces and dots") << QByteArray("small copies.v2") << false;
        QTest::newRow("hidden") << QByteArray(".small") << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("dot") << QByteArray(".") << true;
        QTest::newRow("up") << QByteArray("..") << true;
        QTest::newRow("a path") << QByteArray("a/b") << true;
        QTest::newRow("a slash at the end") << QByteArray("small/") << true;
        QTest::newRow("absolute") << QByteArray("/tmp") << true;
    }

    void besideNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, refused);
        QCOMPARE(isRefusedBesideName(name.toStdString()), refused);
    }

    // Each row: the source, its subfolder, then the folder and name given.
    void placesAndNames_data()
    {
        // The place goes as an int and is cast back, so Where needs no metatype.
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("given");
        // In one folder the four rows all want a.jpg, so names are given in order: a, a-2, a-3,
        // a-4.
        QTest::newRow("one folder") << int(Where::OneFolder)
                                    << QStringList{"out/a.jpg", "out/a-2.jpg", "out/a-3.jpg", "out/a-4.jpg"};
        // With the tree kept the three rows under in keep their subfolders; the last has none,
        // meets out/a.jpg already given and gets a-2.
        QTest::newRow("the tree kept") << int(Where::KeepTree)
                                       << QStringList{"out/a.jpg", "out/sub/a.jpg", "out/sub/deep/a.jpg",
                                                      "out/a-2.jpg"};
        // Beside, each row lands in a small folder next to its own source, so none clash, and
        // in/sub/deep/a.png is named .jpg like the rest.
        QTest::newRow("beside") << int(Where::Beside)
                                << QStringList{"in/small/a.jpg", "in/sub/small/a.jpg", "in/sub/deep/small/a.jpg",
                                               "elsewhere/small/a.jpg"};
    }

    void placesAndNames()
    {
        QFETCH(int, where);
        QFETCH(QStringList, given);
        const std::vector<fs::path> sources{path("in/a.jpg"), path("in/sub/a.jpg"), path("in/sub/deep/a.png"),
                                            path("elsewhere/a.jpg")};
        // The last row was named on its own: no subfolder.
        std::vector<fs::path> subfolders;
        for (size_t row = 0; row < 3; ++row)
            subfolders.push_back(subfolderOf(path("in"), sources[row]));
        QCOMPARE(subfolders, (std::vector<fs::path>{fs::path(), "sub", "sub/deep"}));
        // Four sources with three subfolders leave the last row without one; the placement gives
        // the place, the beside name and no kept dates.
        RunPlaces places({Where(where), "small", false}, path("out"), sources, subfolders);
        for (size_t row = 0; row < sources.size(); ++row) {
            // give decides the row's name within the folder that folderOf then reports, here with
            // no suffix and a .jpg extension.
            const RunNames::Name name = places.give(row, rowNameOf(sources[row]), "", ".jpg");
            QCOMPARE(relative(places.folderOf(row) / name.fileName), given[int(row)]);
        }
    }

    // In the subfolders kept as beside the sources, a source in the target
    // folder is met as it is in the one folder: never replaced by another row.
    void aSourceInATargetFolderIsNotTakenByAnotherRow()
    {
        // again/small/a.jpg is both row 1's source and the name row 0's beside output asks for, so
        // row 0 gets a-2.jpg and the name reports askedIsSource.
        fs::create_directories(path("again/small"));
        std::ofstream(path("again/a.png")) << "x";
        std::ofstream(path("again/small/a.jpg")) << "x";
        // Beside needs neither a chosen folder nor subfolders, so both are left empty.
        RunPlaces places({Where::Beside, "small", false}, {}, {path("again/a.png"), path("again/small/a.jpg")}, {});
        const RunNames::Name first = places.give(0, "a", "", ".jpg");
        QCOMPARE(QString::fromStdString(first.fileName), QStringLiteral("a-2.jpg"));
        QVERIFY(first.askedIsSource);
    }

    void foldersAreMadeOnlyBelow_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason"); // relative to the test's folder; empty when made
        QTest::newRow("new, two deep") << "out" << "new/deeper" << "";
        QTest::newRow("there already") << "in" << "sub/deep" << "";
        QTest::newRow("none") << "out" << "" << "";
        // A link on the way or at the end is refused rather than followed, a file on the way is
        // refused, and ../trap is refused for leaving the base.
        QTest::newRow("through a link") << "out" << "linked/more" << "out/linked is a symbolic link, not followed";
        QTest::newRow("a link at the end") << "elsewhere" << "resized"
                                           << "elsewhere/resized is a symbolic link, not followed";
        QTest::newRow("a file") << "in" << "a.jpg/x" << "in/a.jpg is not a folder";
        QTest::newRow("up") << "out" << "../trap" << "out/.. leaves out";
    }

    void foldersAreMadeOnlyBelow()
    {
        QFETCH(QString, base);
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        const std::string prefix = dir_.path().toStdString() + '/';
        std::string made = makeFolderBelow(path(base), relative.toStdString());
        // Every copy of the prefix is removed, as a message may name more than one path.
        for (size_t at; (at = made.find(prefix)) != std::string::npos;)
            made.erase(at, prefix.size());
        QCOMPARE(QString::fromStdString(made), reason);
        // Only when nothing was refused must the whole folder exist.
        if (reason.isEmpty())
            QVERIFY(fs::is_directory(path(base) / relative.toStdString()));
        // After each row trap must still be empty, so no refused row made anything through a link
        // or above the base.
        QVERIFY(fs::is_empty(path("trap")));
    }

    void datesAreTheSourcesToTheNanosecond()
    {
        const fs::path source = path("in/a.jpg");
        const fs::path target = path("out/dated.jpg");
        std::ofstream(target) << "y";
        // utimensat takes the access time first and the modification time second; the nanosecond
        // parts are nonzero so that a copy cut to seconds or microseconds would fail.
        const struct timespec times[2] = {{1'000'000'000, 250}, {981'173'106, 123'456'789}};
        QCOMPARE(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
        RunPlaces kept({Where::OneFolder, "resized", true}, path("out"), {source}, {});
        // With keepDates set, finishWritten copies the source's times onto the written file and
        // returns empty text when that works.
        QCOMPARE(QString::fromStdString(kept.finishWritten(0, target)), QString());
        struct stat status {};
        QCOMPARE(::stat(target.c_str(), &status), 0);
        QCOMPARE(status.st_mtim.tv_sec, time_t(981'173'106));
        QCOMPARE(status.st_mtim.tv_nsec, 123'456'789L);
        QCOMPARE(status.st_atim.tv_sec, time_t(1'000'000'000));

        // Not kept: the file keeps the time it was written.
        std::ofstream(path("out/undated.jpg")) << "y";
        RunPlaces unkept({Where::OneFolder, "resized", false}, path("out"), {source}, {});
        QCOMPARE(QString::fromStdString(unkept.finishWritten(0, path("out/undated.jpg"))), QString());
        QCOMPARE(::stat(path("out/undated.jpg").c_str(), &status), 0);
        QVERIFY(status.st_mtim.tv_sec > 981'173'106);
    }

    void datesThatCannotBeSetSaySo()
    {
        // The message names which side failed and adds the system's error text.
        QCOMPARE(QString::fromStdString(copyFileTimes(path("in/a.jpg"), path("out/missing.jpg"))),
                 QStringLiteral("cannot set the file's dates: No such file or directory"));
        QCOMPARE(QString::fromStdString(copyFileTimes(path("in/missing.jpg"), path("out/a.jpg"))),
                 QStringLiteral("cannot read the source's dates: No such file or directory"));
    }
};

QTEST_APPLESS_MAIN(OutputPlacementTest)
#include "tst_outputplacement.moc"
