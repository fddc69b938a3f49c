#pragma once

#include "platform/Desktop.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>

// Test doubles of the desktop seams. Install them with installScriptedDesktop().

// Answers dialogs from queues and records every text shown.
class ScriptedDialogs : public Dialogs {
public:
    void messageBox(const QString &text) override;
    bool messageBoxWithButton(const QString &text, const QString &buttonCaption) override;
    DialogButton messageDialog(const MessageDialog &dialog) override;
    QString chooseOpenFile(const QStringList &nameFilters, const QString &initialFolder) override;
    QString chooseFolder(const FolderChooser &chooser) override;

    QQueue<DialogButton> buttons;   // answers of messageDialog, Other included; Cancel when empty
    QQueue<QString> chosenFiles;    // answers of chooseOpenFile; "" when empty
    QQueue<QString> chosenFolders;  // answers of chooseFolder; "" when empty
    QQueue<bool> extraPressed;      // answers of messageBoxWithButton; false when empty

    QStringList messages;           // messageBox and messageBoxWithButton texts
    QStringList extraButtons;       // the second buttons of messageBoxWithButton
    QList<MessageDialog> dialogs;   // messageDialog requests
    QList<QStringList> fileFilters; // chooseOpenFile requests
    QStringList fileFolders;        // and the folders they started in
    QList<FolderChooser> folderChoosers;
    std::optional<QString> askText(const TextRequest &request) override;
    QQueue<std::optional<QString>> typedTexts; // answers of askText; cancelled when empty
    QList<TextRequest> textRequests;
};

class ScriptedStopKey : public StopKey {
public:
    bool userCancelled() override;
    void press() override { ++presses_; }

private:
    int presses_ = 0;
};

// Lets the event loop run, as the real yield does, and runs a scheduled action
// at a given yield (counted from 1).
class ScriptedYield : public Yield {
public:
    void yield() override;
    void at(int yieldNumber, std::function<void()> action);
    int count() const { return count_; }

private:
    int count_ = 0;
    QList<QPair<int, std::function<void()>>> actions_;
};

// Fixed folders: the preferences and desktop folders in a temporary folder,
// resources and translations from the build tree.
class FixedPaths : public Paths {
public:
    QString preferencesFolder() const override { return preferences; }
    QString desktopFolder() const override { return desktop; }
    QString resourceFolder() const override;
    QString translationFolder() const override;

    QString preferences;
    QString desktop;
};

class RecordingBrowser : public Browser {
public:
    void openUrl(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

struct ScriptedDesktop {
    ScriptedDialogs *dialogs;
    ScriptedStopKey *stopKey;
    ScriptedYield *yield;
    FixedPaths *paths;
    RecordingBrowser *browser;
};

// Installs fresh doubles with their folders under `root`; the returned
// pointers stay valid until the next install.
ScriptedDesktop installScriptedDesktop(const QString &root);
