// The output settings file beside the preferences: its lines, and the
// defaults that a missing file, line or value gives.

#include "settings/OutputPrefs.h"
#include "settings/Settings.h"
#include "batch/RowOutput.h"

#include <QtTest>

// Declared so that these types can be QTest data columns.
Q_DECLARE_METATYPE(OutputPrefs)
Q_DECLARE_METATYPE(OutputPlacement)
Q_DECLARE_METATYPE(SizeRule)

namespace {

// Output settings of the size method `method` with its values.
OutputPrefs sized(SizeMethod method, int edge = 640, PixelSize box = {640, 480}, int percent = 50,
                  CropFocus focus = CropFocus::Centre)
{
    // Starting from the defaults leaves every other field as it is; the rows show those defaults
    // to be an edge of 640, a box of 640 by 480, 50 percent and the centre.
    OutputPrefs prefs;
    prefs.sizeMethod = method;
    prefs.sizeEdge = edge;
    prefs.sizeWidth = box.width;
    prefs.sizeHeight = box.height;
    prefs.scalePercent = percent;
    prefs.cropFocus = focus;
    return prefs;
}

} // namespace

class OutputPrefsTest : public QObject {
    Q_OBJECT
private slots:
    void formatsItsLines()
    {
        // The heading and the format, photo information and limit lines are written even at their
        // defaults; the braces fill format, photo information, limit and then location.
        QCOMPARE(formatOutputPrefs({OutputFormat::Avif, true, 500}),
                 QByteArray("# Pictavo output settings: one \"name=value\" per line\n"
                            "format=avif\nkeepPhotoInformation=1\nmaxKilobytes=500\n"));
        QCOMPARE(formatOutputPrefs({}), QByteArray("# Pictavo output settings: one \"name=value\" per line\n"
                                                   "format=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n"));
        // The location's line only when it is kept, so that the files of
        // the earlier settings keep their lines.
        QCOMPARE(formatOutputPrefs({OutputFormat::Png, true, 0, true}),
                 QByteArray("# Pictavo output settings: one \"name=value\" per line\n"
                            "format=png\nkeepPhotoInformation=1\nmaxKilobytes=0\nkeepLocation=1\n"));
    }

    // The size method's lines only where they differ from the defaults, so
    // that the file of a user who never chose one keeps its exact lines.
    void sizeMethodLinesOnlyWhenChosen_data()
    {
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::addColumn<QByteArray>("lines");
        // Width or Height is the default method and writes no line; an edge of 640 and a height of
        // 480 are defaults too, so shortest side writes only its method and fill only its width
        // and focus.
        QTest::newRow("defaults") << OutputPrefs{} << QByteArray();
        QTest::newRow("longest side") << sized(SizeMethod::LongestSide, 2048) << QByteArray("sizeMethod=longEdge\nsizeEdge=2048\n");
        QTest::newRow("shortest side at 640") << sized(SizeMethod::ShortestSide) << QByteArray("sizeMethod=shortEdge\n");
        QTest::newRow("fit") << sized(SizeMethod::Fit, 640, {1920, 1080})
                             << QByteArray("sizeMethod=fit\nsizeWidth=1920\nsizeHeight=1080\n");
        QTest::newRow("fill on what draws the eye")
            << sized(SizeMethod::Fill, 640, {1200, 480}, 50, CropFocus::Attention)
            << QByteArray("sizeMethod=fill\nsizeWidth=1200\ncropFocus=attention\n");
        QTest::newRow("scale") << sized(SizeMethod::Percentage, 640, {640, 480}, 25)
                               << QByteArray("sizeMethod=scale\nscalePercent=25\n");
        // Back to Width or Height, the other methods' values are kept.
        QTest::newRow("values of a method left") << sized(SizeMethod::WidthOrHeight, 3000, {640, 480}, 200)
                                                 << QByteArray("sizeEdge=3000\nscalePercent=200\n");
    }

