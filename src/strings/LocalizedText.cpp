#include "strings/LocalizedText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QTranslator *installTable(const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
} // namespace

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
    const QTranslator *program = installTable(locale, QStringLiteral("pictavo"), folder);
    if (!program)
        return false;
    // Qt's own dialogs and standard buttons follow in the language the program
    // speaks, not merely the first the user prefers, so that no window mixes two.
    installTable(QLocale(program->language()), QStringLiteral("qtbase"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

QString nameFromLabel(const QString &label)
{
    QString name = label.trimmed();
    if (name.startsWith(QChar(0x2022)))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    name.replace(QLatin1String("&&"), QLatin1String("&"));
    return name.trimmed();
}
