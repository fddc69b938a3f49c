// The options window's output file settings (format, photo information, size
// limit, where the files go and their dates): each change is in force at
// once, PNG greys the quality, and the settings live in a file of their own
// beside the 13-line preferences file.

#include "app/App.h"
#include "settings/OutputPrefs.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "windows/FirstWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTranslator>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Checks the output settings the options window offers and how they move between the controls,
// app_->outputPrefs and the files. Each test gets a new temporary directory with a scripted
// desktop and a started program. A test changes controls and reads outputPrefs at once, then
// quitApp and startApp write the files and read them back. The declaration lets OutputPrefs pass
// through QTest data columns and QFETCH. cleanup quits a program still running and removes every
// translator, so a language installed by one row does not reach the next.
Q_DECLARE_METATYPE(OutputPrefs)

namespace {
// Collects each item's text in menu order, so a whole menu can be compared with one expected list.
QStringList menuItems(const QComboBox *menu)
{
    QStringList items;
    for (int i = 0; i < menu->count(); ++i)
        items.append(menu->itemText(i));
    return items;
}

// Types into `field` as a user does, after emptying it.
void typeInto(QLineEdit *field, const QString &text)
{
    // Focus and select-all first so that Backspace clears the whole field. keyClicks then sends
    // one key per character, so the field's checks see every prefix, as typedLimits relies on when
    // "0250" loses its leading 0.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
} // namespace

class OutputFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<App> app_;
    // Replaced by installScriptedDesktop in init; its paths give the folder where both files are
    // written.
    ScriptedDesktop desktop_{};

    // Both files live in the same preferences folder of the scripted desktop.
    QString prefsFile() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3.prefs"); }
    QString outputFile() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3-output.prefs"); }

    void startApp()
    {
        app_ = std::make_unique<App>();
        app_->start();
        // Lets start-up work queued as events finish before a test reads the window.
        QCoreApplication::processEvents();
    }

