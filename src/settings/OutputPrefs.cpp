/*
 * Writes and reads the separate output-settings file of "name=value" lines. formatOutputPrefs
 * writes a header comment and three lines that always appear; every other line appears only when
 * its value differs from a default-constructed OutputPrefs. parseOutputPrefs starts from those
 * defaults and passes each line to readOutputPrefsLine, which checks the value against a word
 * table or a range. isOutputPrefsFile checks only the shape of the lines. outputSettingsOf joins
 * these settings with the stored preferences into the settings of a run.
 */
#include "settings/OutputPrefs.h"

#include "settings/Settings.h"
#include "batch/RowOutput.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace {

// A number the program wrote: decimal digits within the range, else the
// default, so that a damaged value never becomes a size or a limit nobody
// chose. Whether the value was one.
bool readNumber(const QByteArray &value, int lowest, int highest, int byDefault, int &setting)
{
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be consumed. "640px" stops early, and "99999999999" fails with
    // result_out_of_range. A leading "-" is parsed and then bounded by the range, while "+" and
    // blanks are refused; all of these give the default.
    const bool taken = error == std::errc() && end == value.data() + value.size() && number >= lowest && number <= highest;
    setting = taken ? number : byDefault;
    return taken;
}

// "1" is on; anything else off, and only "0" and "1" are flags.
bool readFlag(const QByteArray &value, bool &setting)
{
    // So "true" or "yes" turns the setting off and is reported as refused.
    setting = value == "1";
    return value == "0" || value == "1";
}

// The stored words of the size methods; Width and Height have none, being
// the preferences file's.
struct MethodWord {
    SizeMethod method;
    const char *word;
};
// Both lookups search this table in order. A method missing here has no word, and a word missing
// here has no method.
constexpr MethodWord kMethodWords[] = {
    {SizeMethod::LongestSide, "longEdge"}, {SizeMethod::ShortestSide, "shortEdge"}, {SizeMethod::Fit, "fit"},
    {SizeMethod::Fill, "fill"},           {SizeMethod::Percentage, "scale"},
};

// An unknown word gives nullopt; the caller picks the fallback.
std::optional<SizeMethod> methodOf(const QByteArray &word)
{
    for (const MethodWord &known : kMethodWords)
        if (word == known.word)
            return known.method;
    return std::nullopt;
}

QByteArray wordOf(SizeMethod method)
{
    for (const MethodWord &known : kMethodWords)
        if (method == known.method)
            return known.word;
    // WidthOrHeight is not in the table and gets an empty word. formatOutputPrefs never asks for
    // it, since it is the default and is not written.
    return {};
}

// Only an absolute path is a place to start a chooser in.
QByteArray folderOf(const QByteArray &value)
{
    // Decoding comes first so that "%2F" counts as a slash and "%00" is caught as a NUL. A
    // relative path or one holding a NUL comes back empty, which the reader reports as refused.
    const QByteArray folder = QByteArray::fromPercentEncoding(value);
    return folder.startsWith('/') && !folder.contains('\0') ? folder : QByteArray();
}

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isOutputPrefsLine(const QByteArray &line)
{
    // Blank lines and comments pass. Otherwise the name before the first "=" must be non-empty
    // ASCII letters and digits, and the value is not looked at: "sizeEdge=abc" passes, while
    // "size-edge=1" and "hello" do not.
    const QByteArray text = line.trimmed();
    if (text.isEmpty() || text.startsWith('#'))
        return true;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return false;
    const QByteArray name = text.left(equals).trimmed();
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

// Index i stands for Where(i) when writing and when reading, so this order and the enum's must
// agree.
constexpr std::string_view placementWords[] = {"oneFolder", "keepTree", "beside"};

// Each written only when not at its default, so that a file of the earlier
// settings keeps its exact lines.
void formatPlacement(const OutputPlacement &placement, QByteArray &file)
{
    // Compared with a default-constructed placement, so that only changed members are written.
    const OutputPlacement defaults;
    if (placement.where != defaults.where)
        file += "placement=" + QByteArray(placementWords[size_t(placement.where)].data()) + '\n';
    if (placement.besideName != defaults.besideName)
        file += "besideName=" + QByteArray::fromStdString(placement.besideName).toPercentEncoding() + '\n';
    // Written only when on, so an off value adds no line.
    if (placement.keepDates)
        file += "keepDates=1\n";
}

// Whether the line is a placement setting's with a value taken; a refused
// value, or a name that is no placement setting's, leaves the default.
bool parsePlacement(const QByteArray &name, const QByteArray &value, OutputPlacement &placement)
{
    // An unknown placement word, or a beside-name that is refused, falls through to false and
    // leaves the setting untouched.
    if (name == "placement") {
        for (size_t i = 0; i < std::size(placementWords); ++i) {
            if (value.toStdString() == placementWords[i]) {
                placement.where = OutputPlacement::Where(i);
                return true;
            }
        }
    } else if (name == "besideName") {
        // Decoded before the check, so the test sees the name as it was before percent encoding.
        const std::string folder = QByteArray::fromPercentEncoding(value).toStdString();
        if (!isRefusedBesideName(folder)) {
            placement.besideName = folder;
            return true;
        }
    } else if (name == "keepDates") {
        return readFlag(value, placement.keepDates);
    }
    return false;
}

} // namespace

