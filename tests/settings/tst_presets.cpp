// Presets: their file and the lines it leaves out, their names, where the
// user's and the built-in ones are found, saving, renaming and deleting,
// and what they put in force.

#include "settings/Preset.h"
#include "settings/PresetName.h"
#include "settings/PresetStore.h"
#include "settings/PresetText.h"
#include "settings/Settings.h"

#include <QtTest>

#include <fstream>
#include <sys/stat.h>

Q_DECLARE_METATYPE(Preset)
Q_DECLARE_METATYPE(PresetNameRefusal)
Q_DECLARE_METATYPE(OutputPlacement)

namespace {

// The whole file as bytes, empty when it cannot be opened.
QByteArray contents(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

void writeBytes(const std::filesystem::path &file, const QByteArray &bytes)
{
    // Makes the parent folders first, so a file can be put into a user folder the program has not
    // made yet.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes.toStdString();
}

// Matches the built-in web and mail presets: longest side, not enlarged, written beside each
// picture.
Preset longestSide(int edge, int quality, int maxKilobytes)
{
    Preset preset;
    preset.doNotEnlarge = true;
    preset.quality = quality;
    preset.output.sizeMethod = SizeMethod::LongestSide;
    preset.output.sizeEdge = edge;
    preset.output.maxKilobytes = maxKilobytes;
    preset.output.placement.where = OutputPlacement::Where::Beside;
    return preset;
}

// Matches the built-in thumbnail preset: filled to 300 x 300 and written beside each picture.
Preset thumbnail()
{
    Preset preset;
    preset.quality = 80;
    preset.output.sizeMethod = SizeMethod::Fill;
    preset.output.sizeWidth = 300;
    preset.output.sizeHeight = 300;
    preset.output.placement.where = OutputPlacement::Where::Beside;
    return preset;
}

// A preset away from every default.
Preset everythingChosen()
{
    Preset preset;
    preset.size = 1200;
    preset.boundsWidth = false;
    preset.doNotEnlarge = true;
    preset.quality = 55;
    preset.brightness = -7;
    // A space, a comma, a percent sign, an accent and an '=' in one suffix, all of which the file
    // must carry and give back.
    preset.suffix = "-petite, 50% é=x";
    preset.output.format = OutputFormat::WebP;
    preset.output.keepPhotoInformation = true;
    preset.output.keepLocation = true;
    preset.output.maxKilobytes = 900;
    preset.output.sizeMethod = SizeMethod::Percentage;
    preset.output.sizeEdge = 2000;
    preset.output.sizeWidth = 800;
    preset.output.sizeHeight = 600;
    preset.output.scalePercent = 30;
    preset.output.cropFocus = CropFocus::Attention;
    preset.output.sharpen = true;
    preset.output.placement = {OutputPlacement::Where::KeepTree, "petites", true};
    return preset;
}

// Line numbers of the reported problems, in the order they were reported.
QList<int> problemLines(const ParsedPreset &parsed)
{
    QList<int> lines;
    for (const PresetProblem &problem : parsed.problems)
        lines << problem.line;
    return lines;
}

// Setting names of the problems, empty where a line gave no name that could be read.
QByteArrayList problemNames(const ParsedPreset &parsed)
{
    QByteArrayList names;
    for (const PresetProblem &problem : parsed.problems)
        names << problem.name;
    return names;
}

QByteArrayList namesOf(const std::vector<PresetEntry> &entries)
{
    QByteArrayList names;
    for (const PresetEntry &entry : entries)
        names << QByteArray::fromStdString(entry.name);
    return names;
}

} // namespace

class PresetsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The temporary folder's path as file-name bytes, so paths below it can hold names that are
    // not UTF-8.
    std::filesystem::path root_;
    // Restored in cleanup, since init points both XDG variables into the temporary folder.
    QByteArray savedConfig_;
    QByteArray savedData_;