    void quitApp()
    {
        app_->quit();
        // Runs pending deleteLater deletions now, so objects from this run are gone before app_ is
        // reset and a later startApp builds new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

    // Quits a first run at the defaults: the 13 lines every run at the
    // defaults writes.
    QByteArray prefsAtDefaults()
    {
        // The caller must have quit the running program first, since startApp replaces app_.
        startApp();
        quitApp();
        // Read only after quitting, because quitting is what writes the file.
        return readFile(prefsFile());
    }

private slots:
    void init()
    {
        // A fresh directory per test: replacing the unique_ptr destroys the previous
        // QTemporaryDir, which removes its folder, so no file from an earlier test is read.
        root_ = std::make_unique<QTemporaryDir>();
        // Each install replaces desktop_, so prefsFile() and outputFile() point into this test's
        // directory.
        desktop_ = installScriptedDesktop(root_->path());
        startApp();
    }

    void cleanup()
    {
        // Some tests quit the program themselves before they end.
        if (app_)
            quitApp();
        // Each translator parented to the application is uninstalled and deleted, so the next test
        // starts in English.
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void theControlsAtTheDefaults()
    {
        OptionsWin *options = optionsWin();
        QCOMPARE(options->StaticText12->text(), QStringLiteral("• Format:"));
        QCOMPARE(menuItems(options->formatMenu), (QStringList{"JPEG", "PNG", "WebP", "AVIF"}));
        QCOMPARE(options->formatMenu->currentText(), QStringLiteral("JPEG"));
        QCOMPARE(options->keepCheck->text(), QStringLiteral("Keep photo information"));
        QVERIFY(!options->keepCheck->isChecked());
        QCOMPARE(options->locationCheck->text(), QStringLiteral("including the location"));
        QVERIFY(!options->locationCheck->isChecked());
        QVERIFY(!options->locationCheck->isEnabled());
        QCOMPARE(options->limitCheck->text(), QStringLiteral("At most"));
        QVERIFY(!options->limitCheck->isChecked());
        QCOMPARE(options->limitFld->text(), QString());
        QVERIFY(!options->limitFld->isEnabled());
        QCOMPARE(options->StaticText13->text(), QStringLiteral("KB"));
        QVERIFY(options->Quality->isEnabled() && options->value->isEnabled());
        // With nothing touched, outputPrefs equals a default-constructed OutputPrefs.
        QCOMPARE(app_->outputPrefs, OutputPrefs());
        // The new controls sit below the naming controls, inside the window.
        QVERIFY(options->Rectangle5->geometry().top() > options->extraFld->geometry().bottom());
        for (QWidget *control : std::initializer_list<QWidget *>{options->formatMenu, options->keepCheck,
                                                                 options->locationCheck, options->limitFld,
                                                                 options->StaticText13})
            QVERIFY(options->rect().contains(control->geometry()));
        // The location's box stands under the text of the box it belongs to.
        const QRect keep = options->keepCheck->geometry();
        const QRect location = options->locationCheck->geometry();
        // The location box must be lower than the keep box and indented from its left edge.
        QVERIFY(location.top() > keep.bottom() && location.left() > keep.left());
        QVERIFY(options->limitCheck->geometry().top() > location.bottom());
    }

    // In the second column, under the size method's controls: no control of the first column moves.
    void thePlaceAndDatesAtTheDefaults()
    {
        OptionsWin *options = optionsWin();
        QCOMPARE(options->StaticText14->text(), QStringLiteral("• Write the files:"));
        QCOMPARE(menuItems(options->placeMenu),
                 (QStringList{"into the chosen folder", "keeping the subfolders", "beside each picture"}));
        QCOMPARE(options->placeMenu->currentIndex(), 0);
        QCOMPARE(options->StaticText15->text(), QStringLiteral("in the folder"));
        QCOMPARE(options->besideFld->text(), QStringLiteral("resized"));
        QVERIFY(!options->besideFld->isEnabled() && !options->StaticText15->isEnabled());
        QCOMPARE(options->datesCheck->text(), QStringLiteral("Keep the file dates"));
        QVERIFY(!options->datesCheck->isChecked());
        QCOMPARE(app_->outputPrefs, OutputPrefs());
        // Exact rectangles for two first-column controls pin that column's layout.
        QCOMPARE(options->Rectangle5->geometry(), QRect(15, 564, 224, 3));
        QCOMPARE(options->limitFld->geometry().top(), 646);
        // In the second column, under the size method's controls.
        QVERIFY(options->Rectangle6->geometry().left() > options->limitFld->geometry().right());
        QVERIFY(options->Rectangle6->geometry().top() > options->sharpenCheck->geometry().bottom());
        QVERIFY(options->besideFld->geometry().top() > options->placeMenu->geometry().bottom());
        QVERIFY(options->datesCheck->geometry().top() > options->besideFld->geometry().bottom());
        for (QWidget *control : std::initializer_list<QWidget *>{options->placeMenu, options->StaticText15,
                                                                 options->besideFld, options->datesCheck})
            QVERIFY(options->rect().contains(control->geometry()));
    }

    // Each row: the place chosen, the folder name typed, the dates' box,
    // and the lines the second file ends with.
    void placeAndDatesAreInForceAtOnceAndStored_data()
    {
        QTest::addColumn<int>("placeIndex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QByteArray>("lines");
        // Only settings that differ from their defaults get a line. Index 0 writes no placement
        // line, the name "resized" writes no besideName line, and unchecked dates write no
        // keepDates line. A space and non-ASCII letters in the name are written percent-encoded.
        QTest::newRow("the subfolders kept") << 1 << QString() << false << QByteArray("placement=keepTree\n");
        QTest::newRow("beside, another name, dates")
            << 2 << QStringLiteral("petit café") << true
            << QByteArray("placement=beside\nbesideName=petit%20caf%C3%A9\nkeepDates=1\n");
        QTest::newRow("beside, the default name") << 2 << QString() << false << QByteArray("placement=beside\n");
        QTest::newRow("dates alone") << 0 << QString() << true << QByteArray("keepDates=1\n");
    }

    void placeAndDatesAreInForceAtOnceAndStored()
    {
        QFETCH(int, placeIndex);
        QFETCH(QString, typed);
        QFETCH(bool, dates);
        QFETCH(QByteArray, lines);
        OptionsWin *options = optionsWin();
        options->placeMenu->setCurrentIndex(placeIndex);
        // The folder name field is enabled only for index 2, beside each picture.
        QCOMPARE(options->besideFld->isEnabled(), placeIndex == 2);
        // Set, not typed: the test's keys are ASCII only.
        if (!typed.isEmpty())
            options->besideFld->setText(typed);
        options->datesCheck->setChecked(dates);
        // The placement enum's numbers follow the menu's order.
        QCOMPARE(int(app_->outputPrefs.placement.where), placeIndex);
        QCOMPARE(app_->outputPrefs.placement.keepDates, dates);
        // Quitting writes the output file because one setting differs from its default. The
        // heading and the format, information and limit lines come first even at their defaults,
        // then the row's lines.
        quitApp();
        QCOMPARE(readFile(outputFile()), "# Pictavo output settings: one \"name=value\" per line\n"
                                         "format=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n" + lines);

        // A new run reads the file back: the menu, the name ("resized" when none was set), the
        // field's enabled state and the dates box show what was stored.
        startApp();
        options = optionsWin();
        QCOMPARE(options->placeMenu->currentIndex(), placeIndex);
        QCOMPARE(options->besideFld->text(), typed.isEmpty() ? QStringLiteral("resized") : typed);
        QCOMPARE(options->besideFld->isEnabled(), placeIndex == 2);
        QCOMPARE(options->datesCheck->isChecked(), dates);
    }

    // A name that names no one folder beside the pictures gives way, once
    // typing ends, to the one in force; a "/" cannot be typed.
    void refusedFolderNamesGiveWayToTheOneInForce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // For "a/b" the "/" keystroke is dropped, leaving "ab". A lone "/" leaves the field empty,
        // and empty gives way to "web".
        QTest::newRow("empty") << QString() << "web";
        QTest::newRow("dot") << "." << "web";
        QTest::newRow("up") << ".." << "web";
        QTest::newRow("a slash") << "a/b" << "ab";
        QTest::newRow("a slash alone") << "/" << "web";
    }

    void refusedFolderNamesGiveWayToTheOneInForce()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OptionsWin *options = optionsWin();
        options->placeMenu->setCurrentIndex(2);
        // Typing "web" first makes it the name in force, the one a refused name falls back to.
        typeInto(options->besideFld, QStringLiteral("web"));
        typeInto(options->besideFld, typed);
        // Return ends the edit, and only then is a refused name replaced.
        QTest::keyClick(options->besideFld, Qt::Key_Return);
        QCOMPARE(options->besideFld->text(), shown);
        QCOMPARE(QString::fromStdString(app_->outputPrefs.placement.besideName), shown);
    }

    void theFormatIsInForceAtOnce_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("qualityInUse");
        QTest::addColumn<QString>("name");
        // The index follows the menu order JPEG, PNG, WebP, AVIF; of these, only PNG greys the
        // quality controls.
        QTest::newRow("PNG") << 1 << int(OutputFormat::Png) << false << "PNG";
        QTest::newRow("WebP") << 2 << int(OutputFormat::WebP) << true << "WebP";
        QTest::newRow("AVIF") << 3 << int(OutputFormat::Avif) << true << "AVIF";
    }

