#pragma once

#include "settings/SettingsFile.h"
#include "settings/SettingsInForce.h"

#include <QObject>

class Menu;

// The application object: it owns the settings for the whole run, the menu bar
// and its commands, and the start-up and shut-down order.
class App : public QObject, public SettingsInForce {
    Q_OBJECT
public:
    // Builds the menu bar; the catalogue's translation must be installed by then.
    App();
    ~App() override;

    // Start-up up to the event loop: the menu handlers, the list window.
    // Event_Open, then the list window's open handler, follow as soon as the
    // event loop runs.
    void start();

    void Event_Open();
    void Event_Close();
    void loadPrefs();
    void savePrefs();

    bool _About_Action();
    bool _WindowsListWin_Action();
    bool _WindowsPictavo_Action();
    bool _WindowsOptions_Action();
    bool _WindowsDonate_Action();
    bool _WinSmall_Action();
    bool _WinMedium_Action();
    bool _WinLarge_Action();

    // The one shut-down path, for the quit command, a close of the list window
    // and the session ending: every open window runs its closing handler, then
    // the preferences are saved once.
    void quit();

    Menu &menu() { return *menu_; }
    QString prefsFilePath() const;

signals:
    // Shut-down is complete; main ends the event loop on it.
    void finished();

private:
    void bindMenuHandlers();

    Menu *menu_ = nullptr;
    // The two settings files as start-up found them: saving leaves a file
    // alone that could not be used then.
    SettingsFileContents prefsFound_;
    SettingsFileContents outputPrefsFound_;
};

App &app();
