/*
 * Writes and reads presets. A preset has its own lines, followed by the output settings as
 * formatOutputPrefs writes them, without folders or comments. parsePreset offers each line first
 * to readOwnLine; when the name is not one of the preset's own, it goes to readOutputLine, and
 * each line neither takes is recorded with its line number and name. presetOf and applyPreset
 * translate between a preset and the stored settings plus output prefs, and they keep the user's
 * chooser folders out of the preset.
 */
#include "settings/Preset.h"

#include "settings/Settings.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

std::optional<int> numberIn(const QByteArray &value, int lowest, int highest)
{
    int number = 0;
    // The whole value must be digits with an optional leading "-"; "+5", " 5" and "5x" are
    // refused.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < lowest || number > highest)
        return std::nullopt;
    return number;
}

bool readNumber(const QByteArray &value, int lowest, int highest, int &setting)
{
    const std::optional<int> number = numberIn(value, lowest, highest);
    // A refused value keeps the earlier setting, whereas OutputPrefs's readNumber falls back to a
    // default.
    setting = number.value_or(setting);
    return bool(number);
}

// Percent-encoded in the file, so that any bytes of a name survive a line of
// text; a NUL would end the name.
bool readSuffix(const QByteArray &value, std::string &suffix)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(value);
    // "%00" decodes to a NUL and is refused; the suffix then keeps its earlier value.
    if (bytes.contains('\0'))
        return false;
    suffix = bytes.toStdString();
    return true;
}

// Whether the line's setting is one of the preset's own, beside the output
// settings, and then whether its value was taken.
std::optional<bool> readOwnLine(const QByteArray &name, const QByteArray &value, Preset &preset)
{
    // Bounded to 16 to 2560, the same range presetOf clamps to.
    if (name == "size")
        return readNumber(value, 16, 2560, preset.size);
    if (name == "side") {
        // Only these exact words pass; "Width" is refused and the side is kept.
        if (value != "width" && value != "height")
            return false;
        preset.boundsWidth = value == "width";
        return true;
    }
    if (name == "doNotEnlarge") {
        // As with the output flags, "true" turns the setting off and is reported as refused.
        preset.doNotEnlarge = value == "1";
        return value == "0" || value == "1";
    }
    if (name == "quality")
        return readNumber(value, 1, 100, preset.quality);
    // From -25 to 25; applyPreset adds 25 to get the menu index.
    if (name == "brightness")
        return readNumber(value, -25, 25, preset.brightness);
    if (name == "suffix")
        return readSuffix(value, preset.suffix);
    // nullopt means the name is not one of the preset's own, so the caller tries the output names.
    return std::nullopt;
}

// The output settings' own reading; the choosers' folders are the user's
// places, not part of a preset.
bool readOutputLine(const QByteArray &name, const QByteArray &value, OutputPrefs &output)
{
    const bool taken = readOutputPrefsLine(name, value, output);
    // A folder line reads into the preset like any other line; it is then emptied again and
    // reported as not taken, so it is listed among the lines left out.
    const bool folder = !output.sourceFolder.isEmpty() || !output.outputFolder.isEmpty();
    output.sourceFolder.clear();
    output.outputFolder.clear();
    return taken && !folder;
}

bool isPlainName(const QByteArray &name)
{
    // The same name rule that isOutputPrefsFile uses: ASCII letters and digits, at least one.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

void leaveOut(ParsedPreset &parsed, int line, const QByteArray &name)
{
    // Only the first kMostPresetProblems lines are listed and the rest are counted in unlisted. A
    // name that is not plain, such as one with blanks or stray bytes, is listed as empty.
    if (parsed.problems.size() < kMostPresetProblems)
        parsed.problems.push_back({line, isPlainName(name) ? name : QByteArray()});
    else
        ++parsed.unlisted;
}

} // namespace