    // PNG greys the quality without changing it: the next lossy format, and
    // the preferences file, keep the quality the user set.
    void theFormatIsInForceAtOnce()
    {
        QFETCH(int, index);
        QFETCH(int, format);
        QFETCH(bool, qualityInUse);
        QFETCH(QString, name);
        OptionsWin *options = optionsWin();
        // Set before the format changes, so the test can see the value survive PNG.
        options->Quality->setValue(62);
        options->formatMenu->setCurrentIndex(index);
        QCOMPARE(app_->outputPrefs.format, OutputFormat(format));
        // The compression label and the test button both name the chosen format.
        QCOMPARE(options->StaticText5->text(), QStringLiteral("• %1 compression:").arg(name));
        QCOMPARE(options->BevelButton1->text(), QStringLiteral("%1 compression test").arg(name));
        for (QWidget *control : std::initializer_list<QWidget *>{options->Quality, options->value,
                                                                 options->StaticText1, options->qualityStatic})
            QCOMPARE(control->isEnabled(), qualityInUse);
        QCOMPARE(options->Quality->value(), 62);
        QCOMPARE(options->value->text(), QStringLiteral("62"));

        options->formatMenu->setCurrentIndex(0);
        QCOMPARE(app_->outputPrefs.format, OutputFormat::Jpeg);
        QCOMPARE(options->StaticText5->text(), QStringLiteral("• JPEG compression:"));
        QCOMPARE(options->BevelButton1->text(), QStringLiteral("JPEG compression test"));
        QVERIFY(options->Quality->isEnabled() && options->value->isEnabled());
        // Closing stores the quality as compression, still 62 after a detour through PNG.
        QVERIFY(options->close());
        QCOMPARE(app_->compression, 62);
    }

