/*
 * Each double records every request in public lists and answers from queues the test fills
 * beforehand, with a cancel-like answer once a queue runs dry. installScriptedDesktop hands fresh
 * doubles to desktop::install and returns raw pointers to them, so a test can script and read them
 * afterwards. ScriptedYield counts its calls and runs the actions scheduled for a given count
 * before letting events through.
 */
#include "support/ScriptedDesktop.h"

#include <QCoreApplication>
#include <QDir>

void ScriptedDialogs::messageBox(const QString &text)
{
    messages.append(text);
}

bool ScriptedDialogs::messageBoxWithButton(const QString &text, const QString &buttonCaption)
{
    messages.append(text);
    extraButtons.append(buttonCaption);
    // The caption is recorded even when no answer is queued; an empty queue means the extra button
    // was not pressed.
    return !extraPressed.isEmpty() && extraPressed.dequeue();
}

DialogButton ScriptedDialogs::messageDialog(const MessageDialog &dialog)
{
    dialogs.append(dialog);
    // An empty queue answers Cancel, as closing the dialog would.
    const DialogButton answer = buttons.isEmpty() ? DialogButton::Cancel : buttons.dequeue();
    // The real dialog cannot answer with a button it does not show.
    if (answer == DialogButton::Other && !dialog.otherVisible)
        qFatal("a scripted answer pressed the other button of a dialog without one");
    return answer;
}

QString ScriptedDialogs::chooseOpenFile(const QStringList &nameFilters, const QString &initialFolder)
{
    fileFilters.append(nameFilters);
    fileFolders.append(initialFolder);
    return chosenFiles.isEmpty() ? QString() : chosenFiles.dequeue();
}

QString ScriptedDialogs::chooseFolder(const FolderChooser &chooser)
{
    folderChoosers.append(chooser);
    return chosenFolders.isEmpty() ? QString() : chosenFolders.dequeue();
}

std::optional<QString> ScriptedDialogs::askText(const TextRequest &request)
{
    textRequests.append(request);
    return typedTexts.isEmpty() ? std::nullopt : typedTexts.dequeue();
}

bool ScriptedStopKey::userCancelled()
{
    // Each press is consumed by exactly one check: after two presses the next two calls return
    // true, then false again.
    if (presses_ == 0)
        return false;
    --presses_;
    return true;
}

void ScriptedYield::yield()
{
    ++count_;
    // Every action scheduled for the current count runs, in the order added, before events are
    // processed. Entries are never removed, but since the count only grows each matches once.
    for (const auto &[number, action] : std::as_const(actions_)) {
        if (number == count_)
            action();
    }
    QCoreApplication::processEvents();
}

void ScriptedYield::at(int yieldNumber, std::function<void()> action)
{
    actions_.append({yieldNumber, std::move(action)});
}

QString FixedPaths::resourceFolder() const
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/resources");
}

QString FixedPaths::translationFolder() const
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/translations");
}

ScriptedDesktop installScriptedDesktop(const QString &root)
{
    DesktopServices services;
    auto dialogs = std::make_unique<ScriptedDialogs>();
    auto stopKey = std::make_unique<ScriptedStopKey>();
    auto yield = std::make_unique<ScriptedYield>();
    auto paths = std::make_unique<FixedPaths>();
    auto browser = std::make_unique<RecordingBrowser>();
    paths->preferences = root + QLatin1String("/config/pictavo");
    paths->desktop = root + QLatin1String("/Desktop");
    QDir().mkpath(paths->desktop);
    // The raw pointers are taken before the unique_ptrs are moved away. Moving a unique_ptr does
    // not move its object, so the pointers remain valid while the installed services own them.
    const ScriptedDesktop scripted{dialogs.get(), stopKey.get(), yield.get(), paths.get(), browser.get()};
    services.dialogs = std::move(dialogs);
    services.stopKey = std::move(stopKey);
    services.yield = std::move(yield);
    services.paths = std::move(paths);
    services.browser = std::move(browser);
    desktop::install(std::move(services));
    return scripted;
}
