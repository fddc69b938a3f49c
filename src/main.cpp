#include "Version.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/OpenRequests.h"
#include "app/QuickResize.h"
#include "imagelist/ImageTypes.h"
#include "platform/Desktop.h"
#include "platform/QuitRequests.h"
#include "platform/SingleInstance.h"
#include "strings/LocalizedText.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The desktop's services, the user's language and the icon, for a start
// that shows windows.
void setUpDesktop()
{
    desktop::install(desktop::qtServices());
    installTranslation(QLocale(), desktop::paths().translationFolder());
    QApplication::setWindowIcon(QIcon(desktop::paths().resourceFolder() + QLatin1String("/pictavo-icon.png")));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Pictavo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PICTAVO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.pictavo"));
    // The help, the version and mistakes are answered without a display.
    if (const CommandLine early = readCommandLine(argc, argv); early.request != CommandLine::Request::Start) {
        QCoreApplication terminal(argc, argv);
        return answerOnTerminal(early);
    }
    QApplication application(argc, argv);
    // Read again: QApplication has taken its own options out of argv.
    const CommandLine commandLine = readCommandLine(argc, argv);
    if (commandLine.request != CommandLine::Request::Start)
        return answerOnTerminal(commandLine);
    if (commandLine.resizeWith) {
        setUpDesktop();
        const int status = runQuickResize(*commandLine.resizeWith, commandLine.items);
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    SingleInstance instance;
    if (instance.handOverOrListen(commandLine.items) == SingleInstance::Role::HandedOver)
        return 0;

    setUpDesktop();

    imageTypes::_Initialize();
    int status = 0;
    {
        App app;
        OpenRequests requests;
        QObject::connect(&instance, &SingleInstance::itemsArrived, &requests, &OpenRequests::add);
        if (!commandLine.items.empty())
            requests.add(commandLine.items);
        watchQuitRequests(&app, [&app] { app.quit(); });
        QObject::connect(&app, &App::finished, &application, &QCoreApplication::quit);
        app.start();
        // Queued behind the start-up that app.start() has queued.
        QTimer::singleShot(0, &requests, &OpenRequests::startAdding);
        status = application.exec();
    }
    instance.close();
    // Everything is saved. Checks cancelled by quitting may still be inside a
    // decode that cannot stop (an interlaced PNG is read in one call); the
    // process ends without waiting for them.
    std::fflush(nullptr);
    std::quick_exit(status);
}
