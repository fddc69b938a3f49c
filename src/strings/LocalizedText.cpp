#include "strings/LocalizedText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

QString localizedText(const char *key, const char *english)
{
    // The tables are id-based: a key without an entry comes back unchanged.
    const QString text = qtTrId(key);
    if (text == QLatin1String(key))
        return QString::fromUtf8(english);
    return text;
}

bool installTranslation(const QLocale &locale, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("pictavo"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
