#include "app/App.h"

#include "app/Menu.h"
#include "settings/PrefsFile.h"
#include "app/WindowPresets.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "platform/Desktop.h"
#include "platform/ImplicitWindow.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "strings/Localization.h"
#include "windows/AboutWin.h"
#include "windows/FirstWin.h"

#include <QDir>
#include <QLabel>
#include <QTimer>

namespace {
App *theApp = nullptr;

// Beside the preferences file
std::filesystem::path outputPrefsFile()
{
    return localPath(desktop::paths().preferencesFolder() + QLatin1Char('/') + QLatin1String(kOutputPrefsFileName));
}

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Unreadable:
        return Localization2::settingsUnreadable();
    case Refusal::NotAFile:
        return Localization2::settingsNotAFile();
    case Refusal::Link:
        return Localization2::settingsLink();
    case Refusal::NotSettings:
        return Localization2::settingsNotSettings();
    }
    return {};
}

// Said once, at start-up: the run goes on with first-run values, which the
// user would otherwise take for their own.
void reportRefused(const std::filesystem::path &path, const SettingsFileContents &found)
{
    if (found.state == SettingsFileState::Refused)
        desktop::dialogs().messageBox(Localization2::settingsRefused().arg(displayPath(path), refusalText(found.refusal)));
}
} // namespace

App &app()
{
    return *theApp;
}

App::App()
{
    theApp = this;
    setSettingsInForce(this);
    menu_ = new Menu;
}

App::~App()
{
    // Quitting closes the windows without destroying them: a modal dialog may
    // still be unwinding inside one of them. They go when the program does.
    for (const QPointer<QWidget> &window : openImplicitWindows())
        delete window.data();
    delete menu_;
    setSettingsInForce(nullptr);
    theApp = nullptr;
}

void App::start()
{
    bindMenuHandlers();
    ListWin::create();
    // The default window opens once the application has opened, so that it
    // finds the settings loaded.
    QTimer::singleShot(0, this, [this] {
        Event_Open();
        ListWin::open();
    });
}

void App::bindMenuHandlers()
{
    const std::pair<const char *, bool (App::*)()> handlers[] = {
        {"About", &App::_About_Action},
        {"WindowsListWin", &App::_WindowsListWin_Action},
        {"WindowsPictavo", &App::_WindowsPictavo_Action},
        {"WindowsDonate", &App::_WindowsDonate_Action},
        {"WindowsOptions", &App::_WindowsOptions_Action},
        {"WinSmall", &App::_WinSmall_Action},
        {"WinMedium", &App::_WinMedium_Action},
        {"WinLarge", &App::_WinLarge_Action},
    };
    for (const auto &[itemName, handler] : handlers)
        menu_->bind(itemName, [this, handler = handler] { (this->*handler)(); });
    menu_->bind("FileQuit", [this] { quit(); });
}

void App::Event_Open()
{
    startUp = true;
    brightnessMenu = 25;
    loadPrefs();
    optionsWin();
}

void App::Event_Close()
{
    savePrefs();
}

QString App::prefsFilePath() const
{
    return desktop::paths().preferencesFolder() + QLatin1Char('/') + QLatin1String(kPrefsFileName);
}

void App::loadPrefs()
{
    const std::filesystem::path prefs = localPath(prefsFilePath());
    const std::filesystem::path output = outputPrefsFile();
    prefsFound_ = readSettingsFile(prefs, isPrefsFile);
    outputPrefsFound_ = readSettingsFile(output, isOutputPrefsFile);
    outputPrefs = outputPrefsIn(outputPrefsFound_);
    setFirstRunValues(*this, Localization1::defaultResized());
    reportRefused(prefs, prefsFound_);
    reportRefused(output, outputPrefsFound_);
    if (prefsFound_.state == SettingsFileState::Missing) {
        MainWin *viewer = mainWin();
        firstWin()->showAsSheetOn(viewer);
        return;
    }
    // Something that is there but cannot be used is no first run: the user
    // has seen the welcome already, so only the values are those of a first
    // run. A file that lacks some values keeps the first-run ones for them.
    if (prefsFound_.state == SettingsFileState::Read)
        parsePrefs(prefsFound_.bytes, *this);
}

void App::savePrefs()
{
    // A failed save leaves the previous file as it was; nothing is reported.
    QDir().mkpath(desktop::paths().preferencesFolder());
    writeSettingsFile(localPath(prefsFilePath()), prefsFound_, formatPrefs(*this));
    // Left at their defaults, the output settings write nothing, as before
    // they existed; a file written earlier is rewritten, or it would bring
    // back the settings of then.
    if (outputPrefs != OutputPrefs() || outputPrefsFound_.state != SettingsFileState::Missing)
        writeSettingsFile(outputPrefsFile(), outputPrefsFound_, formatOutputPrefs(outputPrefs));
}

bool App::_About_Action()
{
    aboutWin()->bringToFront();
    return true;
}

bool App::_WindowsListWin_Action()
{
    listWin()->bringToFront();
    return true;
}

bool App::_WindowsPictavo_Action()
{
    mainWin()->bringToFront();
    return true;
}

bool App::_WindowsOptions_Action()
{
    optionsWin()->bringToFront();
    return true;
}

bool App::_WindowsDonate_Action()
{
    const QString title = QStringLiteral("Donate for Pictavo");
    firstWin()->titleDark->setText(title);
    firstWin()->titleLight->setText(title);
    MainWin *viewer = mainWin();
    firstWin()->showAsSheetOn(viewer);
    return true;
}

bool App::_WinSmall_Action()
{
    applyWindowPreset(kSmallPreset);
    return true;
}

bool App::_WinMedium_Action()
{
    applyWindowPreset(kMediumPreset);
    return true;
}

bool App::_WinLarge_Action()
{
    applyWindowPreset(kLargePreset);
    return true;
}

void App::quit()
{
    if (quitting)
        return;
    quitting = true;
    // Newest first, so that the list window, made first, closes last: the
    // viewer stores the list window's geometry when it closes.
    const QList<QPointer<QWidget>> windows = openImplicitWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it) {
            (*it)->setAttribute(Qt::WA_DeleteOnClose, false);
            (*it)->close();
        }
    }
    Event_Close();
    emit finished();
}
