/*
 * Forwards addresses to QDesktopServices, ignoring whether opening succeeded.
 */
#include "platform/QtBrowser.h"

#include <QDesktopServices>
#include <QUrl>

void QtBrowser::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}