QByteArray formatPreset(const Preset &preset)
{
    QByteArray file("# Pictavo preset: one \"name=value\" per line\n");
    file += "size=" + QByteArray::number(preset.size) + '\n';
    file += QByteArray("side=") + (preset.boundsWidth ? "width" : "height") + '\n';
    file += "doNotEnlarge=" + QByteArray::number(preset.doNotEnlarge ? 1 : 0) + '\n';
    file += "quality=" + QByteArray::number(preset.quality) + '\n';
    file += "brightness=" + QByteArray::number(preset.brightness) + '\n';
    // Percent-encoded here and decoded by readSuffix.
    file += "suffix=" + QByteArray::fromStdString(preset.suffix).toPercentEncoding() + '\n';
    // The output settings as their own file writes them, so that a setting
    // added there is part of every preset too.
    OutputPrefs output = preset.output;
    // Cleared on a copy, so the caller's prefs keep their folders.
    output.sourceFolder.clear();
    output.outputFolder.clear();
    // Dropping blank lines and comments removes the header and the empty piece after the last line
    // end.
    for (const QByteArray &line : formatOutputPrefs(output).split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            file += line + '\n';
    }
    return file;
}

ParsedPreset parsePreset(const QByteArray &file)
{
    ParsedPreset parsed;
    const QList<QByteArray> lines = file.split('\n');
    // i + 1 is the 1-based line number reported for a line that is left out.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes a CR from a CR LF ending.
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype equals = line.indexOf('=');
        // With no "=", equals is -1, so value becomes the whole line. own is then false, so the
        // line is left out with an empty name.
        const QByteArray name = equals < 0 ? QByteArray() : line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        const std::optional<bool> own = equals < 0 ? false : readOwnLine(name, value, parsed.preset);
        // When own is empty, the output reader decides; a name unknown to both is left out.
        const bool taken = own ? *own : readOutputLine(name, value, parsed.preset.output);
        if (!taken)
            leaveOut(parsed, int(i + 1), name);
    }
    return parsed;
}

Preset presetOf(const Settings &settings, const OutputPrefs &prefs)
{
    Preset preset;
    // Stored values are bounded to the ranges parsePreset accepts, so a saved preset reads back
    // whole.
    preset.size = std::clamp(settings.resize, 16, 2560);
    preset.boundsWidth = settings.resizeDirection == QLatin1String("width");
    preset.doNotEnlarge = settings.enlarge == 1;
    preset.quality = std::clamp(settings.compression, 1, 100);
    preset.brightness = brightnessOfMenu(settings.brightnessMenu);
    // The suffix is taken only when the extra text is switched on; otherwise it stays at its
    // default.
    if (settings.extraCheck == 1)
        preset.suffix = QFile::encodeName(settings.extraText).toStdString();
    preset.output = prefs;
    preset.output.sourceFolder.clear();
    preset.output.outputFolder.clear();
    return preset;
}

void applyPreset(const Preset &preset, Settings &settings, OutputPrefs &prefs)
{
    // Values are written as they stand; parsePreset's ranges and presetOf's clamps are what bound
    // them.
    settings.resize = preset.size;
    settings.resizeDirection = preset.boundsWidth ? QStringLiteral("width") : QStringLiteral("height");
    settings.enlarge = preset.doNotEnlarge ? 1 : 0;
    settings.compression = preset.quality;
    settings.brightness = preset.brightness;
    // Brightness from -25 to 25 maps to menu index 0 to 50: -25 gives 0 and 0 gives 25.
    settings.brightnessMenu = preset.brightness + 25;
    // An empty suffix switches the extra text off and leaves its text as it was.
    settings.extraCheck = preset.suffix.empty() ? 0 : 1;
    if (!preset.suffix.empty())
        settings.extraText = QFile::decodeName(QByteArray::fromStdString(preset.suffix));
    OutputPrefs output = preset.output;
    // The user's chooser folders survive applying a preset.
    output.sourceFolder = prefs.sourceFolder;
    output.outputFolder = prefs.outputFolder;
    prefs = output;
}

OutputPlacement quickRunPlacement(const Preset &preset)
{
    OutputPlacement placement = preset.output.placement;
    // Only the place changes; besideName and keepDates come from the preset.
    placement.where = OutputPlacement::Where::Beside;
    return placement;
}
