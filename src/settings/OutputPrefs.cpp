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
// default, so that a damaged value never becomes a size or a limit nobody chose.
int numberOf(const QByteArray &value, int lowest, int highest, int byDefault)
{
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < lowest || number > highest)
        return byDefault;
    return number;
}

// The stored words of the size methods; Width and Height have none, being
// the preferences file's.
struct MethodWord {
    SizeMethod method;
    const char *word;
};
constexpr MethodWord kMethodWords[] = {
    {SizeMethod::LongestSide, "longEdge"}, {SizeMethod::ShortestSide, "shortEdge"}, {SizeMethod::Fit, "fit"},
    {SizeMethod::Fill, "fill"},           {SizeMethod::Percentage, "scale"},
};

SizeMethod methodOf(const QByteArray &word)
{
    for (const MethodWord &known : kMethodWords)
        if (word == known.word)
            return known.method;
    return SizeMethod::WidthOrHeight;
}

QByteArray wordOf(SizeMethod method)
{
    for (const MethodWord &known : kMethodWords)
        if (method == known.method)
            return known.word;
    return {};
}

// Only an absolute path is a place to start a chooser in.
QByteArray folderOf(const QByteArray &value)
{
    const QByteArray folder = QByteArray::fromPercentEncoding(value);
    return folder.startsWith('/') && !folder.contains('\0') ? folder : QByteArray();
}

bool isNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isOutputPrefsLine(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    if (text.isEmpty() || text.startsWith('#'))
        return true;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return false;
    const QByteArray name = text.left(equals).trimmed();
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

constexpr std::string_view placementWords[] = {"oneFolder", "keepTree", "beside"};

// Each written only when not at its default, so that a file of the earlier
// settings keeps its exact lines.
void formatPlacement(const OutputPlacement &placement, QByteArray &file)
{
    const OutputPlacement defaults;
    if (placement.where != defaults.where)
        file += "placement=" + QByteArray(placementWords[size_t(placement.where)].data()) + '\n';
    if (placement.besideName != defaults.besideName)
        file += "besideName=" + QByteArray::fromStdString(placement.besideName).toPercentEncoding() + '\n';
    if (placement.keepDates)
        file += "keepDates=1\n";
}

// A refused value, or a name that is no placement setting's, leaves the default.
void parsePlacement(const QByteArray &name, const QByteArray &value, OutputPlacement &placement)
{
    if (name == "placement") {
        for (size_t i = 0; i < std::size(placementWords); ++i) {
            if (value.toStdString() == placementWords[i])
                placement.where = OutputPlacement::Where(i);
        }
    } else if (name == "besideName") {
        const std::string folder = QByteArray::fromPercentEncoding(value).toStdString();
        if (!isRefusedBesideName(folder))
            placement.besideName = folder;
    } else if (name == "keepDates") {
        placement.keepDates = value == "1";
    }
}

} // namespace

QByteArray formatOutputPrefs(const OutputPrefs &prefs)
{
    QByteArray file("# Pictavo output settings: one \"name=value\" per line\n");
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

OutputPrefs parseOutputPrefs(const QByteArray &file)
{
    OutputPrefs prefs;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype equals = line.indexOf('=');
        if (line.startsWith('#') || equals < 0)
            continue;
        const QByteArray name = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (name == "format") {
            if (const std::optional<OutputFormat> format = formatOfWord(value.toStdString()))
                prefs.format = *format;
        } else if (name == "keepPhotoInformation") {
            prefs.keepPhotoInformation = value == "1";
        } else if (name == "keepLocation") {
            prefs.keepLocation = value == "1";
        } else if (name == "maxKilobytes") {
            prefs.maxKilobytes = numberOf(value, 0, largestMaxKilobytes, 0);
        } else if (name == "sizeMethod") {
            prefs.sizeMethod = methodOf(value);
        } else if (name == "sizeEdge") {
            prefs.sizeEdge = numberOf(value, smallestSize, largestSize, OutputPrefs().sizeEdge);
        } else if (name == "sizeWidth") {
            prefs.sizeWidth = numberOf(value, smallestSize, largestSize, OutputPrefs().sizeWidth);
        } else if (name == "sizeHeight") {
            prefs.sizeHeight = numberOf(value, smallestSize, largestSize, OutputPrefs().sizeHeight);
        } else if (name == "scalePercent") {
            prefs.scalePercent = numberOf(value, 1, largestPercent, OutputPrefs().scalePercent);
        } else if (name == "cropFocus") {
            prefs.cropFocus = focusOfWord(value.toStdString()).value_or(CropFocus::Centre);
        } else if (name == "sharpen") {
            prefs.sharpen = value == "1";
        } else if (name == "sourceFolder") {
            prefs.sourceFolder = folderOf(value);
        } else if (name == "outputFolder") {
            prefs.outputFolder = folderOf(value);
        } else {
            parsePlacement(name, value, prefs.placement);
        }
    }
    return prefs;
}

bool isOutputPrefsFile(const QByteArray &file)
{
    const QList<QByteArray> lines = file.split('\n');
    return std::all_of(lines.begin(), lines.end(), isOutputPrefsLine);
}

OutputPrefs outputPrefsIn(const SettingsFileContents &found)
{
    return found.state == SettingsFileState::Read ? parseOutputPrefs(found.bytes) : OutputPrefs();
}

OutputSettings outputSettingsOf(const Settings &stored, const OutputPrefs &prefs)
{
    OutputSettings settings;
    settings.sizeRule.size = std::clamp(stored.resize, 16, 2560);
    settings.sizeRule.boundsWidth = stored.resizeDirection == QLatin1String("width");
    settings.sizeRule.doNotEnlarge = stored.enlarge == 1;
    settings.sizeRule.method = prefs.sizeMethod;
    if (prefs.sizeMethod == SizeMethod::LongestSide || prefs.sizeMethod == SizeMethod::ShortestSide)
        settings.sizeRule.size = std::clamp(prefs.sizeEdge, smallestSize, largestSize);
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
