// Qt's own dialogs (the choosers and the message boxes with their standard
// buttons) speak the language of the program's texts.

#include "imagelist/ImageTypes.h"
#include "platform/QtDialogs.h"
#include "strings/LocalizedText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {
// Runs `look` on the modal dialog that `show` opens, then closes that dialog.
void inspectModal(const std::function<void()> &show, const std::function<void(QWidget *)> &look)
{
    // `looked` is set only inside the timer, so this check fails when `show` returns without any
    // modal dialog having been inspected.
    bool looked = false;
    // A zero-delay single shot fires once an event loop runs again. `show` blocks inside the
    // dialog's modal loop, so the timer fires while the dialog is up and `activeModalWidget` finds
    // it.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        // On failure QVERIFY returns from this lambda only, and the dialog is left open; `looked`
        // stays false, so the check after `show` reports it too.
        QVERIFY(dialog);
        look(dialog);
        looked = true;
        // Message boxes are answered with their OK button. File dialogs are rejected, which is why
        // the callers expect an empty chosen path.
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            box->button(QMessageBox::Ok)->click();
        else
            qobject_cast<QDialog *>(dialog)->reject();
    });
    show();
    QVERIFY(looked);
}

// Empty when the dialog has no button box or lacks that standard button, so a missing button shows
// as a mismatch in QCOMPARE instead of a null dereference.
QString buttonText(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
    const auto *buttons = dialog->findChild<QDialogButtonBox *>();
    return buttons && buttons->button(button) ? buttons->button(button)->text() : QString();
}

QString labelText(QWidget *dialog, const char *name)
{
    // Found by object name; empty when no such label exists, again turning absence into a
    // comparison failure.
    const auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}
} // namespace

class QtLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The image types must be initialised before `openFileFilters` is read in the test. The
        // temporary root must exist because the folder chooser starts in it.
        imageTypes::_Initialize();
        QVERIFY(root_.isValid());
    }

    void cleanup()
    {
        // Removes and deletes each translator parented to the application, so one row's language
        // cannot leak into the next. Translators with another parent are not reached.
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void dialogsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("openChooser");   // open, cancel, types label, chosen filter
        QTest::addColumn<QStringList>("folderChooser"); // choose, cancel, folder label
        QTest::addColumn<QString>("ok");
        // The English row installs no translation; its expected texts are Qt's untranslated ones.
        QTest::newRow("en") << ""
                            << QStringList{"&Open", "Cancel", "Files of type:", "All files (*)"}
                            << QStringList{"&Choose", "Cancel", "Directory:"} << "OK";
        QTest::newRow("fr") << "fr"
                            << QStringList{"&Ouvrir", "Annuler", "Fichiers de type :", "Tous les fichiers (*)"}
                            << QStringList{"&Choisir", "Annuler", "Dossier :"} << "OK";
        QTest::newRow("es") << "es"
                            << QStringList{"&Abrir", "Cancelar", "Ficheros de tipo:", "Todos los archivos (*)"}
                            << QStringList{"&Seleccionar", "Cancelar", "Directorio:"} << "Aceptar";
    }

    void dialogsSpeakTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, openChooser);
        QFETCH(QStringList, folderChooser);
        QFETCH(QString, ok);
        // An empty language means English, so nothing is installed; for the others, the
        // translations folder beside the test binary must hold that language.
        if (!language.isEmpty())
            QVERIFY(installTranslation(QLocale(language),
                                       QCoreApplication::applicationDirPath() + QLatin1String("/translations")));
        QtDialogs dialogs;

        const QStringList filters = imageTypes::openFileFilters();
        inspectModal([&] { QVERIFY(dialogs.chooseOpenFile(filters, QString()).isEmpty()); },
                     [&](QWidget *dialog) {
                         auto *chooser = qobject_cast<QFileDialog *>(dialog);
                         QVERIFY(chooser);
                         // The chooser must show exactly the program's filters in their order. The
                         // selected one is compared below with the row's last expected entry, e.g.
                         // "Tous les fichiers (*)" in French.
                         QCOMPARE(chooser->nameFilters(), filters);
                         QCOMPARE(QStringList({buttonText(chooser, QDialogButtonBox::Open),
                                               buttonText(chooser, QDialogButtonBox::Cancel),
                                               labelText(chooser, "fileTypeLabel"), chooser->selectedNameFilter()}),
                                  openChooser);
                     });

        const FolderChooser folder{QStringLiteral("Pictavo"), QString(), QString(), root_.path()};
        inspectModal([&] { QVERIFY(dialogs.chooseFolder(folder).isEmpty()); },
                     [&](QWidget *dialog) {
                         QVERIFY(qobject_cast<QFileDialog *>(dialog));
                         // The folder chooser's accept button is the Open standard button
                         // relabelled, e.g. "&Seleccionar" in Spanish, and its folder caption sits
                         // in the label named fileNameLabel.
                         QCOMPARE(QStringList({buttonText(dialog, QDialogButtonBox::Open),
                                               buttonText(dialog, QDialogButtonBox::Cancel),
                                               labelText(dialog, "fileNameLabel")}),
                                  folderChooser);
                     });

        // `messageBox` returns nothing to check; only the OK caption is compared, which stays "OK"
        // in French but becomes "Aceptar" in Spanish.
        inspectModal([&] { dialogs.messageBox(QStringLiteral("Pictavo")); },
                     [&](QWidget *dialog) {
                         auto *box = qobject_cast<QMessageBox *>(dialog);
                         QVERIFY(box);
                         QCOMPARE(box->button(QMessageBox::Ok)->text(), ok);
                     });
    }

private:
    // Created with the test object and removed with it, so every row's folder chooser starts in
    // the same existing folder.
    QTemporaryDir root_;
};

QTEST_MAIN(QtLanguageTest)
#include "tst_qtlanguage.moc"