QByteArray formatOutputPrefs(const OutputPrefs &prefs)
{
    // Both readers skip this comment line, and a file without it still reads.
    QByteArray file("# Pictavo output settings: one \"name=value\" per line\n");
    // Built from data and size because a string_view need not end in a NUL.
    file += "format=" + QByteArray(formatFacts(prefs.format).word.data(), qsizetype(formatFacts(prefs.format).word.size()))
            + '\n';
    file += "keepPhotoInformation=" + QByteArray::number(prefs.keepPhotoInformation ? 1 : 0) + '\n';
    file += "maxKilobytes=" + QByteArray::number(prefs.maxKilobytes) + '\n';
    // Added later, and written only when on, so that a file of the earlier
    // settings keeps its exact lines.
    if (prefs.keepLocation)
        file += "keepLocation=1\n";
    // So are the size methods' lines, each only when it differs from its default.
    const OutputPrefs defaults;
    // WidthOrHeight is the default and is never written; any other method is written with its
    // word.
    if (prefs.sizeMethod != defaults.sizeMethod)
        file += "sizeMethod=" + wordOf(prefs.sizeMethod) + '\n';
    if (prefs.sizeEdge != defaults.sizeEdge)
        file += "sizeEdge=" + QByteArray::number(prefs.sizeEdge) + '\n';
    if (prefs.sizeWidth != defaults.sizeWidth)
        file += "sizeWidth=" + QByteArray::number(prefs.sizeWidth) + '\n';
    if (prefs.sizeHeight != defaults.sizeHeight)
        file += "sizeHeight=" + QByteArray::number(prefs.sizeHeight) + '\n';
    if (prefs.scalePercent != defaults.scalePercent)
        file += "scalePercent=" + QByteArray::number(prefs.scalePercent) + '\n';
    // The word is looked up in the if's initializer but written only when the focus differs from
    // Centre.
    if (const std::string_view focus = wordOfFocus(prefs.cropFocus); prefs.cropFocus != defaults.cropFocus)
        file += "cropFocus=" + QByteArray(focus.data(), qsizetype(focus.size())) + '\n';
    if (prefs.sharpen)
        file += "sharpen=1\n";
    formatPlacement(prefs.placement, file);
    // Percent-encoded, so that any bytes of a name survive a line of text.
    if (!prefs.sourceFolder.isEmpty())
        file += "sourceFolder=" + prefs.sourceFolder.toPercentEncoding("/") + '\n';
    if (!prefs.outputFolder.isEmpty())
        file += "outputFolder=" + prefs.outputFolder.toPercentEncoding("/") + '\n';
    return file;
}