    void keepingPhotoInformationIsInForceAtOnce()
    {
        // click() rather than setChecked, to go through the same path as a user's click.
        optionsWin()->keepCheck->click();
        QVERIFY(app_->outputPrefs.keepPhotoInformation);
        optionsWin()->keepCheck->click();
        QVERIFY(!app_->outputPrefs.keepPhotoInformation);
    }

    // The location can be kept only with the information it is part of;
    // without it, its box keeps its check, greyed.
    void theLocationGoesWithThePhotoInformation()
    {
        OptionsWin *options = optionsWin();
        options->show();
        // While keepCheck is unchecked the location box is disabled, so this click changes
        // nothing.
        options->locationCheck->click();
        QVERIFY(!options->locationCheck->isChecked());
        options->keepCheck->click();
        QVERIFY(options->locationCheck->isEnabled());
        options->locationCheck->click();
        QVERIFY(app_->outputPrefs.keepLocation);
        // Unchecking keep greys the location box but leaves its check.
        options->keepCheck->click();
        QVERIFY(!options->locationCheck->isEnabled());
        QVERIFY(options->locationCheck->isChecked());
        // The fields run format, keepPhotoInformation, maxKilobytes, keepLocation, so keepLocation
        // stays true while the information is not kept.
        QCOMPARE(app_->outputPrefs, (OutputPrefs{OutputFormat::Jpeg, false, 0, true}));
        options->keepCheck->click();
        // Checking keep again enables the box, and the click clears the location.
        options->locationCheck->click();
        QCOMPARE(app_->outputPrefs, (OutputPrefs{OutputFormat::Jpeg, true, 0, false}));
    }

