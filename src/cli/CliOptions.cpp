/*
 * Turns argv into a ParsedCommandLine in three stages. The getopt_long loop checks each option's
 * argument and writes it either straight into CliOptions or, if stored settings and presets can
 * also set it, into a Given record; the first bad argument ends the parse with a one-line error.
 * Checks on combinations follow. Then stored preferences or a preset, if asked for, replace the
 * defaults, and applyGiven lays the Given values over them, so a value typed on the command line
 * wins wherever it stood.
 */
#include "cli/CliOptions.h"

#include "cli/Notices.h"
#include "files/XdgFolders.h"
#include "settings/OutputPrefs.h"
#include "settings/PrefsFile.h"
#include "settings/PresetStore.h"
#include "settings/Settings.h"

#include <QFile>

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

namespace {

// Codes for options with no short letter start at 256, above every char value, so in the switch
// below they never clash with the letters getopt_long returns for short options.
enum LongOnly {
    NoEnlarge = 256,
    LongEdge,
    ShortEdge,
    Fit,
    Fill,
    Focus,
    Scale,
    Suffix,
    Rename,
    Separator,
    Digits,
    OnExistsOption,
    SettingsOption,
    PresetOption,
    ListPresets,
    FilesFrom,
    Shard,
    Format,
    KeepMetadata,
    KeepLocation,
    MaxSize,
    Quiet,
    Verbose,
    KeepTree,
    Beside,
    KeepDates,
    Sharpen,
    Help,
    Version,
};

// Maps each long name to the code getopt_long returns for it; an option with a short letter
// returns that letter, so -o DIR and --output-dir DIR reach the same case. The all-null entry ends
// the table.
const option kLongOptions[] = {
    {"output-dir", required_argument, nullptr, 'o'},
    {"width", required_argument, nullptr, 'W'},
    {"height", required_argument, nullptr, 'H'},
    {"long-edge", required_argument, nullptr, LongEdge},
    {"short-edge", required_argument, nullptr, ShortEdge},
    {"fit", required_argument, nullptr, Fit},
    {"fill", required_argument, nullptr, Fill},
    {"focus", required_argument, nullptr, Focus},
    {"scale", required_argument, nullptr, Scale},
    {"no-enlarge", no_argument, nullptr, NoEnlarge},
    {"sharpen", no_argument, nullptr, Sharpen},
    {"quality", required_argument, nullptr, 'q'},
    {"brightness", required_argument, nullptr, 'b'},
    {"rotate", required_argument, nullptr, 'r'},
    {"suffix", required_argument, nullptr, Suffix},
    {"rename", required_argument, nullptr, Rename},
    {"separator", required_argument, nullptr, Separator},
    {"digits", required_argument, nullptr, Digits},
    {"on-exists", required_argument, nullptr, OnExistsOption},
    {"settings", optional_argument, nullptr, SettingsOption},
    {"preset", required_argument, nullptr, PresetOption},
    {"list-presets", no_argument, nullptr, ListPresets},
    {"jobs", required_argument, nullptr, 'j'},
    {"files-from", required_argument, nullptr, FilesFrom},
    {"null", no_argument, nullptr, '0'},
    {"shard", required_argument, nullptr, Shard},
    {"format", required_argument, nullptr, Format},
    {"keep-metadata", no_argument, nullptr, KeepMetadata},
    {"keep-location", no_argument, nullptr, KeepLocation},
    {"max-size", required_argument, nullptr, MaxSize},
    {"recursive", no_argument, nullptr, 'R'},
    {"dry-run", no_argument, nullptr, 'n'},
    {"quiet", no_argument, nullptr, Quiet},
    {"verbose", no_argument, nullptr, Verbose},
    {"keep-tree", no_argument, nullptr, KeepTree},
    {"beside", required_argument, nullptr, Beside},
    {"keep-dates", no_argument, nullptr, KeepDates},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

// The values given on the command line, before defaults fill the rest.
struct Given {
    // An empty optional or a false flag means the option was not typed, so applyGiven leaves the
    // stored, preset or default value in place; a flag can switch a setting on but never off.
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> longEdge;
    std::optional<int> shortEdge;
    std::optional<PixelSize> fit;
    std::optional<PixelSize> fill;
    std::optional<int> scale;
    std::optional<CropFocus> focus;
    bool noEnlarge = false;
    bool sharpen = false;
    std::optional<int> quality;
    std::optional<int> brightness;
    std::optional<std::string> suffix;
    std::optional<OutputFormat> format;
    bool keepMetadata = false;
    bool keepLocation = false;
    std::optional<int> maxKilobytes;
    std::optional<std::filesystem::path> settings;
    std::optional<std::string> preset;
    bool keepTree = false;
    std::optional<std::string> beside;
    bool keepDates = false;
};

// Takes the whole of `text` as a decimal int within [lowest, highest]: from_chars refuses empty
// text, leading spaces and a '+', stopping before the end is refused, and a value past int's range
// reports an error. With 1 to 100, "50" gives 50, while "50k", "0" and "" give nothing.
std::optional<int> wholeNumber(std::string_view text, int lowest, int highest)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// "WxH", each side within the sizes of the methods beside Width and Height.
std::optional<PixelSize> boxOf(std::string_view text)
{
    // The first x or X splits the text: "800x600" gives the sides "800" and "600", while
    // "800x600x2" leaves "600x2" for the height, which wholeNumber refuses, as it refuses the
    // empty side of "x600".
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> width = wholeNumber(text.substr(0, x), smallestSize, largestSize);
    const std::optional<int> height = wholeNumber(text.substr(x + 1), smallestSize, largestSize);
    if (!width || !height)
        return std::nullopt;
    return PixelSize{*width, *height};
}

// "P" or "P%".
std::optional<int> percentageOf(std::string_view text)
{
    // One trailing % is dropped, so "50%" and "50" both give 50; "%" alone leaves empty text and
    // is refused.
    if (text.ends_with('%'))
        text.remove_suffix(1);
    return wholeNumber(text, 1, largestPercent);
}

// The output settings the window keeps beside its preferences. A missing
// file gives the defaults, as it does in the window; so does one that cannot
// be used, with a notice.
OutputPrefs storedOutputPrefs(const std::filesystem::path &path, ParsedCommandLine &parsed)
{
    const SettingsFileContents found = readSettingsFile(path, isOutputPrefsFile);
    // Only a refusal leaves a notice; the run goes on in every case, with whatever outputPrefsIn
    // makes of what was found.
    if (found.state == SettingsFileState::Refused)
        parsed.settingsNotice = refusalLine(path, found) + "; the output settings are the defaults";
    return outputPrefsIn(found);
}

// The window's stored options as defaults; a file that is missing or cannot
// be used is an error, since the run would not be the one asked for.
bool applyStoredSettings(const std::filesystem::path &path, ParsedCommandLine &parsed)
{
    const SettingsFileContents found = readSettingsFile(path, isPrefsFile);
    // Unlike storedOutputPrefs, a missing file fails here: any state but Read sets settingsError,
    // which stops the run.
    if (found.state != SettingsFileState::Read) {
        parsed.settingsError = refusalLine(path, found);
        return false;
    }
    Settings settings;
    // The first-run values are set before the stored bytes are parsed into the same Settings, so
    // the stored values are laid over them.
    setFirstRunValues(settings, QString());
    parsePrefs(found.bytes, settings);
    // The suffix's text is stored, but the window starts with its box
    // unchecked, so that the window's runs add none: nor does this one.
    const OutputPrefs prefs = storedOutputPrefs(path.parent_path() / kOutputPrefsFileName, parsed);
    // The stored output settings and placement replace the defaults as a whole; applyGiven then
    // changes only what was typed.
    parsed.options.output = outputSettingsOf(settings, prefs);
    parsed.options.placement = prefs.placement;
    return true;
}

// A preset's options as defaults, as the window would put them in force.
void takePreset(const Preset &preset, CliOptions &options)
{
    // As with stored settings, the preset is applied over the first-run values and over default
    // output preferences; unlike stored settings, its suffix is put in force.
    Settings settings;
    setFirstRunValues(settings, QString());
    OutputPrefs prefs;
    applyPreset(preset, settings, prefs);
    options.output = outputSettingsOf(settings, prefs);
    options.placement = prefs.placement;
    options.suffix = preset.suffix;
}

// A name that is no preset is a wrong command line, and so is a preset
// that cannot be read; a line of it that is not understood leaves its
// setting at the default, with a notice.
bool applyNamedPreset(const std::string &name, ParsedCommandLine &parsed)
{
    const std::optional<PresetEntry> entry = findPreset(name);
    if (!entry) {
        parsed.error = "no preset named " + inQuotes(name) + " (--list-presets lists them)";
        return false;
    }
    const PresetRead read = readPreset(entry->file);
    // A preset that is found but cannot be read stops the run, as a refused --settings file does.
    if (read.found.state != SettingsFileState::Read) {
        parsed.settingsError = refusalLine(entry->file, read.found);
        return false;
    }
    // Lines that are not understood do not stop the run: they become notices, and takePreset
    // applies the rest.
    parsed.presetNotices = presetProblemLines(name, read.parsed);
    takePreset(read.parsed.preset, parsed.options);
    return true;
}

// The first two size options given, in the order of --help, when more than one is.
std::string sizeConflict(const Given &given)
{
    // Listed in --help order, so the message names the same pair whatever order they were typed
    // in: --scale 50 --width 800 gives "--width and --scale exclude each other". With three given,
    // only the first two are named. --focus, --no-enlarge and --sharpen are not counted.
    const std::pair<bool, const char *> sizeOptions[] = {
        {bool(given.width), "--width"}, {bool(given.height), "--height"},   {bool(given.longEdge), "--long-edge"},
        {bool(given.shortEdge), "--short-edge"}, {bool(given.fit), "--fit"}, {bool(given.fill), "--fill"},
        {bool(given.scale), "--scale"},
    };
    std::vector<std::string> named;
    for (const auto &[isGiven, name] : sizeOptions)
        if (isGiven)
            named.emplace_back(name);
    return named.size() > 1 ? named[0] + " and " + named[1] + " exclude each other" : std::string();
}

// A size option given takes the place of the stored method; the stored
// values of the others stay, unused.
void applyGivenSize(const Given &given, SizeRule &rule)
{
    // sizeConflict has already allowed at most one size option, so at most one of these blocks
    // runs and sets the method; boundsWidth is true for --width and false for --height, telling
    // which side the one number bounds.
    if (given.width || given.height) {
        rule.method = SizeMethod::WidthOrHeight;
        rule.size = given.width ? *given.width : *given.height;
        rule.boundsWidth = bool(given.width);
    }
    if (given.longEdge || given.shortEdge) {
        rule.method = given.longEdge ? SizeMethod::LongestSide : SizeMethod::ShortestSide;
        rule.size = given.longEdge ? *given.longEdge : *given.shortEdge;
    }
    if (given.fit || given.fill) {
        rule.method = given.fit ? SizeMethod::Fit : SizeMethod::Fill;
        rule.box = given.fit ? *given.fit : *given.fill;
    }
    if (given.scale) {
        rule.method = SizeMethod::Percentage;
        rule.percent = *given.scale;
    }
    // The focus and the two flags apply over any method, stored or given; applyGiven checks
    // afterwards that a focus goes with Fill. The flags can only turn on, so a stored true cannot
    // be turned off here.
    if (given.focus)
        rule.focus = *given.focus;
    if (given.noEnlarge)
        rule.doNotEnlarge = true;
    if (given.sharpen)
        rule.sharpen = true;
}

// Where the files go: given on the command line, else as stored, where the
// stored place fits the command line (its folder beside the sources only
// without -o, the subfolders kept only with -R).
std::string applyGivenPlacement(const Given &given, CliOptions &options)
{
    OutputPlacement &placement = options.placement;
    // These four checks come before anything is changed, and their order decides which message a
    // command line with several problems gets.
    if (given.keepTree && !options.recursive)
        return "--keep-tree applies only to --recursive";
    if (given.beside && !options.outputDir.empty())
        return "--beside and --output-dir exclude each other";
    if (given.beside && given.keepTree)
        return "--beside and --keep-tree exclude each other";
    if (given.beside && isRefusedBesideName(*given.beside))
        return "invalid folder name " + inQuotes(*given.beside) + " for --beside (one folder's name: not empty, no \"/\", not \"..\")";
    // A typed place wins; otherwise a stored place that the command line rules out falls back to
    // OneFolder: a stored Beside with -o DIR, or a stored KeepTree without -R.
    if (given.beside) {
        placement.where = OutputPlacement::Where::Beside;
        placement.besideName = *given.beside;
    } else if (given.keepTree) {
        placement.where = OutputPlacement::Where::KeepTree;
    } else if (placement.where == OutputPlacement::Where::Beside && !options.outputDir.empty()) {
        placement.where = OutputPlacement::Where::OneFolder;
    } else if (placement.where == OutputPlacement::Where::KeepTree && !options.recursive) {
        placement.where = OutputPlacement::Where::OneFolder;
    }
    if (given.keepDates)
        placement.keepDates = true;
    // Checked again because parseCommandLine let a run without -o through when --settings or
    // --preset was given, but a stored place other than Beside, including a KeepTree fallen back
    // for want of -R, still needs a folder.
    if (placement.where != OutputPlacement::Where::Beside && options.outputDir.empty())
        return "an output folder is required (-o DIR)";
    return {};
}

// Order matters: the size method is settled before --focus is checked, and --keep-metadata is
// applied before --keep-location is checked, so each check sees the stored and typed values
// together; a stored Fill with --focus attention passes without --fill.
std::string applyGiven(const Given &given, CliOptions &options)
{
    if (std::string conflict = sizeConflict(given); !conflict.empty())
        return conflict;
    applyGivenSize(given, options.output.sizeRule);
    // Stored or given, the method it belongs to has to be Fill.
    if (given.focus && options.output.sizeRule.method != SizeMethod::Fill)
        return "--focus applies only to --fill";
    if (given.quality)
        options.output.quality = *given.quality;
    if (given.brightness)
        options.output.brightness = *given.brightness;
    if (given.suffix)
        options.suffix = *given.suffix;
    if (given.format)
        options.output.format = *given.format;
    if (given.keepMetadata)
        options.output.keepPhotoInformation = true;
    // Stored or given, the information it belongs to has to be kept.
    if (given.keepLocation && !options.output.keepPhotoInformation)
        return "--keep-location applies only to --keep-metadata";
    if (given.keepLocation)
        options.output.keepLocation = true;
    if (given.maxKilobytes)
        options.output.maxKilobytes = *given.maxKilobytes;
    return applyGivenPlacement(given, options);
}

} // namespace

std::filesystem::path storedPrefsPath()
{
    return configHome() / "pictavo" / kPrefsFileName;
}

ParsedCommandLine parseCommandLine(int argc, char **argv, const std::filesystem::path &storedPrefs)
{
    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    // hardware_concurrency may give 0 when the count is unknown; the max keeps at least one job,
    // and -j replaces this default.
    options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    Given given;
    // Records the message and returns the whole result, so a case can end the parse with return
    // fail(...).
    const auto fail = [&parsed](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    // Reads optarg within the range and, on failure, writes the error itself with the range in it,
    // so its callers just return parsed: -q 0 gives "invalid quality '0' (1 to 100)".
    const auto number = [&](const char *what, int lowest, int highest) -> std::optional<int> {
        const std::optional<int> value = wholeNumber(optarg, lowest, highest);
        if (!value)
            parsed.error = "invalid " + std::string(what) + " " + inQuotes(optarg) + " (" + std::to_string(lowest)
                           + " to " + std::to_string(highest) + ")";
        return value;
    };
    const std::string boxRange = " (WxH, each " + std::to_string(smallestSize) + " to " + std::to_string(largestSize) + ")";

    // Several parses in one process (the tests) each start afresh.
    optind = 0;
    // getopt_long prints no messages of its own; the ':' and default cases below build them.
    opterr = 0;
    for (;;) {
        const int previous = optind;
        // The leading ':' makes a missing argument return ':' instead of '?'. Of the letters, o,
        // W, H, q, b, r and j take an argument; 0, R and n do not.
        const int code = getopt_long(argc, argv, ":o:W:H:q:b:r:j:0Rn", kLongOptions, nullptr);
        if (code == -1)
            break;
        // optarg is null for options that take no argument and for a bare --settings, so arg is
        // then empty.
        const std::string_view arg = optarg ? optarg : "";
        switch (code) {
        case 'o':
            if (arg.empty())
                return fail("the output folder is empty");
            options.outputDir = std::string(arg);
            break;
        case 'W':
            // A repeated option keeps its last value, since each assignment replaces the one
            // before. Width and height take 16 to 2560, not the smallestSize to largestSize of the
            // other size options.
            if (!(given.width = number("width", 16, 2560)))
                return parsed;
            break;
        case 'H':
            if (!(given.height = number("height", 16, 2560)))
                return parsed;
            break;
        case LongEdge:
            if (!(given.longEdge = number("long edge", smallestSize, largestSize)))
                return parsed;
            break;
        case ShortEdge:
            if (!(given.shortEdge = number("short edge", smallestSize, largestSize)))
                return parsed;
            break;
        case Fit:
            if (!(given.fit = boxOf(arg)))
                return fail("invalid --fit " + inQuotes(arg) + boxRange);
            break;
        case Fill:
            if (!(given.fill = boxOf(arg)))
                return fail("invalid --fill " + inQuotes(arg) + boxRange);
            break;
        case Focus:
            if (!(given.focus = focusOfWord(arg)))
                return fail("invalid focus " + inQuotes(arg) + " (centre or attention)");
            break;
        case Scale:
            if (!(given.scale = percentageOf(arg)))
                return fail("invalid scale " + inQuotes(arg) + " (1% to " + std::to_string(largestPercent) + "%)");
            break;
        case NoEnlarge:
            given.noEnlarge = true;
            break;
        case 'q':
            if (!(given.quality = number("quality", 1, 100)))
                return parsed;
            break;
        case 'b':
            if (!(given.brightness = number("brightness", -25, 25)))
                return parsed;
            break;
        case 'r': {
            // Only 0, 90, 180 and 270 pass: 45 fails the remainder check, and 360 and -90 fail the
            // range. 180 gives two quarter turns.
            const std::optional<int> degrees = wholeNumber(arg, 0, 270);
            if (!degrees || *degrees % 90 != 0)
                return fail("invalid rotation " + inQuotes(arg) + " (0, 90, 180 or 270)");
            options.quarterTurns = *degrees / 90;
            break;
        }
        case Suffix:
            given.suffix = std::string(arg);
            break;
        case Rename:
            options.renameBase = std::string(arg);
            break;
        case Separator:
            // Exactly one of four texts is accepted; the empty one is given as --separator= or as
            // an empty word.
            if (arg != "" && arg != " " && arg != "-" && arg != "_")
                return fail("invalid separator " + inQuotes(arg) + " (\"\", \" \", \"-\" or \"_\")");
            options.separator = std::string(arg);
            break;
        case Digits:
            if (arg != "2" && arg != "3" && arg != "4")
                return fail("invalid digits " + inQuotes(arg) + " (2, 3 or 4)");
            options.digits = arg[0] - '0';
            break;
        case OnExistsOption:
            if (arg == "skip")
                options.onExists = OnExists::Skip;
            else if (arg == "replace")
                options.onExists = OnExists::Replace;
            else if (arg == "stop")
                options.onExists = OnExists::Stop;
            else
                return fail("invalid --on-exists " + inQuotes(arg) + " (skip, replace or stop)");
            break;
        case SettingsOption:
            // getopt_long takes an optional argument only when it is attached, as --settings=FILE;
            // a bare --settings reads storedPrefs, and a following word is left as an operand.
            given.settings = optarg ? std::filesystem::path(std::string(arg)) : storedPrefs;
            break;
        case PresetOption:
            given.preset = std::string(arg);
            break;
        case ListPresets:
            // Once reached, ListPresets, Help and Version return at once, leaving the rest of argv
            // unread and the checks below undone, so --help needs no -o or inputs.
            options.action = CliOptions::Action::ListPresets;
            return parsed;
        case 'j': {
            const std::optional<int> jobs = number("number of jobs", 1, 256);
            if (!jobs)
                return parsed;
            options.jobs = *jobs;
            break;
        }
        case FilesFrom:
            options.filesFrom = std::string(arg);
            break;
        case '0':
            options.nullSeparated = true;
            break;
        case Shard: {
            // K/N: N is read first so that K's range, 0 to N-1, can depend on it. "2/4" gives
            // index 2 of 4; "4/4", "2/0", "/4" and "2" are refused.
            const size_t slash = arg.find('/');
            const std::optional<int> count =
                slash == std::string_view::npos ? std::nullopt : wholeNumber(arg.substr(slash + 1), 1, 1'000'000);
            const std::optional<int> index = count ? wholeNumber(arg.substr(0, slash), 0, *count - 1) : std::nullopt;
            if (!index)
                return fail("invalid shard " + inQuotes(arg) + " (K/N with 0 <= K < N)");
            options.shardIndex = *index;
            options.shardCount = *count;
            break;
        }
        case Format:
            if (!(given.format = formatOfWord(arg)))
                return fail("invalid format " + inQuotes(arg) + " (jpeg, png, webp or avif)");
            break;
        case KeepMetadata:
            given.keepMetadata = true;
            break;
        case KeepLocation:
            given.keepLocation = true;
            break;
        case MaxSize:
            if (!(given.maxKilobytes = number("size limit", 1, largestMaxKilobytes)))
                return parsed;
            break;
        case 'R':
            options.recursive = true;
            break;
        case 'n':
            options.dryRun = true;
            break;
        case Quiet:
            options.quiet = true;
            break;
        case Verbose:
            options.verbose = true;
            break;
        case KeepTree:
            given.keepTree = true;
            break;
        case Beside:
            given.beside = std::string(arg);
            break;
        case KeepDates:
            given.keepDates = true;
            break;
        case Sharpen:
            given.sharpen = true;
            break;
        case Help:
            options.action = CliOptions::Action::Help;
            return parsed;
        case Version:
            options.action = CliOptions::Action::Version;
            return parsed;
        case ':':
            // argv[optind - 1] is the word that held the option lacking its argument.
            return fail("option " + inQuotes(argv[optind - 1]) + " requires an argument");
        default:
            // A letter in optopt from a word not starting with "--" is reported as a bad short
            // option; anything else, such as an unknown long option or one given an argument it
            // does not take, is reported by its argv word.
            if (optopt > 0 && optopt < 256 && std::string_view(argv[previous]).substr(0, 2) != "--")
                return fail("invalid option -- " + inQuotes(std::string(1, char(optopt))));
            return fail("unrecognized option " + inQuotes(argv[optind - 1]));
        }
    }
    // getopt_long moves operands behind the options as it goes, so every word from optind on is an
    // operand, wherever it stood.
    for (int i = optind; i < argc; ++i)
        options.operands.emplace_back(argv[i]);

    // Without -o, --beside, --settings or --preset may place the files.
    if (options.outputDir.empty() && !given.beside && !given.settings && !given.preset)
        return fail("an output folder is required (-o DIR)");
    if (options.operands.empty() && !options.filesFrom)
        return fail("no input files or folders");
    if (options.nullSeparated && !options.filesFrom)
        return fail("--null applies only to --files-from");
    if (options.quiet && options.verbose)
        return fail("--quiet and --verbose exclude each other");
    // Checked before either file is read, so a command line with both reads neither.
    if (given.settings && given.preset)
        return fail("--preset and --settings exclude each other");
    // Stored settings or the preset replace the defaults first, and applyGiven then lays the typed
    // values over them; this is how typed options win wherever they stood on the line.
    if (given.settings && !applyStoredSettings(*given.settings, parsed))
        return parsed;
    if (given.preset && !applyNamedPreset(*given.preset, parsed))
        return parsed;
    if (std::string error = applyGiven(given, options); !error.empty())
        return fail(error);
    return parsed;
}