bool readOutputPrefsLine(const QByteArray &name, const QByteArray &value, OutputPrefs &prefs)
{
    bool taken = true;
    // Each branch sets taken from its own reader. Names that none of these branches knows go to
    // the placement names, and a name that is none of those either gives false.
    if (name == "format") {
        const std::optional<OutputFormat> format = formatOfWord(value.toStdString());
        if (format)
            prefs.format = *format;
        taken = bool(format);
    } else if (name == "keepPhotoInformation") {
        taken = readFlag(value, prefs.keepPhotoInformation);
    } else if (name == "keepLocation") {
        taken = readFlag(value, prefs.keepLocation);
    } else if (name == "maxKilobytes") {
        // From 0 up to largestMaxKilobytes, where 0 is both the default and no limit.
        taken = readNumber(value, 0, largestMaxKilobytes, 0, prefs.maxKilobytes);
    } else if (name == "sizeMethod") {
        const std::optional<SizeMethod> method = methodOf(value);
        // A refused word resets the method to WidthOrHeight instead of keeping the earlier one:
        // "sizeMethod=square" gives WidthOrHeight and false.
        prefs.sizeMethod = method.value_or(SizeMethod::WidthOrHeight);
        taken = bool(method);
    } else if (name == "sizeEdge") {
        // A refused size falls back to the default member: "sizeEdge=abc" gives 640 and false.
        taken = readNumber(value, smallestSize, largestSize, OutputPrefs().sizeEdge, prefs.sizeEdge);
    } else if (name == "sizeWidth") {
        taken = readNumber(value, smallestSize, largestSize, OutputPrefs().sizeWidth, prefs.sizeWidth);
    } else if (name == "sizeHeight") {
        taken = readNumber(value, smallestSize, largestSize, OutputPrefs().sizeHeight, prefs.sizeHeight);
    } else if (name == "scalePercent") {
        // The lowest percentage is 1, so "0" is refused and gives 50.
        taken = readNumber(value, 1, largestPercent, OutputPrefs().scalePercent, prefs.scalePercent);
    } else if (name == "cropFocus") {
        const std::optional<CropFocus> focus = focusOfWord(value.toStdString());
        // Like the method, an unknown focus resets to Centre.
        prefs.cropFocus = focus.value_or(CropFocus::Centre);
        taken = bool(focus);
    } else if (name == "sharpen") {
        taken = readFlag(value, prefs.sharpen);
    } else if (name == "sourceFolder") {
        // A refused folder empties the member, so a damaged line forgets the earlier place.
        prefs.sourceFolder = folderOf(value);
        taken = !prefs.sourceFolder.isEmpty();
    } else if (name == "outputFolder") {
        prefs.outputFolder = folderOf(value);
        taken = !prefs.outputFolder.isEmpty();
    } else {
        taken = parsePlacement(name, value, prefs.placement);
    }
    return taken;
}

OutputPrefs parseOutputPrefs(const QByteArray &file)
{
    OutputPrefs prefs;
    // Taken by value so the CR can be chopped from the copy.
    for (QByteArray line : file.split('\n')) {
        // A CR LF ending loses its CR; a lone CR is not a line end here and stays in the value.
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        // Comment lines and lines without "=" are skipped. Only the first "=" splits, so any later
        // "=" stays in the value.
        if (line.startsWith('#') || equals < 0)
            continue;
        // The result is ignored: a refused line leaves the default or fallback that the reader
        // set.
        readOutputPrefsLine(line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), prefs);
    }
    return prefs;
}

bool isOutputPrefsFile(const QByteArray &file)
{
    const QList<QByteArray> lines = file.split('\n');
    // An empty file splits into one empty line, which passes. A trailing line end adds an empty
    // last piece, which also passes.
    return std::all_of(lines.begin(), lines.end(), isOutputPrefsLine);
}

OutputPrefs outputPrefsIn(const SettingsFileContents &found)
{
    // Only a file in the Read state is parsed; any other state gives the defaults.
    return found.state == SettingsFileState::Read ? parseOutputPrefs(found.bytes) : OutputPrefs();
}

OutputSettings outputSettingsOf(const Settings &stored, const OutputPrefs &prefs)
{
    OutputSettings settings;
    // The size comes first from the stored preferences, bounded to 16 to 2560, so 3000 becomes
    // 2560.
    settings.sizeRule.size = std::clamp(stored.resize, 16, 2560);
    settings.sizeRule.boundsWidth = stored.resizeDirection == QLatin1String("width");
    // Only 1 means do not enlarge; any other stored value allows enlarging.
    settings.sizeRule.doNotEnlarge = stored.enlarge == 1;
    settings.sizeRule.method = prefs.sizeMethod;
    // For the longest or shortest side, the prefs' own edge replaces that size.
    if (prefs.sizeMethod == SizeMethod::LongestSide || prefs.sizeMethod == SizeMethod::ShortestSide)
        settings.sizeRule.size = std::clamp(prefs.sizeEdge, smallestSize, largestSize);
    // The box, percentage, focus and sharpening are set whatever the method, each bounded as its
    // control bounds it.
    settings.sizeRule.box = {std::clamp(prefs.sizeWidth, smallestSize, largestSize),
                             std::clamp(prefs.sizeHeight, smallestSize, largestSize)};
    settings.sizeRule.percent = std::clamp(prefs.scalePercent, 1, largestPercent);
    settings.sizeRule.focus = prefs.cropFocus;
    settings.sizeRule.sharpen = prefs.sharpen;
    settings.quality = std::clamp(stored.compression, 1, 100);
    settings.brightness = brightnessOfMenu(stored.brightnessMenu);
    settings.format = prefs.format;
    settings.keepPhotoInformation = prefs.keepPhotoInformation;
    settings.keepLocation = prefs.keepLocation;
    settings.maxKilobytes = prefs.maxKilobytes;
    return settings;
}
