/*
 * Turns argv into a CommandLine request. A Qt parser checks the options and supplies the help,
 * version and error texts, while the operands and the preset name are read again from the raw
 * bytes, so paths that are not UTF-8 keep their exact bytes. readCommandLine decides the request,
 * and answerOnTerminal prints what that request calls for and gives the exit status. A start
 * request is left to the caller. Both functions build their parser through setUpParser, so the
 * help text describes the same options that were parsed.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
const QCommandLineOption kResizeWith(QStringLiteral("resize-with"),
                                     QStringLiteral("Resizes the items with the preset, showing only the progress; the "
                                                    "files go beside the pictures (into \"resized\" unless the preset "
                                                    "names another folder)."),
                                     QStringLiteral("PRESET"));

// The options that QGuiApplication and QApplication take out of argv.
const QSet<QString> kQtOptions = {
    QStringLiteral("platform"),  QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),    QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),     QStringLiteral("reverse"),
    QStringLiteral("session"),   QStringLiteral("display"),            QStringLiteral("geometry"),
    QStringLiteral("style"),     QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
};

// Each caller builds a fresh parser through this function, so an option added here is both
// accepted and listed in the help.
void setUpParser(QCommandLineParser &parser)
{
    // -platform is one option, not eight one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Resizes a list of images into JPEG, PNG, WebP or AVIF files in one folder."));
    parser.addOption(kHelp);
    parser.addVersionOption();
    parser.addOption(kResizeWith);
    parser.addPositionalArgument(QStringLiteral("items"),
                                 QStringLiteral("Images to add to the image list, or a folder of images."),
                                 QStringLiteral("[FILE|FOLDER...]"));
}

// The operands and the preset's name exactly as argv holds them. The parser
// only sees text, which loses bytes that are not UTF-8; it and this agree on
// what an operand is: "-" alone is one, and so is all after "--"; the one
// option with a value takes the next argument, or what follows its "=".
void readBytes(int argc, const char *const *argv, CommandLine &commandLine)
{
    bool onlyOperands = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Options other than resize-with fall through and are skipped here, because the parser has
        // already judged them.
        if (onlyOperands || argument == "-" || !argument.starts_with('-')) {
            commandLine.items.push_back(absoluteItem(std::filesystem::path(argument)));
        } else if (argument == "--") {
            onlyOperands = true;
        } else {
            // One or two leading dashes are treated alike, matching the single-dash long-option
            // mode: "-resize-with" and "--resize-with" both give "resize-with".
            const std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
            // Given as the last argument with no value after it, this option sets nothing.
            if (name == "resize-with" && i + 1 < argc)
                commandLine.resizeWith = argv[++i];
            else if (name.starts_with("resize-with="))
                commandLine.resizeWith = std::string(name.substr(std::strlen("resize-with=")));
        }
    }
}

bool onlyQtOptionsUnknown(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    // An empty unknown list means the parse failed for some other reason, such as a missing value,
    // so it stays a mistake. A failure caused only by options like -style is let through.
    return !unknown.isEmpty()
        && std::all_of(unknown.begin(), unknown.end(), [](const QString &name) { return kQtOptions.contains(name); });
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::filesystem::path absoluteItem(const std::filesystem::path &item)
{
    std::error_code error;
    // Relative items are joined to the working directory. If that directory cannot be read,
    // current_path gives an empty path, so the item stays relative.
    const std::filesystem::path whole = item.is_absolute() ? item : std::filesystem::current_path(error) / item;
    std::filesystem::path result;
    for (const std::filesystem::path &segment : whole) {
        // Drops "." segments and the empty segment that a trailing slash gives, but keeps "..".
        // For example, "./a/./b/" run from /home/u becomes /home/u/a/b.
        if (segment != "." && !segment.empty())
            result /= segment;
    }
    return result;
}

CommandLine readCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    setUpParser(parser);

    CommandLine commandLine;
    // A parse mistake outranks help and version, so "--help --bogus" reports the bogus option
    // instead of printing help.
    if (!parser.parse(arguments) && !onlyQtOptionsUnknown(parser)) {
        commandLine.request = CommandLine::Request::Mistake;
        commandLine.mistake = parser.errorText();
    } else if (parser.isSet(kHelp)) {
        commandLine.request = CommandLine::Request::Help;
    } else if (parser.isSet(QStringLiteral("version"))) {
        commandLine.request = CommandLine::Request::Version;
    } else {
        // Only this branch reads the items, so help, version and mistakes leave them empty.
        readBytes(argc, argv, commandLine);
    }
    return commandLine;
}

int answerOnTerminal(const CommandLine &commandLine)
{
    QCommandLineParser parser;
    setUpParser(parser);
    switch (commandLine.request) {
    case CommandLine::Request::Help:
        print(stdout, parser.helpText());
        return 0;
    case CommandLine::Request::Version:
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                          + QLatin1Char('\n'));
        return 0;
    case CommandLine::Request::Mistake:
        // The error comes first, then the full help, both on stderr, with exit status 2.
        print(stderr, QLatin1String("pictavo: ") + commandLine.mistake + QLatin1Char('\n') + parser.helpText());
        return 2;
    // A start request prints nothing here and returns 0, leaving the caller to go on.
    case CommandLine::Request::Start:
        break;
    }
    return 0;
}
