#include "app/QuickResize.h"

#include "batch/FolderListing.h"
#include "batch/OutputNames.h"
#include "platform/Desktop.h"
#include "platform/QuitRequests.h"
#include "platform/SingleInstance.h"
#include "settings/PresetStore.h"
#include "settings/SettingsInForce.h"
#include "strings/Localization.h"
#include "viewer/BatchRun.h"
#include "windows/ProgressWin.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <deque>

namespace {

// The files the items name: a file as it is, a folder's files one level
// deep, as a drop of them adds them.
std::vector<BatchRow> rowsOf(const std::vector<std::filesystem::path> &items)
{
    std::vector<BatchRow> rows;
    for (const std::filesystem::path &item : items) {
        std::error_code error;
        if (std::filesystem::is_directory(item, error)) {
            for (const std::filesystem::path &file : folderFiles(item, false))
                rows.push_back({file, QByteArray::fromStdString(rowNameOf(file)), 0, {}, true});
        } else {
            rows.push_back({item, QByteArray::fromStdString(rowNameOf(item)), 0, {}, false});
        }
    }
    return rows;
}

void tell(const QString &text)
{
    std::fputs(("pictavo: " + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    desktop::dialogs().messageBox(text);
}

} // namespace

int runQuickResize(const std::string &presetName, const std::vector<std::filesystem::path> &items)
{
    SingleInstance instance(std::chrono::seconds(30), quickRunChannel(presetName));
    if (instance.handOverOrListen(items) == SingleInstance::Role::HandedOver)
        return 0;
    const QString shownName = QFile::decodeName(QByteArray::fromStdString(presetName));
    const std::optional<PresetEntry> entry = findPreset(presetName);
    if (!entry) {
        tell(Localization::quickNo_preset().arg(shownName));
        return 2;
    }
    const PresetRead read = readPreset(entry->file);
    if (read.found.state != SettingsFileState::Read) {
        tell(Localization::quickUnreadable_preset().arg(shownName));
        return 2;
    }
    // What the preset leaves out keeps its default; the run goes on. Started
    // from a file manager, nobody reads standard error, so the box says it too.
    if (!read.parsed.problems.empty())
        tell(Localization::presetDamaged().arg(shownName));

    SettingsInForce settings;
    setFirstRunValues(settings, QString());
    applyPreset(read.parsed.preset, settings, settings.outputPrefs);
    settings.outputPrefs.placement = quickRunPlacement(read.parsed.preset);
    setSettingsInForce(&settings);
    watchQuitRequests(QCoreApplication::instance(), [&settings] { settings.quitting = true; });

    Batch batch;
    batch.prefs = settings.outputPrefs;
    batch.settings = outputSettingsOf(settings, batch.prefs);
    batch.suffix = QByteArray::fromStdString(read.parsed.preset.suffix);
    batch.shownInViewer = false;
    std::deque<std::vector<std::filesystem::path>> pending{items};
    QObject::connect(&instance, &SingleInstance::itemsArrived,
                     [&pending](const std::vector<std::filesystem::path> &more) { pending.push_back(more); });
    // With no window of the program's to stand beside, the progress stands in the middle of the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        progressWin()->move(screen->availableGeometry().center() - progressWin()->rect().center());
    int status = 0;
    while (!pending.empty() && !settings.quitting) {
        batch.rows = rowsOf(pending.front());
        pending.pop_front();
        if (!batch.rows.empty() && !runBatch(batch))
            status = 1;
        // Requests that came during the message are served before the queue is looked at again.
        QCoreApplication::processEvents();
    }
    instance.close();
    setSettingsInForce(nullptr);
    return status;
}

// A socket's name holds any preset's name this way, at a length a socket's path allows.
QString quickRunChannel(const std::string &presetName)
{
    return QStringLiteral("quick-")
           + QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(presetName), QCryptographicHash::Sha1)
                                     .toHex());
}