    void sizeMethodLinesOnlyWhenChosen()
    {
        QFETCH(OutputPrefs, prefs);
        QFETCH(QByteArray, lines);
        // Each row must add exactly its lines after those the defaults write, read back equal and
        // still be recognised as a settings file.
        QCOMPARE(formatOutputPrefs(prefs), formatOutputPrefs({}) + lines);
        QCOMPARE(parseOutputPrefs(formatOutputPrefs(prefs)), prefs);
        QVERIFY(isOutputPrefsFile(formatOutputPrefs(prefs)));
    }

    // The stored method and its values, bounded, beside the preferences
    // file's size, side and "Do not enlarge images".
    void sizeRuleOfARun_data()
    {
        // The stored size of 800 becomes the rule's size except for longest and shortest side,
        // which take their own edge; the side height gives boundsWidth false and enlarge set to 1
        // gives doNotEnlarge.
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::addColumn<SizeRule>("rule");
        QTest::newRow("width or height") << sized(SizeMethod::WidthOrHeight, 3000, {100, 100}, 200)
                                         << SizeRule{800, false, true, SizeMethod::WidthOrHeight, {100, 100}, 200};
        QTest::newRow("longest side") << sized(SizeMethod::LongestSide, 3000)
                                      << SizeRule{3000, false, true, SizeMethod::LongestSide, {640, 480}, 50};
        QTest::newRow("shortest side") << sized(SizeMethod::ShortestSide, 16384)
                                       << SizeRule{16384, false, true, SizeMethod::ShortestSide, {640, 480}, 50};
        QTest::newRow("fit") << sized(SizeMethod::Fit, 640, {1920, 1080})
                             << SizeRule{800, false, true, SizeMethod::Fit, {1920, 1080}, 50};
        QTest::newRow("fill") << sized(SizeMethod::Fill, 640, {512, 512}, 50, CropFocus::Attention)
                              << SizeRule{800, false, true, SizeMethod::Fill, {512, 512}, 50, CropFocus::Attention};
        QTest::newRow("scale") << sized(SizeMethod::Percentage, 640, {640, 480}, 400)
                               << SizeRule{800, false, true, SizeMethod::Percentage, {640, 480}, 400};
        // Bounded: an edge of 99999 becomes 16384, a width of 1 becomes 16, a height of 20000
        // becomes 16384 and 0 percent becomes 1.
        QTest::newRow("bounded") << sized(SizeMethod::LongestSide, 99999, {1, 20000}, 0)
                                 << SizeRule{16384, false, true, SizeMethod::LongestSide, {16, 16384}, 1};
    }

    void sizeRuleOfARun()
    {
        QFETCH(OutputPrefs, prefs);
        QFETCH(SizeRule, rule);
        Settings stored;
        // First-run values fill the stored settings before the test sets the three it reads.
        setFirstRunValues(stored, QString());
        stored.resize = 800;
        stored.resizeDirection = QStringLiteral("height");
        stored.enlarge = 1;
        const SizeRule result = outputSettingsOf(stored, prefs).sizeRule;
        // Fields are compared one by one, so a failure names the field that differs.
        QCOMPARE(result.method, rule.method);
        QCOMPARE(result.size, rule.size);
        QCOMPARE(result.boundsWidth, rule.boundsWidth);
        QCOMPARE(result.doNotEnlarge, rule.doNotEnlarge);
        QCOMPARE(result.box.width, rule.box.width);
        QCOMPARE(result.box.height, rule.box.height);
        QCOMPARE(result.percent, rule.percent);
        QCOMPARE(result.focus, rule.focus);
    }

    // What the window and the command take from the file.
    void settingsOfARun_data()
    {
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::addColumn<bool>("plainJpeg");
        // Only JPEG with no photo information and no size limit counts as plain, and keeping the
        // location without the information leaves it plain.
        QTest::newRow("defaults") << OutputPrefs{} << true;
        QTest::newRow("location without information") << OutputPrefs{OutputFormat::Jpeg, false, 0, true} << true;
        QTest::newRow("information") << OutputPrefs{OutputFormat::Jpeg, true, 0} << false;
        QTest::newRow("information and location") << OutputPrefs{OutputFormat::Jpeg, true, 0, true} << false;
        QTest::newRow("limit") << OutputPrefs{OutputFormat::Jpeg, false, 40} << false;
        QTest::newRow("WebP") << OutputPrefs{OutputFormat::WebP, false, 0} << false;
    }