    void typedLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kilobytes");
        // Each keystroke is checked: at most five digits, no leading 0 and no letters. The limit
        // is the number shown, or 0 when the field is empty; "123456" keeps "12345" and "5k0"
        // keeps "50".
        QTest::newRow("500") << "500" << "500" << 500;
        QTest::newRow("1, the smallest") << "1" << "1" << 1;
        QTest::newRow("99999, the largest") << "99999" << "99999" << 99999;
        QTest::newRow("a sixth digit is refused") << "123456" << "12345" << 12345;
        QTest::newRow("0 is refused") << "0" << "" << 0;
        QTest::newRow("a leading 0 is refused") << "0250" << "250" << 250;
        QTest::newRow("letters are refused") << "5k0" << "50" << 50;
        QTest::newRow("nothing is no limit") << "" << "" << 0;
    }

    void typedLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, kilobytes);
        OptionsWin *options = optionsWin();
        options->show();
        // The field and its unit label stay disabled until the box is checked.
        options->limitCheck->click();
        QVERIFY(options->limitFld->isEnabled() && options->StaticText13->isEnabled());
        typeInto(options->limitFld, typed);
        QCOMPARE(options->limitFld->text(), shown);
        QCOMPARE(app_->outputPrefs.maxKilobytes, kilobytes);
    }

    // Unchecked, the number stays in the field, greyed, and is no limit.
    void theCheckBoxTurnsTheLimitOnAndOff()
    {
        // The welcome sheet of a first run would keep the focus.
        firstWin()->close();
        OptionsWin *options = optionsWin();
        options->show();
        options->activateWindow();
        // The window must be active, or focusWidget() below would not report the field.
        QVERIFY(QTest::qWaitForWindowActive(options));
        options->limitCheck->click();
        // Checking the box moves the focus into the field, so the number can be typed straight
        // away.
        QCOMPARE(QApplication::focusWidget(), options->limitFld);
        QTest::keyClicks(options->limitFld, QStringLiteral("750"));
        // Each keystroke is in force at once: 750 is the limit without any Return.
        QCOMPARE(app_->outputPrefs.maxKilobytes, 750);
        options->limitCheck->click();
        // Unchecking gives no limit while 750 stays in the greyed field; checking again puts it
        // back in force.
        QCOMPARE(app_->outputPrefs.maxKilobytes, 0);
        QCOMPARE(options->limitFld->text(), QStringLiteral("750"));
        QVERIFY(!options->limitFld->isEnabled() && !options->StaticText13->isEnabled());
        options->limitCheck->click();
        QCOMPARE(app_->outputPrefs.maxKilobytes, 750);
    }

    void openingShowsTheOutputSettings_data()
    {
        QTest::addColumn<OutputPrefs>("prefs");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("limit");
        QTest::newRow("WebP, kept, 750 KB") << OutputPrefs{OutputFormat::WebP, true, 750} << "WebP" << "750";
        QTest::newRow("PNG") << OutputPrefs{OutputFormat::Png, false, 0} << "PNG" << "";
        QTest::newRow("AVIF, 20 KB") << OutputPrefs{OutputFormat::Avif, false, 20} << "AVIF" << "20";
        // The fourth value is keepLocation. The last row keeps the location but not the
        // information, so its box opens checked yet disabled.
        QTest::newRow("JPEG, kept with the location") << OutputPrefs{OutputFormat::Jpeg, true, 0, true} << "JPEG" << "";
        QTest::newRow("the location, not kept") << OutputPrefs{OutputFormat::Jpeg, false, 0, true} << "JPEG" << "";
    }

    void openingShowsTheOutputSettings()
    {
        QFETCH(OutputPrefs, prefs);
        QFETCH(QString, format);
        QFETCH(QString, limit);
        QVERIFY(optionsWin()->close());
        // Set while the window is closed, because the window shows outputPrefs as it opens.
        app_->outputPrefs = prefs;
        OptionsWin *options = optionsWin();
        QCOMPARE(options->formatMenu->currentText(), format);
        QCOMPARE(options->keepCheck->isChecked(), prefs.keepPhotoInformation);
        QCOMPARE(options->locationCheck->isChecked(), prefs.keepLocation);
        QCOMPARE(options->locationCheck->isEnabled(), prefs.keepPhotoInformation);
        QCOMPARE(options->limitCheck->isChecked(), prefs.maxKilobytes > 0);
        QCOMPARE(options->limitFld->isEnabled(), prefs.maxKilobytes > 0);
        QCOMPARE(options->limitFld->text(), limit);
        QCOMPARE(options->Quality->isEnabled(), prefs.format != OutputFormat::Png);
        // Opening only shows the settings; it leaves outputPrefs as it was.
        QCOMPARE(app_->outputPrefs, prefs);
    }

    void eachChoiceIsStoredInTheSecondFile_data()
    {
        QTest::addColumn<int>("formatIndex");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("location");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QByteArray>("file");
        // The heading and the format, information and limit lines are written every time;
        // keepLocation gets a line only when it is set.
        const QByteArray heading = "# Pictavo output settings: one \"name=value\" per line\n";
        QTest::newRow("PNG") << 1 << false << false << ""
                             << heading + "format=png\nkeepPhotoInformation=0\nmaxKilobytes=0\n";
        QTest::newRow("WebP, kept, 500 KB") << 2 << true << false << "500"
                                            << heading + "format=webp\nkeepPhotoInformation=1\nmaxKilobytes=500\n";
        QTest::newRow("AVIF") << 3 << false << false << ""
                              << heading + "format=avif\nkeepPhotoInformation=0\nmaxKilobytes=0\n";
        QTest::newRow("JPEG, kept") << 0 << true << false << ""
                                    << heading + "format=jpeg\nkeepPhotoInformation=1\nmaxKilobytes=0\n";
        QTest::newRow("JPEG, kept with the location")
            << 0 << true << true << "" << heading + "format=jpeg\nkeepPhotoInformation=1\nmaxKilobytes=0\nkeepLocation=1\n";
        QTest::newRow("JPEG, 99999 KB") << 0 << false << false << "99999"
                                        << heading + "format=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=99999\n";
    }

    // Quitting writes the choices to Pictavo3-output.prefs and leaves
    // Pictavo3.prefs as a run at the defaults writes it; a restart shows them.
    void eachChoiceIsStoredInTheSecondFile()
    {
        QFETCH(int, formatIndex);
        QFETCH(bool, keep);
        QFETCH(bool, location);
        QFETCH(QString, limit);
        QFETCH(QByteArray, file);
        // Quits the run init started, then runs once more with nothing changed to record the file
        // a run at the defaults writes.
        quitApp();
        const QByteArray defaults = prefsAtDefaults();
        // A run at the defaults writes exactly 13 lines and no output file.
        QCOMPARE(defaults.count('\n'), 13);
        QVERIFY(!QFile::exists(outputFile()));

        startApp();
        OptionsWin *options = optionsWin();
        options->formatMenu->setCurrentIndex(formatIndex);
        options->keepCheck->setChecked(keep);
        options->locationCheck->setChecked(location);
        if (!limit.isEmpty()) {
            // The limit is typed only after its box is checked; an empty limit leaves the box
            // unchecked and stores 0.
            options->limitCheck->click();
            typeInto(options->limitFld, limit);
        }
        quitApp();
        // The output settings stay out of the 13-line file, which is byte for byte what the run at
        // the defaults wrote.
        QCOMPARE(readFile(prefsFile()), defaults);
        QCOMPARE(readFile(outputFile()), file);

        startApp();
        options = optionsWin();
        QCOMPARE(options->formatMenu->currentIndex(), formatIndex);
        QCOMPARE(options->keepCheck->isChecked(), keep);
        QCOMPARE(options->locationCheck->isChecked(), location);
        QCOMPARE(options->limitCheck->isChecked(), !limit.isEmpty());
        QCOMPARE(options->limitFld->text(), limit);
        // Index 1 is PNG, the one format that greys the quality.
        QCOMPARE(options->Quality->isEnabled(), formatIndex != 1);
    }

    // A run at the defaults writes no second file; one that finds the file
    // rewrites it, so that settings put back to the defaults stay so.
    void settingsPutBackToTheDefaultsAreStored()
    {
        // WebP differs from the default, so quitting writes the output file.
        optionsWin()->formatMenu->setCurrentIndex(2);
        quitApp();
        QVERIFY(readFile(outputFile()).contains("format=webp\n"));

        startApp();
        QCOMPARE(app_->outputPrefs.format, OutputFormat::WebP);
        optionsWin()->formatMenu->setCurrentIndex(0);
        quitApp();
        // Putting JPEG back and quitting rewrites the file that now exists; parsed, it gives the
        // defaults rather than the earlier WebP.
        QCOMPARE(parseOutputPrefs(readFile(outputFile())), OutputPrefs());

        startApp();
        QCOMPARE(optionsWin()->formatMenu->currentText(), QStringLiteral("JPEG"));
        QCOMPARE(app_->outputPrefs, OutputPrefs());
    }

    void textsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("window");    // format, keep, location, at most, KB
        QTest::addColumn<QStringList>("jpegTest");  // file size, quality, unreachable, fits, does not fit
        QTest::newRow("en") << "en"
                            << QStringList{"• Format:", "Keep photo information", "including the location", "At most", "KB"}
                            << QStringList{"WebP file: 42 KB", "The limit of 500 KB chooses quality 62",
                                           "Even at quality 1 the file does not fit within 500 KB",
                                           "The file fits within 500 KB", "The file does not fit within 500 KB"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"• Format\u00A0:", "Conserver les infos de la photo",
                                           "y compris la localisation", "Pas plus de", "Ko"}
                            << QStringList{"Fichier WebP\u00A0: 42 Ko", "Avec la limite de 500 Ko, la qualité sera 62",
                                           "Même à la qualité 1, le fichier dépasse 500 Ko",
                                           "Le fichier tient dans 500 Ko", "Le fichier dépasse 500 Ko"};
        QTest::newRow("es") << "es"
                            << QStringList{"• Formato:", "Conservar los datos de la foto", "incluida la ubicación",
                                           "Como máximo", "KB"}
                            << QStringList{"Archivo WebP: 42 KB", "Con el límite de 500 KB, la calidad será 62",
                                           "Incluso con calidad 1, el archivo supera los 500 KB",
                                           "El archivo cabe en 500 KB", "El archivo supera los 500 KB"};
    }

    void textsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, window);
        QFETCH(QStringList, jpegTest);
        quitApp();
        // English needs no translation. Other languages are installed from the scripted desktop's
        // translation folder before the program starts, so its windows are built in them.
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        startApp();
        OptionsWin *options = optionsWin();
        QCOMPARE((QStringList{options->StaticText12->text(), options->keepCheck->text(), options->locationCheck->text(),
                              options->limitCheck->text(), options->StaticText13->text()}),
                 window);
        // Both boxes show their whole text.
        for (const QCheckBox *box : {options->keepCheck, options->locationCheck})
            QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
        // The same sample numbers serve every language: a 42 KB WebP file and a 500 KB limit that
        // picks quality 62.
        const QString most = QStringLiteral("500");
        QCOMPARE((QStringList{Localization::JPEGfile_size().arg(QStringLiteral("WebP"), QStringLiteral("42")),
                              Localization::JPEGlimit_quality().arg(most, QStringLiteral("62")),
                              Localization::JPEGlimit_unreachable().arg(most), Localization::JPEGlimit_met().arg(most),
                              Localization::JPEGlimit_exceeded().arg(most)}),
                 jpegTest);

        // The longest of them fit the JPEG test window at its narrowest
        // (380 pixels, for a small picture), where the line is 340 wide.
        const QString largest = QStringLiteral("99999");
        // The "::" reaches the free function jpegTest(), which the QStringList jpegTest fetched
        // above hides; the font of its limit label measures the texts.
        const QFontMetrics metrics(::jpegTest()->limit->font());
        // 99999 KB and quality 100 are the widest numbers these texts can carry, so these are
        // their longest forms.
        for (const QString &text : {Localization::JPEGlimit_quality().arg(largest, QStringLiteral("100")),
                                    Localization::JPEGlimit_unreachable().arg(largest),
                                    Localization::JPEGlimit_exceeded().arg(largest)})
            QVERIFY2(metrics.horizontalAdvance(text) <= 340, qPrintable(text));
    }

    void placeTextsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // title, the three places, the folder, the dates
        QTest::newRow("en") << "en"
                            << QStringList{"• Write the files:", "into the chosen folder", "keeping the subfolders",
                                           "beside each picture", "in the folder", "Keep the file dates"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"• Écrire les fichiers\u00A0:", "dans le dossier choisi",
                                           "en gardant les sous-dossiers", "à côté de chaque image", "dans le dossier",
                                           "Conserver les dates des fichiers"};
        QTest::newRow("es") << "es"
                            << QStringList{"• Escribir los archivos:", "en la carpeta elegida",
                                           "conservando las subcarpetas", "junto a cada imagen", "en la carpeta",
                                           "Conservar las fechas originales"};
    }

    // Each text shows whole, and the folder's field keeps room for a name.
    void placeTextsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        quitApp();
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        startApp();
        OptionsWin *options = optionsWin();
        // The texts in column order: the title, the menu's three items, the folder label, then the
        // dates box.
        const QStringList shown = QStringList{options->StaticText14->text()} + menuItems(options->placeMenu)
                                  + QStringList{options->StaticText15->text(), options->datesCheck->text()};
        QCOMPARE(shown, texts);
        QVERIFY(options->datesCheck->sizeHint().width() <= options->datesCheck->width());
        QVERIFY(options->StaticText14->sizeHint().width() <= options->StaticText14->width());
        QVERIFY(options->StaticText15->sizeHint().width() <= options->StaticText15->width());
        QVERIFY(options->placeMenu->sizeHint().width() <= options->placeMenu->width());
        // The folder name field keeps at least 80 pixels however wide the translated label is.
        QVERIFY(options->besideFld->width() >= 80);
    }

    // The 13 lines hold what they held before these settings existed, and
    // a damaged second file gives the defaults.
    void theStoredPreferencesFileIsReadAsBefore()
    {
        // Quit first, so both files are in place before the next start reads them.
        quitApp();
        QVERIFY(QDir().mkpath(desktop_.paths->preferences));
        QFile stored(prefsFile());
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(kStoredFile);
        stored.close();
        QFile damaged(outputFile());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Every value is invalid: an unknown format, a flag that is not a number and a negative
        // limit.
        damaged.write("format=gif\nkeepPhotoInformation=yes\nmaxKilobytes=-5\n");
        damaged.close();

        startApp();
        // A damaged file gives the default output settings, taking none of its values.
        QCOMPARE(app_->outputPrefs, OutputPrefs());
        QCOMPARE(optionsWin()->Quality->value(), 90);
        QCOMPARE(optionsWin()->formatMenu->currentText(), QStringLiteral("JPEG"));
        quitApp();
        // Quitting writes the preferences file back unchanged, so the added settings leave its 13
        // lines as they were.
        QCOMPARE(readFile(prefsFile()), kStoredFile);
    }
};

QTEST_MAIN(OutputFileTest)
#include "tst_outputfile.moc"
