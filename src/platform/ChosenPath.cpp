/*
 * Turns text from Qt choosers back into file-system paths. Text without U+FFFD is encoded
 * directly; otherwise each lossy component is swapped for the folder entry that displays the same.
 * A remembered start folder is offered only when its bytes survive Qt's decoding.
 */
#include "platform/ChosenPath.h"

#include "platform/LocalPath.h"

#include <algorithm>
#include <vector>

namespace {
std::filesystem::path entryShownAs(const std::filesystem::path &folder, const std::filesystem::path &spelled)
{
    const QString shown = displayPath(spelled);
    std::vector<std::filesystem::path> alike;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (displayPath(it->path().filename()) == shown)
            alike.push_back(it->path().filename());
    }
    // When no entry displays alike, or one is spelled exactly so, the name stays as given;
    // otherwise the smallest entry in path order wins.
    if (alike.empty() || std::find(alike.begin(), alike.end(), spelled) != alike.end())
        return spelled;
    return *std::min_element(alike.begin(), alike.end());
}
} // namespace

std::filesystem::path chosenPath(const QString &chosen)
{
    const std::filesystem::path spelled = localPath(chosen);
    if (!chosen.contains(QChar::ReplacementCharacter))
        return spelled;
    std::filesystem::path resolved = spelled.root_path();
    for (const std::filesystem::path &part : spelled.relative_path()) {
        const bool lossy = displayPath(part).contains(QChar::ReplacementCharacter);
        resolved /= lossy ? entryShownAs(resolved.empty() ? "." : resolved, part) : part;
    }
    return resolved;
}

QString chooserStart(const QByteArray &remembered, const QString &fallback)
{
    const QString folder = QFile::decodeName(remembered);
    std::error_code error;
    // A folder whose bytes change when decoded and re-encoded cannot be named by the chooser.
    if (remembered.isEmpty() || QFile::encodeName(folder) != remembered
        || !std::filesystem::is_directory(pathFromBytes(remembered), error))
        return fallback;
    return folder;
}