    void settingsOfARun()
    {
        QFETCH(OutputPrefs, prefs);
        QFETCH(bool, plainJpeg);
        Settings stored;
        setFirstRunValues(stored, QString());
        // Quality comes from the stored compression, 33 here, not from the output settings file.
        stored.compression = 33;
        const OutputSettings settings = outputSettingsOf(stored, prefs);
        QCOMPARE(settings.format, prefs.format);
        QCOMPARE(settings.keepPhotoInformation, prefs.keepPhotoInformation);
        QCOMPARE(settings.keepLocation, prefs.keepLocation);
        QCOMPARE(settings.maxKilobytes, prefs.maxKilobytes);
        QCOMPARE(settings.quality, 33);
        QCOMPARE(writesPlainJpeg(settings), plainJpeg);
    }

    void roundTrip_data()
    {
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::newRow("defaults") << OutputPrefs{};
        QTest::newRow("PNG") << OutputPrefs{OutputFormat::Png, false, 0};
        QTest::newRow("WebP kept") << OutputPrefs{OutputFormat::WebP, true, 1};
        // 2 * 1024 * 1024 - 1 kilobytes is 2097151, one kilobyte under the 2 GB the row names;
        // 99999999999 further down is refused.
        QTest::newRow("AVIF at most 2 GB") << OutputPrefs{OutputFormat::Avif, true, 2 * 1024 * 1024 - 1};
        QTest::newRow("location kept") << OutputPrefs{OutputFormat::Jpeg, true, 0, true};
        // A byte outside UTF-8, a space, a literal %20, =, a newline and # in a folder all survive
        // the round trip.
        QTest::newRow("folders of any bytes")
            << OutputPrefs{OutputFormat::Jpeg, false, 0, false, "/home/m/caf\xe9 %20=\n#", "/tmp/out"};
    }

    void roundTrip()
    {
        QFETCH(OutputPrefs, prefs);
        QCOMPARE(parseOutputPrefs(formatOutputPrefs(prefs)), prefs);
    }