    // Built-in presets are looked for as pictavo/presets inside the data folders named by
    // XDG_DATA_DIRS.
    std::filesystem::path builtIns() const { return root_ / "share" / "pictavo" / "presets"; }
    // The user's presets, as pictavo/presets inside XDG_CONFIG_HOME.
    std::filesystem::path userFolder() const { return root_ / "config" / "pictavo" / "presets"; }

private slots:
    // Every test sees the repository's built-in presets as the installed
    // ones, and a user folder of its own.
    void init()
    {
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        savedData_ = qgetenv("XDG_DATA_DIRS");
        dir_ = std::make_unique<QTemporaryDir>();
        root_ = QFile::encodeName(dir_->path()).toStdString();
        std::filesystem::create_directories(builtIns());
        // Copies the three files from the repository, so builtInPresets checks the very files that
        // are shipped.
        for (const char *name : {"mail-1024", "thumbnail-300", "web-1600"}) {
            const std::string file = std::string(name) + ".preset";
            std::filesystem::copy_file(std::filesystem::path(PICTAVO_BUILT_IN_PRESETS) / file, builtIns() / file);
        }
        // Only root_/share is a data folder, so presets installed elsewhere on the machine are
        // never seen.
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((root_ / "share").native()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root_ / "config").native()));
    }

    void cleanup()
    {
        // Names that are no UTF-8 are beyond QTemporaryDir.
        std::filesystem::remove_all(root_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("XDG_DATA_DIRS", savedData_);
    }

    void aPresetFileHoldsItsOptions_data()
    {
        QTest::addColumn<Preset>("preset");
        QTest::newRow("defaults") << Preset{};
        QTest::newRow("everything chosen") << everythingChosen();
        // The suffix mixes bytes that are not UTF-8 with a literal "%25", which must be escaped in
        // turn so that it is not read back as '%'.
        Preset bytes;
        bytes.suffix = "-\xff\x01 %25";
        QTest::newRow("a suffix of bytes that are no UTF-8") << bytes;
        QTest::newRow("longest side") << longestSide(1600, 80, 0);
        QTest::newRow("fill") << thumbnail();
    }

    void aPresetFileHoldsItsOptions()
    {
        QFETCH(Preset, preset);
        const QByteArray file = formatPreset(preset);
        const ParsedPreset parsed = parsePreset(file);
        // Format, parse and format again must give the same bytes and an equal preset, with no
        // line left out or counted.
        QCOMPARE(formatPreset(parsed.preset), file);
        QVERIFY(parsed.preset == preset);
        QVERIFY(parsed.problems.empty());
        QCOMPARE(parsed.unlisted, 0);
    }

    // The preset's own lines, then the output settings' as their file
    // writes them, without the choosers' folders.
    void thePresetFileLines()
    {
        // Defaults give nine lines after the header, and output settings at their defaults are not
        // written; the placement adds besideName and keepDates, spaces are written as %20, and the
        // two folders are never written.
        QCOMPARE(formatPreset(Preset{}), QByteArray("# Pictavo preset: one \"name=value\" per line\n"
                                                    "size=640\nside=width\ndoNotEnlarge=0\nquality=75\nbrightness=0\n"
                                                    "suffix=\nformat=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n"));
        Preset placed;
        placed.suffix = "-web 1";
        placed.output.sourceFolder = "/home/me/Pictures";
        placed.output.outputFolder = "/home/me/Small";
        placed.output.placement = {OutputPlacement::Where::Beside, "petites photos", true};
        QCOMPARE(formatPreset(placed), QByteArray("# Pictavo preset: one \"name=value\" per line\n"
                                                  "size=640\nside=width\ndoNotEnlarge=0\nquality=75\nbrightness=0\n"
                                                  "suffix=-web%201\nformat=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n"
                                                  "placement=beside\nbesideName=petites%20photos\nkeepDates=1\n"));
    }

    void builtInPresets_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<Preset>("preset");
        QTest::addColumn<QByteArray>("description");
        QTest::newRow("web") << QByteArray("web-1600") << longestSide(1600, 80, 0)
                             << QByteArray("longest side 1600 px, not enlarged, JPEG quality 80, beside each picture in \"resized\"");
        QTest::newRow("mail") << QByteArray("mail-1024") << longestSide(1024, 80, 300)
                              << QByteArray("longest side 1024 px, not enlarged, JPEG quality 80, at most 300 KB, beside "
                                            "each picture in \"resized\"");
        QTest::newRow("thumbnail") << QByteArray("thumbnail-300") << thumbnail()
                                   << QByteArray("fill 300 x 300 px, centred, JPEG quality 80, beside each picture in \"resized\"");
    }

    // The files shipped are those the program writes for their options.
    void builtInPresets()
    {
        QFETCH(QByteArray, name);
        QFETCH(Preset, preset);
        QFETCH(QByteArray, description);
        // findPreset finds the copy in the data folder and marks it built in.
        const std::optional<PresetEntry> entry = findPreset(name.toStdString());
        QVERIFY(entry);
        QVERIFY(entry->builtIn);
        QCOMPARE(entry->file, builtIns() / (name.toStdString() + ".preset"));
        const PresetRead read = readPreset(entry->file);
        QCOMPARE(read.found.state, SettingsFileState::Read);
        QVERIFY(read.parsed.problems.empty());
        QVERIFY(read.parsed.preset == preset);
        // The shipped file must be byte for byte what formatPreset writes for its options, so a
        // change to formatPreset's output needs the shipped files rewritten to match.
        QCOMPARE(contents(entry->file), formatPreset(preset));
        QCOMPARE(QByteArray::fromStdString(presetDescription(preset)), description);
    }

    void descriptions_data()
    {
        QTest::addColumn<Preset>("preset");
        QTest::addColumn<QByteArray>("description");
        // A description leaves out what is at its default, such as brightness, size limit and
        // suffix; each part that differs is added in a fixed order, as the next row shows.
        QTest::newRow("defaults") << Preset{} << QByteArray("width 640 px, JPEG quality 75, into the output folder");
        QTest::newRow("everything chosen")
            << everythingChosen()
            << QByteArray("30% of each side, not enlarged, sharpened, WebP quality 55, brightness -7, with the photo information "
                          "and location, at most 900 KB, suffix \"-petite, 50% é=x\", into the output folder, in the "
                          "subfolders of their sources, with their sources' dates");
        Preset png;
        png.boundsWidth = false;
        png.brightness = 5;
        png.output.format = OutputFormat::Png;
        png.output.keepPhotoInformation = true;
        // A PNG has no quality to show, and a positive brightness takes a '+'.
        QTest::newRow("png") << png << QByteArray("height 640 px, PNG, brightness +5, with the photo information, into the output folder");
        Preset other = thumbnail();
        other.output.sizeMethod = SizeMethod::ShortestSide;
        QTest::newRow("shortest side") << other << QByteArray("shortest side 640 px, JPEG quality 80, beside each picture in \"resized\"");
        other.output.sizeMethod = SizeMethod::Fit;
        other.output.placement.besideName = "small";
        QTest::newRow("fit") << other << QByteArray("within 300 x 300 px, JPEG quality 80, beside each picture in \"small\"");
        other.output.sizeMethod = SizeMethod::Fill;
        other.output.cropFocus = CropFocus::Attention;
        QTest::newRow("fill on what draws the eye")
            << other << QByteArray("fill 300 x 300 px, on what draws the eye, JPEG quality 80, beside each picture in \"small\"");
    }

    void descriptions()
    {
        QFETCH(Preset, preset);
        QFETCH(QByteArray, description);
        QCOMPARE(QByteArray::fromStdString(presetDescription(preset)), description);
    }

    // A line that is not understood is left out: its setting keeps its
    // default, the others are read, and the line is reported.
    void damagedLinesKeepTheirDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Preset>("preset");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QByteArrayList>("names");
        // Three good lines that every row ends with, read into `read` below.
        const QByteArray good = "quality=90\nsizeMethod=longEdge\nsizeEdge=1000\n";
        Preset read;
        read.quality = 90;
        read.output.sizeMethod = SizeMethod::LongestSide;
        read.output.sizeEdge = 1000;
        const auto row = [&](const char *name, const QByteArray &damaged, const QByteArray &setting) {
            QTest::newRow(name) << damaged + "\n" + good << read << QList<int>{1} << QByteArrayList{setting};
        };
        row("a word for the size", "size=big", "size");
        row("a size too small", "size=15", "size");
        row("a side", "side=left", "side");
        row("a flag", "doNotEnlarge=yes", "doNotEnlarge");
        row("no quality", "quality=", "quality");
        row("a brightness too high", "brightness=26", "brightness");
        row("a NUL in the suffix", "suffix=-a%00b", "suffix");
        row("an unknown setting", "colour=red", "colour");
        row("an unknown format", "format=gif", "format");
        row("a photo information flag", "keepPhotoInformation=2", "keepPhotoInformation");
        row("a size limit", "maxKilobytes=-1", "maxKilobytes");
        row("an unknown method", "sizeMethod=width", "sizeMethod");
        row("an edge too large", "sizeEdge=16385", "sizeEdge");
        row("a percentage", "scalePercent=0", "scalePercent");
        row("a focus", "cropFocus=faces", "cropFocus");
        row("a placement", "placement=elsewhere", "placement");
        row("a folder that is a path", "besideName=a%2Fb", "besideName");
        row("a dates flag", "keepDates=true", "keepDates");
        row("a sharpening flag", "sharpen=yes", "sharpen");
        // The choosers' folders are the user's places, not part of a preset.
        row("a source folder", "sourceFolder=/home/me", "sourceFolder");
        row("an output folder", "outputFolder=/home/me", "outputFolder");
        // A name with a space inside is no setting name at all, so the problem carries an empty
        // name.
        row("a name of other characters", "qual ity=80", "");
        // A line without '=' is reported by number, 2 here, with no name; the quality=80 before it
        // is overridden by the good lines' 90.
        QTest::newRow("no value")
            << "quality=80\nsizeEdge\n" + good << read << QList<int>{2} << QByteArrayList{""};
        // Comments, blank lines, CR LF endings and blanks around the name and value are all
        // accepted.
        QTest::newRow("line ends CR LF, blanks and comments")
            << QByteArray("# mine\r\n\r\n  quality = 90 \r\nsizeMethod=longEdge\r\nsizeEdge=1000\r\n") << read
            << QList<int>{} << QByteArrayList{};
        // A value at its default is understood, though never written.
        QTest::newRow("defaults spelt out")
            << "placement=oneFolder\nbesideName=resized\nkeepDates=0\ncropFocus=center\nsizeWidth=640\n" + good << read
            << QList<int>{} << QByteArrayList{};
    }

    void damagedLinesKeepTheirDefaults()
    {
        QFETCH(QByteArray, file);
        QFETCH(Preset, preset);
        QFETCH(QList<int>, lines);
        QFETCH(QByteArrayList, names);
        const ParsedPreset parsed = parsePreset(file);
        // Compared through formatPreset, so the read preset is judged by the lines it would write.
        QCOMPARE(formatPreset(parsed.preset), formatPreset(preset));
        QCOMPARE(problemLines(parsed), lines);
        QCOMPARE(problemNames(parsed), names);
        QCOMPARE(parsed.unlisted, 0);
    }

    // Junk gives the defaults; the first lines left out are listed, the
    // others counted.
    void junkGivesTheDefaults()
    {
        QByteArray junk;
        // A fixed pattern in which every byte value below 251 appears, newlines among them,
        // standing in for a damaged file.
        for (int i = 0; i < 4096; ++i)
            junk += char(i * 37 % 251);
        const ParsedPreset parsed = parsePreset(junk);
        QCOMPARE(formatPreset(parsed.preset), formatPreset(Preset{}));
        // Problems stop at kMostPresetProblems and the rest are only counted in unlisted; with at
        // most one per line, the sum fits within the file's line count.
        QCOMPARE(parsed.problems.size(), kMostPresetProblems);
        QCOMPARE(parsed.problems.front().line, 1);
        QVERIFY(parsed.unlisted > 0);
        QVERIFY(qsizetype(parsed.problems.size()) + parsed.unlisted <= junk.count('\n') + 1);
    }

    void refusedNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<PresetNameRefusal>("refusal");
        QTest::newRow("plain") << QByteArray("web-1600") << PresetNameRefusal::None;
        QTest::newRow("blanks and accents") << QByteArray("Photos d'été 2") << PresetNameRefusal::None;
        QTest::newRow("bytes that are no UTF-8") << QByteArray("caf\xe9") << PresetNameRefusal::None;
        QTest::newRow("a dot inside") << QByteArray("v1.2") << PresetNameRefusal::None;
        // 248 bytes is the longest name accepted, and 249 is too long.
        QTest::newRow("longest") << QByteArray(248, 'a') << PresetNameRefusal::None;
        QTest::newRow("empty") << QByteArray() << PresetNameRefusal::Empty;
        QTest::newRow(".") << QByteArray(".") << PresetNameRefusal::Hidden;
        QTest::newRow("..") << QByteArray("..") << PresetNameRefusal::Hidden;
        QTest::newRow("hidden") << QByteArray(".web") << PresetNameRefusal::Hidden;
        QTest::newRow("an option") << QByteArray("-q") << PresetNameRefusal::Option;
        QTest::newRow("a slash") << QByteArray("a/b") << PresetNameRefusal::Slash;
        // "../web" is refused as hidden, for its leading dot, rather than for its slash.
        QTest::newRow("a path") << QByteArray("../web") << PresetNameRefusal::Hidden;
        QTest::newRow("a NUL") << QByteArray("a\0b", 3) << PresetNameRefusal::Control;
        QTest::newRow("a line end") << QByteArray("a\nb") << PresetNameRefusal::Control;
        QTest::newRow("a tab") << QByteArray("a\tb") << PresetNameRefusal::Control;
        QTest::newRow("a delete") << QByteArray("a\x7f") << PresetNameRefusal::Control;
        QTest::newRow("too long") << QByteArray(249, 'a') << PresetNameRefusal::TooLong;
    }

    // A refused name is never saved, and a file of that name is not listed.
    void refusedNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(PresetNameRefusal, refusal);
        const std::string bytes = name.toStdString();
        QCOMPARE(presetNameRefusal(bytes), refusal);
        // savePreset checks the name the same way and returns the refusal; only an accepted name
        // is saved and then listed.
        const PresetChangeResult saved = savePreset(bytes, Preset{});
        QCOMPARE(saved.change, refusal == PresetNameRefusal::None ? PresetChange::Done : PresetChange::RefusedName);
        QCOMPARE(saved.refusal, refusal);
        QCOMPARE(namesOf(listPresets()).contains(name), refusal == PresetNameRefusal::None);
        // A file of such a name put there by other means is passed over.
        if (refusal == PresetNameRefusal::Hidden || refusal == PresetNameRefusal::Option
            || (refusal == PresetNameRefusal::Control && !name.contains('\0'))) {
            // Names a file can carry are written straight into the user folder; a NUL cannot be in
            // a file name, so those rows are skipped.
            writeBytes(userFolder() / (bytes + ".preset"), formatPreset(Preset{}));
            QVERIFY(!namesOf(listPresets()).contains(name));
        }
    }

    // Listing and reading write nothing: the user's folder comes with the
    // first preset saved.
    void nothingIsWrittenUntilTheUserSaves()
    {
        QCOMPARE(namesOf(listPresets()), QByteArrayList({"mail-1024", "thumbnail-300", "web-1600"}));
        QVERIFY(readPreset(findPreset("web-1600")->file).parsed.problems.empty());
        QVERIFY(!findPreset("mine"));
        QCOMPARE(deletePreset("mine").change, PresetChange::NotFound);
        QCOMPARE(renamePreset("mine", "yours").change, PresetChange::NotFound);
        // None of these calls made the user's config folder, and userPresetFolder only names it
        // without making it.
        QVERIFY(!std::filesystem::exists(root_ / "config"));
        QCOMPARE(userPresetFolder(), userFolder());
    }

    // Save, read, rename and delete the user's presets; the built-in ones
    // are neither renamed nor deleted.
    void theUsersPresets()
    {
        const Preset trip = everythingChosen();
        QCOMPARE(savePreset("trip", trip).change, PresetChange::Done);
        QCOMPARE(contents(userFolder() / "trip.preset"), formatPreset(trip));
        const std::optional<PresetEntry> saved = findPreset("trip");
        QVERIFY(saved);
        // Not built in, and the last flag is false since no built-in preset has this name; compare
        // aUserPresetHidesABuiltInOne.
        QCOMPARE(*saved, (PresetEntry{"trip", userFolder() / "trip.preset", false, false}));
        QVERIFY(readPreset(saved->file).parsed.preset == trip);

        // Saved again under its name, it is replaced.
        QCOMPARE(savePreset("trip", thumbnail()).change, PresetChange::Done);
        // Saving again rewrites the same file in place.
        QVERIFY(readPreset(saved->file).parsed.preset == thumbnail());

        QCOMPARE(renamePreset("trip", "journey").change, PresetChange::Done);
        // Renaming moves the file, the list shows the new name, and renaming a preset to its own
        // name succeeds without change.
        QCOMPARE(namesOf(listPresets()), QByteArrayList({"journey", "mail-1024", "thumbnail-300", "web-1600"}));
        QVERIFY(readPreset(findPreset("journey")->file).parsed.preset == thumbnail());
        QCOMPARE(renamePreset("journey", "journey").change, PresetChange::Done);

        QCOMPARE(savePreset("other", Preset{}).change, PresetChange::Done);
        // Renaming onto a taken name is refused and leaves the other preset as it was.
        QCOMPARE(renamePreset("other", "journey").change, PresetChange::NameTaken);
        QVERIFY(readPreset(findPreset("journey")->file).parsed.preset == thumbnail());
        const PresetChangeResult badName = renamePreset("other", "a/b");
        QCOMPARE(badName.change, PresetChange::RefusedName);
        QCOMPARE(badName.refusal, PresetNameRefusal::Slash);

        // Built-in presets are neither renamed nor deleted, and an unknown name gives NotFound.
        QCOMPARE(renamePreset("web-1600", "web").change, PresetChange::BuiltIn);
        QCOMPARE(deletePreset("mail-1024").change, PresetChange::BuiltIn);
        QCOMPARE(renamePreset("gone", "here").change, PresetChange::NotFound);

        QCOMPARE(deletePreset("journey").change, PresetChange::Done);
        QCOMPARE(deletePreset("other").change, PresetChange::Done);
        QCOMPARE(namesOf(listPresets()), QByteArrayList({"mail-1024", "thumbnail-300", "web-1600"}));
        // The user folder stays once its last preset is deleted, only empty.
        QVERIFY(std::filesystem::is_empty(userFolder()));
        QVERIFY(std::filesystem::exists(builtIns() / "web-1600.preset"));
    }

    // A user preset hides the built-in one of its name until it is deleted
    // or renamed; of two built-in ones, the earlier data folder's is taken.
    void aUserPresetHidesABuiltInOne()
    {
        const Preset mine = longestSide(1400, 70, 0);
        QCOMPARE(savePreset("web-1600", mine).change, PresetChange::Done);
        // The user's file is found, and the last flag is set because it hides a built-in preset of
        // the same name.
        QCOMPARE(*findPreset("web-1600"), (PresetEntry{"web-1600", userFolder() / "web-1600.preset", false, true}));
        QVERIFY(readPreset(findPreset("web-1600")->file).parsed.preset == mine);
        // The built-in file is left untouched by the save.
        QCOMPARE(contents(builtIns() / "web-1600.preset"), formatPreset(longestSide(1600, 80, 0)));

        // Renaming the user's preset away shows the built-in one again, and renaming it back hides
        // it.
        QCOMPARE(renamePreset("web-1600", "web-1400").change, PresetChange::Done);
        QVERIFY(findPreset("web-1600")->builtIn);
        QCOMPARE(renamePreset("web-1400", "web-1600").change, PresetChange::Done);
        QVERIFY(!findPreset("web-1600")->builtIn);
        QCOMPARE(deletePreset("web-1600").change, PresetChange::Done);
        // Once the user's preset is deleted the built-in one is found, and deleting that name
        // again is refused as built in.
        QCOMPARE(*findPreset("web-1600"), (PresetEntry{"web-1600", builtIns() / "web-1600.preset", true, false}));
        QCOMPARE(deletePreset("web-1600").change, PresetChange::BuiltIn);

        const std::filesystem::path first = root_ / "first";
        writeBytes(first / "pictavo" / "presets" / "web-1600.preset", formatPreset(mine));
        // The data folders are searched in order; `first` comes before root_/share, so its
        // web-1600 is found, and the name is still listed once.
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString("relative/share:" + first.native() + ":" + (root_ / "share").native()));
        QCOMPARE(findPreset("web-1600")->file, first / "pictavo" / "presets" / "web-1600.preset");
        QCOMPARE(namesOf(listPresets()), QByteArrayList({"mail-1024", "thumbnail-300", "web-1600"}));
    }

    // A preset file that cannot be read says why, as a settings file does.
    void anUnreadablePresetSaysWhy()
    {
        // A folder named like a preset is neither found nor read: it is reported as not a file.
        std::filesystem::create_directories(userFolder() / "folder.preset");
        QVERIFY(!findPreset("folder"));
        QCOMPARE(readPreset(userFolder() / "folder.preset").found.refusal, Refusal::NotAFile);
        QCOMPARE(readPreset(userFolder() / "missing.preset").found.state, SettingsFileState::Missing);
        // A FIFO is refused like the folder, while a missing file is reported as Missing rather
        // than refused.
        QCOMPARE(::mkfifo((userFolder() / "fifo.preset").c_str(), 0600), 0);
        QCOMPARE(readPreset(userFolder() / "fifo.preset").found.refusal, Refusal::NotAFile);
    }

    // Applying a preset and taking the preset of the options in force give
    // it back; the choosers' folders and the renaming stay as they were.
    void presetsOfTheOptionsInForce()
    {
        Settings settings;
        // First-run values, with "Trip" as the renaming text; with the brightness menu at its
        // middle, presetOf gives the default preset.
        setFirstRunValues(settings, QStringLiteral("Trip"));
        settings.brightnessMenu = 25; // the menu's "0"
        OutputPrefs prefs;
        prefs.sourceFolder = "/home/me/Pictures";
        prefs.outputFolder = "/home/me/Small";
        // presetOf leaves the choosers' folders out, so they do not spoil the comparison with
        // Preset{}.
        QVERIFY(presetOf(settings, prefs) == Preset{});

        const Preset chosen = everythingChosen();
        applyPreset(chosen, settings, prefs);
        // Worked: boundsWidth false gives "height", doNotEnlarge gives enlarge 1, brightness -7
        // sets the menu to 25 - 7 = 18, and a suffix checks extraCheck.
        QCOMPARE(settings.resize, 1200);
        QCOMPARE(settings.resizeDirection, QStringLiteral("height"));
        QCOMPARE(settings.enlarge, 1);
        QCOMPARE(settings.compression, 55);
        QCOMPARE(settings.brightnessMenu, 18);
        QCOMPARE(settings.brightness, -7);
        QCOMPARE(settings.extraCheck, 1);
        QCOMPARE(QFile::encodeName(settings.extraText), QByteArray("-petite, 50% é=x"));
        QCOMPARE(settings.renameText, QStringLiteral("Trip"));
        QCOMPARE(prefs.sourceFolder, QByteArray("/home/me/Pictures"));
        QCOMPARE(prefs.outputFolder, QByteArray("/home/me/Small"));
        // The placement is copied into prefs, while both folders keep their values.
        QCOMPARE(prefs.placement, chosen.output.placement);
        QVERIFY(presetOf(settings, prefs) == chosen);

        // No suffix unchecks the box and keeps its text for later.
        applyPreset(thumbnail(), settings, prefs);
        QCOMPARE(settings.extraCheck, 0);
        QCOMPARE(QFile::encodeName(settings.extraText), QByteArray("-petite, 50% é=x"));
        // With the box unchecked, presetOf reads no suffix, so the thumbnail comes back as it was.
        QVERIFY(presetOf(settings, prefs) == thumbnail());
        QCOMPARE(prefs.outputFolder, QByteArray("/home/me/Small"));
    }

    // Values the options window's controls would not hold are bounded.
    void thePresetInForceIsBounded()
    {
        Settings settings;
        setFirstRunValues(settings, QString());
        // Values beyond the options window's controls: a size of 9000 and compression 0, with the
        // brightness menu past its last entry.
        settings.resize = 9000;
        settings.compression = 0;
        settings.brightnessMenu = 99;
        settings.extraCheck = 0;
        const Preset preset = presetOf(settings, OutputPrefs{});
        // Worked: 9000 is bounded to 2560 and compression 0 is raised to quality 1; the menu at 99
        // gives brightness 0, and the unchecked box gives no suffix.
        QCOMPARE(preset.size, 2560);
        QCOMPARE(preset.quality, 1);
        QCOMPARE(preset.brightness, 0);
        QCOMPARE(preset.suffix, std::string());
        // Bounded like this, the preset formats into lines the parser accepts without a problem.
        QVERIFY(parsePreset(formatPreset(preset)).problems.empty());
    }

    void aQuickRunWritesBesideThePictures_data()
    {
        QTest::addColumn<OutputPlacement>("placement");
        QTest::addColumn<OutputPlacement>("quick");
        using Where = OutputPlacement::Where;
        // A quick run always writes beside the pictures, keeping the placement's folder name and
        // dates flag; the default placement gives "resized" and no dates.
        QTest::newRow("one folder, the default") << OutputPlacement{} << OutputPlacement{Where::Beside, "resized", false};
        QTest::newRow("the tree, dates kept")
            << OutputPlacement{Where::KeepTree, "small", true} << OutputPlacement{Where::Beside, "small", true};
        QTest::newRow("beside") << OutputPlacement{Where::Beside, "web", false} << OutputPlacement{Where::Beside, "web", false};
    }

    void aQuickRunWritesBesideThePictures()
    {
        QFETCH(OutputPlacement, placement);
        QFETCH(OutputPlacement, quick);
        Preset preset;
        preset.output.placement = placement;
        QCOMPARE(quickRunPlacement(preset), quick);
    }
};

// No windows are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PresetsTest)
#include "tst_presets.moc"
