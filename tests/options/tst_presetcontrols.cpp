// The options window's presets: the options in force saved under a name,
// put in force again, renamed and deleted; a user's preset in the place of
// a built-in one of its name; refused names, damaged presets, and the texts
// in three languages.

#include "app/App.h"
#include "options/OptionsWin.h"
#include "settings/Preset.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
QStringList menuItems(const QComboBox *menu)
{
    QStringList items;
    for (int i = 0; i < menu->count(); ++i)
        items.append(menu->itemText(i));
    return items;
}

void choose(QComboBox *menu, const QString &item)
{
    menu->setCurrentIndex(menu->findText(item));
    QCOMPARE(menu->currentText(), item);
}
} // namespace

class PresetControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    // User presets live under the config home set in init, with the name used unchanged as the
    // file name, so "my web" becomes config/pictavo/presets/my web.preset inside the temporary
    // folder.
    QString userPreset(const QString &name) const
    {
        return root_->filePath(QStringLiteral("config/pictavo/presets/")) + name + QStringLiteral(".preset");
    }

    // Creates the parent folders first. A failed QVERIFY returns from this helper early and marks
    // the test failed, so nothing is written after a failure.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // processEvents lets the work that start() posted run before a test looks at the windows.
    void startApp()
    {
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    // Delivers the objects queued with deleteLater while the App still exists, then destroys it;
    // app_ is null afterwards, which cleanup checks.
    void quitApp()
    {
        app_->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

private slots:
    // The environment and the built-in preset must be in place before startApp, because the app is
    // started only after them. User presets are looked for under XDG_CONFIG_HOME and built-in ones
    // under XDG_DATA_DIRS, both inside this test's own temporary folder.
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        desktop_ = installScriptedDesktop(root_->filePath(QStringLiteral("desktop-root")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_->filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root_->filePath(QStringLiteral("data"))));
        // A built-in preset: the longest side 1600.
        Preset builtIn;
        builtIn.output.sizeMethod = SizeMethod::LongestSide;
        builtIn.output.sizeEdge = 1600;
        writeFile(root_->filePath(QStringLiteral("data/pictavo/presets/web-1600.preset")), formatPreset(builtIn));
        startApp();
    }

    // app_ can be null here when a test failed after quitApp and before startApp. Removing every
    // translator puts the next test back on the English texts.
    void cleanup()
    {
        if (app_)
            quitApp();
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // Saved, changed, put in force again: the controls show the preset.
    void saveAndApply()
    {
        OptionsWin *options = optionsWin();
        // Only the built-in preset is listed at first, and a built-in preset offers no Rename or
        // Delete.
        QCOMPARE(menuItems(options->presetMenu), QStringList{"web-1600"});
        QVERIFY(!options->renamePresetButton->isEnabled() && !options->deletePresetButton->isEnabled());
        // Index 5 is Percentage, so the first field holds a percent and 30 is stored as
        // scalePercent=30.
        options->methodMenu->setCurrentIndex(5);
        options->firstSizeFld->setText(QStringLiteral("30"));
        options->Quality->setValue(60);
        // The answer to the name request is queued before the click, because the scripted desktop
        // takes it from this queue.
        desktop_.dialogs->typedTexts.enqueue(QStringLiteral("my web"));
        options->savePresetButton->click();
        QCOMPARE(desktop_.dialogs->textRequests.last().prompt,
                 QStringLiteral("Save the options in force as the preset named:"));
        QCOMPARE(menuItems(options->presetMenu), (QStringList{"my web", "web-1600"}));
        QCOMPARE(options->presetMenu->currentText(), QStringLiteral("my web"));
        QVERIFY(options->renamePresetButton->isEnabled() && options->deletePresetButton->isEnabled());
        const QByteArray saved = readFile(userPreset(QStringLiteral("my web")));
        // QVERIFY2 prints the whole saved file when a line is missing.
        QVERIFY2(saved.contains("quality=60\n") && saved.contains("suffix=\n") && saved.contains("sizeMethod=scale\n")
                     && saved.contains("scalePercent=30\n"),
                 saved.constData());

        // Changing the method and quality and then applying must restore every control, and also
        // the app's outputPrefs, not only the widgets.
        options->methodMenu->setCurrentIndex(0);
        options->Quality->setValue(90);
        options->applyPresetButton->click();
        QCOMPARE(options->methodMenu->currentIndex(), 5);
        QCOMPARE(options->firstSizeFld->text(), QStringLiteral("30"));
        QCOMPARE(options->Quality->value(), 60);
        QCOMPARE(app_->outputPrefs.scalePercent, 30);
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // A user's preset of a built-in one's name takes its place; deleting it
    // brings the built-in one back, which can be neither renamed nor deleted.
    void aUserPresetHidesTheBuiltInOne()
    {
        OptionsWin *options = optionsWin();
        options->methodMenu->setCurrentIndex(1);
        options->firstSizeFld->setText(QStringLiteral("800"));
        // Saving under the built-in name adds no second menu entry, but Delete becomes enabled
        // because the entry is now the user's file.
        desktop_.dialogs->typedTexts.enqueue(QStringLiteral("web-1600"));
        options->savePresetButton->click();
        QCOMPARE(menuItems(options->presetMenu), QStringList{"web-1600"});
        QVERIFY(options->deletePresetButton->isEnabled());
        options->firstSizeFld->setText(QStringLiteral("200"));
        options->applyPresetButton->click();
        QCOMPARE(options->firstSizeFld->text(), QStringLiteral("800"));

        // Action confirms the deletion question that the click raises.
        desktop_.dialogs->buttons.enqueue(DialogButton::Action);
        options->deletePresetButton->click();
        QCOMPARE(desktop_.dialogs->dialogs.last().message, QStringLiteral("Delete the preset “web-1600”?"));
        QVERIFY(!QFile::exists(userPreset(QStringLiteral("web-1600"))));
        // With the user's file gone the same name is listed again, now meaning the built-in
        // preset, and applying it gives its 1600.
        QCOMPARE(menuItems(options->presetMenu), QStringList{"web-1600"});
        QVERIFY(!options->deletePresetButton->isEnabled());
        options->applyPresetButton->click();
        QCOMPARE(options->firstSizeFld->text(), QStringLiteral("1600"));
    }

    void renameAndCancelledChanges()
    {
        OptionsWin *options = optionsWin();
        desktop_.dialogs->typedTexts.enqueue(QStringLiteral("mine"));
        options->savePresetButton->click();
        desktop_.dialogs->typedTexts.enqueue(QStringLiteral("yours"));
        options->renamePresetButton->click();
        // The rename prompt names the preset that is selected, here "mine", which the save just
        // before selected.
        QCOMPARE(desktop_.dialogs->textRequests.last().prompt, QStringLiteral("New name of the preset “mine”:"));
        // After the rename only "yours" exists as a user file, listed after the built-in
        // "web-1600".
        QCOMPARE(menuItems(options->presetMenu), (QStringList{"web-1600", "yours"}));
        QVERIFY(QFile::exists(userPreset(QStringLiteral("yours"))) && !QFile::exists(userPreset(QStringLiteral("mine"))));
        // Cancelled: the question answered with Cancel, the name not given.
        choose(options->presetMenu, QStringLiteral("yours"));
        desktop_.dialogs->buttons.enqueue(DialogButton::Cancel);
        options->deletePresetButton->click();
        // No typed text is queued for this rename, so it gets no name; the menu check below shows
        // it changed nothing.
        options->renamePresetButton->click();
        // Saving under a name that already exists asks first, and Cancel leaves the stored preset
        // as it was.
        desktop_.dialogs->typedTexts.enqueue(QStringLiteral("yours"));
        desktop_.dialogs->buttons.enqueue(DialogButton::Cancel);
        options->savePresetButton->click();
        QCOMPARE(desktop_.dialogs->dialogs.last().message, QStringLiteral("Replace the preset “yours”?"));
        QCOMPARE(menuItems(options->presetMenu), (QStringList{"web-1600", "yours"}));
        // None of the three cancelled steps shows an error message.
        QVERIFY(desktop_.dialogs->messages.isEmpty());
    }

    // Each row breaks a different rule of the message that refusedNames expects.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("hidden") << ".web";
        QTest::newRow("an option") << "-web";
        QTest::newRow("a path") << "a/b";
        QTest::newRow("a line end") << "a\nb";
        QTest::newRow("empty") << "";
    }

    // Exactly one message is shown, with the refused name put in, and the presets folder is not
    // even created.
    void refusedNames()
    {
        QFETCH(QString, name);
        desktop_.dialogs->typedTexts.enqueue(name);
        optionsWin()->savePresetButton->click();
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{QStringLiteral("“%1” cannot name a preset: a name is not empty, does not begin with “.” or "
                                            "“-”, holds no “/” and no control characters, and has at most 248 bytes.")
                                 .arg(name)});
        QCOMPARE(menuItems(optionsWin()->presetMenu), QStringList{"web-1600"});
        QVERIFY(!QDir(root_->filePath(QStringLiteral("config/pictavo/presets"))).exists());
    }

    // Damaged lines keep their defaults, said once; a preset that is gone says so.
    void damagedAndMissingPresets()
    {
        // The app is quit before the file is written so that the new app finds it when it starts.
        quitApp();
        // Only quality=40 is a well-formed line: size=huge, a line without "=" and a name made of
        // control characters are the damaged ones.
        writeFile(userPreset(QStringLiteral("odd")), "quality=40\nsize=huge\nnonsense\n\x01\x02=3\n");
        startApp();
        OptionsWin *options = optionsWin();
        choose(options->presetMenu, QStringLiteral("odd"));
        options->applyPresetButton->click();
        QCOMPARE(options->Quality->value(), 40);
        // Slider1 keeps its value of 640.
        QCOMPARE(options->Slider1->value(), 640);
        // Three damaged lines give a single message.
        QCOMPARE(desktop_.dialogs->messages,
                 QStringList{"Some lines of the preset “odd” were not understood: their settings keep their defaults."});
        // The file is removed while the app runs, so the menu still lists "odd" until apply finds
        // it gone and drops it.
        QVERIFY(QFile::remove(userPreset(QStringLiteral("odd"))));
        options->applyPresetButton->click();
        QCOMPARE(desktop_.dialogs->messages.last(), QStringLiteral("There is no preset named “odd”."));
        QCOMPARE(menuItems(optionsWin()->presetMenu), QStringList{"web-1600"});
    }

    void textsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // French puts a no-break space before the colon.
        QTest::newRow("en") << "en" << QStringList{"• Presets:", "Apply", "Save as…", "Rename…", "Delete…"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"• Préréglages\u00A0:", "Appliquer", "Enregistrer…", "Renommer…", "Supprimer…"};
        QTest::newRow("es") << "es"
                            << QStringList{"• Ajustes predefinidos:", "Aplicar", "Guardar como…", "Renombrar…", "Eliminar…"};
    }

    void textsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The window must be built again after the translation is installed so its texts come from
        // it. English needs no translation installed.
        quitApp();
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        startApp();
        OptionsWin *options = optionsWin();
        const QList<QWidget *> controls{options->StaticText18, options->applyPresetButton, options->savePresetButton,
                                        options->renamePresetButton, options->deletePresetButton};
        // The label first, then the four buttons in the order of the expected list.
        QStringList shown{options->StaticText18->text()};
        for (const QPushButton *button : {options->applyPresetButton, options->savePresetButton,
                                          options->renamePresetButton, options->deletePresetButton})
            shown << button->text();
        QCOMPARE(shown, texts);
        for (QWidget *control : controls) {
            // A control may be up to 8 pixels narrower than its size hint. Every control must also
            // lie wholly inside the window; objectName tells which one failed.
            QVERIFY2(control->sizeHint().width() <= control->width() + 8, qPrintable(control->objectName()));
            QVERIFY(options->rect().contains(control->geometry()));
        }
    }
};

QTEST_MAIN(PresetControlsTest)
#include "tst_presetcontrols.moc"
