#include "app/App.h"
#include "imagelist/ImageTypes.h"
#include "platform/Desktop.h"
#include "platform/QuitRequests.h"
#include "strings/LocalizedText.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    desktop::install(desktop::qtServices());
    installTranslation(QLocale(), desktop::paths().translationFolder());
    QApplication::setWindowIcon(QIcon(desktop::paths().resourceFolder() + QLatin1String("/pictavo-icon.png")));

    imageTypes::_Initialize();
    int status = 0;
    {
        App app;
        watchQuitRequests(&app, [&app] { app.quit(); });
        QObject::connect(&app, &App::finished, &application, &QCoreApplication::quit);
        app.start();
        status = application.exec();
    }
    // Everything is saved. Checks cancelled by quitting may still be inside a
    // decode that cannot stop (an interlaced PNG is read in one call); the
    // process ends without waiting for them.
    std::fflush(nullptr);
    std::quick_exit(status);
}