    void damagedFilesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<OutputPrefs>("prefs");
        // A bad value drops only its own field; the other lines of the same file are still read.
        QTest::newRow("missing") << QByteArray() << OutputPrefs{};
        QTest::newRow("only a comment") << QByteArray("# nothing\n") << OutputPrefs{};
        QTest::newRow("one line") << QByteArray("maxKilobytes=250\n") << OutputPrefs{OutputFormat::Jpeg, false, 250};
        // Spaces around name and value and the CR of CR LF are ignored.
        QTest::newRow("CR LF and spaces") << QByteArray("format = webp\r\nkeepPhotoInformation= 1\r\n")
                                          << OutputPrefs{OutputFormat::WebP, true, 0};
        QTest::newRow("jpg is JPEG") << QByteArray("format=jpg\n") << OutputPrefs{};
        QTest::newRow("unknown format") << QByteArray("format=gif\nmaxKilobytes=9\n")
                                        << OutputPrefs{OutputFormat::Jpeg, false, 9};
        // Values are matched with their case, so PNG here and Fit further down are not read.
        QTest::newRow("format in capitals") << QByteArray("format=PNG\n") << OutputPrefs{};
        QTest::newRow("keep not 1") << QByteArray("keepPhotoInformation=yes\n") << OutputPrefs{};
        QTest::newRow("location not 1") << QByteArray("keepPhotoInformation=1\nkeepLocation=true\n")
                                        << OutputPrefs{OutputFormat::Jpeg, true, 0};
        // Order does not matter, and keepLocation is read even without keepPhotoInformation.
        QTest::newRow("location before the rest") << QByteArray("keepLocation=1\nformat=avif\n")
                                                  << OutputPrefs{OutputFormat::Avif, false, 0, true};
        // A limit must be a number from 0 up; a negative one, one too large or one with letters
        // leaves 0.
        QTest::newRow("negative limit") << QByteArray("maxKilobytes=-5\n") << OutputPrefs{};
        QTest::newRow("limit too large") << QByteArray("maxKilobytes=99999999999\n") << OutputPrefs{};
        QTest::newRow("limit not a number") << QByteArray("maxKilobytes=lots\nformat=png\n")
                                            << OutputPrefs{OutputFormat::Png, false, 0};
        QTest::newRow("unknown names") << QByteArray("colour=red\n=png\nformat\n") << OutputPrefs{};
        QTest::newRow("binary") << QByteArray("\0\xFF\xFE=\x01\n", 6) << OutputPrefs{};
        // The relative sourceFolder is dropped while %2F decodes to the slash of /tmp; a %00 that
        // would put a NUL in a folder drops it.
        QTest::newRow("relative folder") << QByteArray("sourceFolder=photos\noutputFolder=%2Ftmp\n")
                                         << OutputPrefs{OutputFormat::Jpeg, false, 0, false, {}, "/tmp"};
        QTest::newRow("folder with a NUL") << QByteArray("outputFolder=/tmp%00/x\n") << OutputPrefs{};
        QTest::newRow("a size method") << QByteArray("sizeMethod=fill\nsizeWidth=16\nsizeHeight=16384\ncropFocus=center\n")
                                       << sized(SizeMethod::Fill, 640, {16, 16384}, 50, CropFocus::Centre);
        // width is not a stored method name, so the method stays the default, but the edge of 900
        // on the next line is still read.
        QTest::newRow("width is no stored method") << QByteArray("sizeMethod=width\nsizeEdge=900\n")
                                                   << sized(SizeMethod::WidthOrHeight, 900);
        QTest::newRow("method in capitals") << QByteArray("sizeMethod=Fit\n") << OutputPrefs{};
        // An edge of 15, a width of 16385 and a height of -480 each leave their default while the
        // method is read; neither 2k, an empty value nor 0x100 counts as a number.
        QTest::newRow("sizes out of range") << QByteArray("sizeMethod=fit\nsizeEdge=15\nsizeWidth=16385\nsizeHeight=-480\n")
                                            << sized(SizeMethod::Fit);
        QTest::newRow("sizes not numbers") << QByteArray("sizeMethod=longEdge\nsizeEdge=2k\nsizeWidth=\nsizeHeight=0x100\n")
                                           << sized(SizeMethod::LongestSide);
        // Percent must lie from 1 to 400 and be a bare number.
        QTest::newRow("percent out of range") << QByteArray("sizeMethod=scale\nscalePercent=0\n")
                                              << sized(SizeMethod::Percentage);
        QTest::newRow("percent over 400") << QByteArray("scalePercent=401\n") << OutputPrefs{};
        QTest::newRow("percent with its sign") << QByteArray("scalePercent=25%\n") << OutputPrefs{};
        QTest::newRow("unknown focus") << QByteArray("sizeMethod=fill\ncropFocus=faces\n") << sized(SizeMethod::Fill);
    }

    // The folders are written only once chosen, so that the file of a
    // user who never chose one keeps its exact lines.
    void foldersAreWrittenPercentEncodedOnlyWhenChosen()
    {
        // Encoded: a space becomes %20 and the byte E9 becomes %E9, while the slashes stay.
        QCOMPARE(formatOutputPrefs({}), QByteArray("# Pictavo output settings: one \"name=value\" per line\n"
                                                   "format=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n"));
        const QByteArray file = formatOutputPrefs({OutputFormat::Jpeg, false, 0, false, "/a b/\xe9", "/out"});
        QVERIFY(file.endsWith("maxKilobytes=0\nsourceFolder=/a%20b/%E9\noutputFolder=/out\n"));
        QVERIFY(isOutputPrefsFile(file));
    }

    // The place and the dates are written only away from their defaults,
    // so that at the defaults the file keeps its exact lines; a value that
    // cannot be one leaves the default.
    void placementIsWrittenOnlyAwayFromItsDefault_data()
    {
        // The defaults are one folder, resized and no dates: the tree row writes only its place,
        // and web writes only its name.
        QTest::addColumn<OutputPlacement>("placement");
        QTest::addColumn<QByteArray>("lines"); // after maxKilobytes
        using Where = OutputPlacement::Where;
        QTest::newRow("defaults") << OutputPlacement{} << QByteArray();
        QTest::newRow("the tree") << OutputPlacement{Where::KeepTree, "resized", false}
                                  << QByteArray("placement=keepTree\n");
        // In a beside name the space, the byte E9, = and % are all percent-encoded.
        QTest::newRow("beside, another name, dates")
            << OutputPlacement{Where::Beside, "petit \xe9=%", true}
            << QByteArray("placement=beside\nbesideName=petit%20%E9%3D%25\nkeepDates=1\n");
        // A beside name is written even in one folder, so it is there again when beside is chosen.
        QTest::newRow("a name kept for later") << OutputPlacement{Where::OneFolder, "web", false}
                                               << QByteArray("besideName=web\n");
    }

    void placementIsWrittenOnlyAwayFromItsDefault()
    {
        QFETCH(OutputPlacement, placement);
        QFETCH(QByteArray, lines);
        OutputPrefs prefs;
        prefs.placement = placement;
        const QByteArray file = formatOutputPrefs(prefs);
        QCOMPARE(file, formatOutputPrefs({}) + lines);
        QVERIFY(isOutputPrefsFile(file));
        QCOMPARE(parseOutputPrefs(file), prefs);
    }

    // Each bad line gives the whole default placement: an unknown or capitalised place, an empty
    // name, a name whose %2F decodes to a slash, a name of .., or keepDates other than 1.
    void damagedPlacementsGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("unknown place") << QByteArray("placement=sideways\n");
        QTest::newRow("place in capitals") << QByteArray("placement=Beside\n");
        QTest::newRow("empty name") << QByteArray("besideName=\n");
        QTest::newRow("name with a slash") << QByteArray("besideName=a%2Fb\n");
        QTest::newRow("name up") << QByteArray("besideName=..\n");
        QTest::newRow("dates not 1") << QByteArray("keepDates=yes\n");
    }

    void damagedPlacementsGiveDefaults()
    {
        QFETCH(QByteArray, file);
        QCOMPARE(parseOutputPrefs(file), OutputPrefs{});
    }

    // QtTest finds damagedFilesGiveDefaults_data by name, so this slot need not follow it.
    void damagedFilesGiveDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(OutputPrefs, prefs);
        QCOMPARE(parseOutputPrefs(file), prefs);
    }

    // Damaged values are the file's own; lines that are no settings at all
    // make it a file that the window and pictavo-resize refuse to use.
    void recognisesAnOutputSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("isOutputPrefs");
        // Recognised: unknown names, bad or empty values, blank lines, spaces and CR; refused: a
        // line without =, an empty name, a dotted name, lines with colons and no =, a bracketed
        // heading and binary bytes.
        QTest::newRow("as saved") << formatOutputPrefs({OutputFormat::WebP, true, 300}) << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("CR LF, blanks and blank lines") << QByteArray("\r\n  format = webp \r\n\t\r\n") << true;
        QTest::newRow("damaged values") << QByteArray("format=gif\nkeepPhotoInformation=yes\nmaxKilobytes=-5\n") << true;
        QTest::newRow("a name of a later version") << QByteArray("format=png\nsubfolders2=1\n") << true;
        QTest::newRow("an empty value") << QByteArray("format=\n") << true;

        QTest::newRow("a line without =") << QByteArray("format=png\nformat\n") << false;
        QTest::newRow("no name") << QByteArray("=png\n") << false;
        QTest::newRow("a name with a dot") << QByteArray("output.format=png\n") << false;
        QTest::newRow("a password list") << QByteArray("root:x:0:0:root:/root:/bin/bash\n"
                                                       "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n")
                                         << false;
        QTest::newRow("a section heading") << QByteArray("[output]\nformat=png\n") << false;
        QTest::newRow("binary") << QByteArray("\0\xFF\xFE=\x01\n", 6) << false;
    }

    void recognisesAnOutputSettingsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, isOutputPrefs);
        // Recognition is checked apart from parsing: a file recognised here may still give
        // defaults for its damaged values.
        QCOMPARE(isOutputPrefsFile(file), isOutputPrefs);
    }
};

QTEST_GUILESS_MAIN(OutputPrefsTest)
#include "tst_outputprefs.moc"
