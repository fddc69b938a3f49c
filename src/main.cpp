#include "app/App.h"
#include "imagelist/ImageTypes.h"
#include "platform/Desktop.h"
#include "platform/QuitRequests.h"
#include "strings/LocalizedText.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    desktop::install(desktop::qtServices());
    installTranslation(QLocale(), desktop::paths().translationFolder());
    QApplication::setWindowIcon(QIcon(desktop::paths().resourceFolder() + QLatin1String("/pictavo-icon.png")));

    imageTypes::_Initialize();
    App app;
    watchQuitRequests(&app, [&app] { app.quit(); });
    QObject::connect(&app, &App::finished, &application, &QCoreApplication::quit);
    app.start();
    return application.exec();
}
