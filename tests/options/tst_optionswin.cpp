// The options window's paired controls, its corrections, and how it loads and
// stores the settings.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "support/ScriptedDesktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <memory>

// Drives the options window through a started App on a scripted desktop. It checks that each pair
// of controls stays in step with the matching App setting: the quality slider and field, the size
// slider and field, and the brightness menu. It also checks that bad input is corrected or
// ignored, and that opening and closing the window load and store the settings. init starts the
// program and closes the options window, so every test opens its own through openWith. openWith
// resets the settings to first-run values, applies the test's changes and only then calls
// optionsWin(). Results are read straight from app_ after each control change or close, and
// cleanup quits and destroys the App before the next test starts another.
class OptionsWinTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Built in init and released in cleanup, so each test runs against a separate program.
    std::unique_ptr<App> app_;

    // Order matters: the window reads the settings when it opens, so the first-run values and the
    // test's changes must be in app_ before optionsWin() is called. After init's close, that call
    // returns a new window built from them.
    OptionsWin *openWith(void (*configure)(Settings &))
    {
        setFirstRunValues(*app_, QStringLiteral("Resized"));
        // Index 25 is the middle of the 51-item brightness menu, whose item i reads i - 25, so the
        // window opens showing "0". A test that needs another brightness sets it in configure,
        // which runs afterwards and wins.
        app_->brightnessMenu = 25;
        configure(*app_);
        return optionsWin();
    }

    // Leaves the first-run values untouched, for tests that only need a window at the defaults.
    static void firstRun(Settings &) {}

private slots:
    // A started program whose options window is closed, so that each test
    // opens it on the settings it wants.
    void init()
    {
        installScriptedDesktop(root_.path());
        app_ = std::make_unique<App>();
        app_->start();
        // Lets the start-up work that is queued as events run before the window is closed.
        QCoreApplication::processEvents();
        // The close must be accepted; afterwards each test's openWith gets a window built from its
        // own settings.
        QVERIFY(optionsWin()->close());
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
    }

    void qualityDescriptions_data()
    {
        // Rows sit on both sides of every boundary: 0–24, 25–49, 50–74, 75–90 and 91–100 each map
        // to one description.
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("description");
        QTest::newRow("0") << 0 << "Bad quality, smaller file size";
        QTest::newRow("24") << 24 << "Bad quality, smaller file size";
        QTest::newRow("25") << 25 << "Low quality, small file";
        QTest::newRow("49") << 49 << "Low quality, small file";
        QTest::newRow("50") << 50 << "Medium quality, medium file size";
        QTest::newRow("74") << 74 << "Medium quality, medium file size";
        QTest::newRow("75") << 75 << "Good quality, large file size";
        QTest::newRow("90") << 90 << "Good quality, large file size";
        QTest::newRow("91") << 91 << "Best quality, larger file size";
        QTest::newRow("100") << 100 << "Best quality, larger file size";
    }

    void qualityDescriptions()
    {
        QFETCH(int, quality);
        QFETCH(QString, description);
        OptionsWin *options = openWith(firstRun);
        options->Quality->setValue(quality);
        QCOMPARE(options->qualityStatic->text(), description);
    }

    void typedQualityIsCorrected_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("quality");
        // The expected text is what Return leaves in the field, and the quality is what the slider
        // then holds. Anything below 1 or not a number becomes 1, above 100 becomes 100, and a
        // fraction keeps its whole part, so "42.7" gives 42 and "0.5" gives 1.
        QTest::newRow("in range") << "42" << "42" << 42;
        QTest::newRow("zero") << "0" << "1" << 1;
        QTest::newRow("empty") << "" << "1" << 1;
        QTest::newRow("not a number") << "abc" << "1" << 1;
        QTest::newRow("negative") << "-5" << "1" << 1;
        QTest::newRow("too large") << "250" << "100" << 100;
        QTest::newRow("fraction below one") << "0.5" << "1" << 1;
        QTest::newRow("fraction") << "42.7" << "42" << 42;
    }

    // Typed as a user types: the field is emptied, the text typed, and the
    // correction comes with Return, not while typing.
    void typedQualityIsCorrected()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, quality);
        OptionsWin *options = openWith(firstRun);
        options->show();
        options->value->setFocus();
        options->value->selectAll();
        QTest::keyClick(options->value, Qt::Key_Backspace);
        QTest::keyClicks(options->value, typed);
        // Before Return the field holds exactly the keys typed, even empty or "abc", so nothing is
        // corrected keystroke by keystroke.
        QCOMPARE(options->value->text(), typed);
        QTest::keyClick(options->value, Qt::Key_Return);
        QCOMPARE(options->value->text(), shown);
        QCOMPARE(options->Quality->value(), quality);
    }

    void typingEightyIntoTheEmptiedQualityFieldGivesEighty()
    {
        OptionsWin *options = openWith(firstRun);
        options->show();
        options->value->setFocus();
        options->value->selectAll();
        QTest::keyClick(options->value, Qt::Key_Backspace);
        QTest::keyClicks(options->value, QStringLiteral("80"));
        // Tab moves the focus away and ends the edit as Return does; 80 must reach both the field
        // and the slider unchanged.
        QTest::keyClick(options->value, Qt::Key_Tab);
        QCOMPARE(options->value->text(), QStringLiteral("80"));
        QCOMPARE(options->Quality->value(), 80);
    }

    // Keystroke by keystroke, 3000 passes through 300, which is in range:
    // once typing ends the field must show the size in force.
    void sizeFieldShowsTheSizeInForceOnceTypingEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3000") << "3000" << "300";
        // Neither "1" nor "12" reaches 16, the slider's smallest value, so the first-run 640 stays
        // in force and the field shows it again after Return.
        QTest::newRow("12") << "12" << "640";
        QTest::newRow("emptied") << "" << "640";
        QTest::newRow("800") << "800" << "800";
    }

    void sizeFieldShowsTheSizeInForceOnceTypingEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OptionsWin *options = openWith(firstRun);
        options->show();
        options->sizeFld->setFocus();
        options->sizeFld->selectAll();
        QTest::keyClick(options->sizeFld, Qt::Key_Backspace);
        QTest::keyClicks(options->sizeFld, typed);
        QTest::keyClick(options->sizeFld, Qt::Key_Return);
        QCOMPARE(options->sizeFld->text(), shown);
        // Field, slider and the App's resize setting must all end on the same number.
        QCOMPARE(QString::number(options->Slider1->value()), shown);
        QCOMPARE(QString::number(app_->resize), shown);
    }

    void aQualityOfZeroDoesNotStay()
    {
        OptionsWin *options = openWith(firstRun);
        // Set on the slider rather than typed: the slider does not keep 0, and the field and the
        // description follow the 1 it settles on.
        options->Quality->setValue(0);
        QCOMPARE(options->Quality->value(), 1);
        QCOMPARE(options->value->text(), QStringLiteral("1"));
        QCOMPARE(options->qualityStatic->text(), QStringLiteral("Bad quality, smaller file size"));
    }

    void typedSizeMovesTheSliderOnlyInRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("slider");
        // The slider runs from 16 to 2560 and the first-run size is 640. Text in that range moves
        // both slider and setting; anything else leaves both at 640.
        QTest::newRow("800") << "800" << 800;
        QTest::newRow("16, the smallest") << "16" << 16;
        QTest::newRow("2560, the largest") << "2560" << 2560;
        QTest::newRow("15 is too small") << "15" << 640;
        QTest::newRow("12") << "12" << 640;
        QTest::newRow("3000") << "3000" << 640;
        QTest::newRow("empty") << "" << 640;
        QTest::newRow("not a number") << "big" << 640;
    }

    void typedSizeMovesTheSliderOnlyInRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, slider);
        OptionsWin *options = openWith(firstRun);
        // setText ends no edit, so no correction runs and the field can be compared with the text
        // as typed.
        options->sizeFld->setText(typed);
        QCOMPARE(options->Slider1->value(), slider);
        QCOMPARE(app_->resize, slider);
        // Out-of-range text stays as typed.
        QCOMPARE(options->sizeFld->text(), typed);
    }

    void draggingTheSliderUpdatesFieldAndSetting()
    {
        OptionsWin *options = openWith(firstRun);
        options->Slider1->setValue(1024);
        QCOMPARE(options->sizeFld->text(), QStringLiteral("1024"));
        QCOMPARE(app_->resize, 1024);
    }

    void brightnessChoiceSetsBothSettings()
    {
        OptionsWin *options = openWith(firstRun);
        // 51 items run from -25 to 25, so index 15 means 15 - 25 = -10.
        QCOMPARE(options->brightnessMenu->count(), 51);
        QCOMPARE(options->brightnessMenu->itemText(0), QStringLiteral("-25"));
        QCOMPARE(options->brightnessMenu->itemText(50), QStringLiteral("25"));
        options->brightnessMenu->setCurrentIndex(15);
        QCOMPARE(app_->brightnessMenu, 15);
        QCOMPARE(app_->brightness, -10);
    }

    void openingLoadsTheSettings()
    {
        OptionsWin *options = openWith([](Settings &s) {
            s.optionsWinLeft = 900;
            s.optionsWinTop = 120;
            s.resize = 1280;
            s.compression = 40;
            s.enlarge = 1;
            s.resizeDirection = QStringLiteral("Width");  // only exactly "width" means width
            s.brightnessMenu = 30;
            s.extraCheck = 1;
            s.extraText = QStringLiteral("-web");
            s.renameText = QStringLiteral("Holiday");
            s.digits = 2;
            s.separator = 0;
        });
        QCOMPARE(options->windowTitle(), QStringLiteral("Pictavo - Options"));
        // The position comes from optionsWinLeft and optionsWinTop; the size 504 by 673 is the
        // window's own.
        QCOMPARE(options->geometry(), QRect(900, 120, 504, 673));
        QCOMPARE(options->Slider1->value(), 1280);
        QCOMPARE(options->sizeFld->text(), QStringLiteral("1280"));
        QCOMPARE(options->Quality->value(), 40);
        QCOMPARE(options->value->text(), QStringLiteral("40"));
        QCOMPARE(options->qualityStatic->text(), QStringLiteral("Low quality, small file"));
        QVERIFY(options->CheckBoxEnlarge->isChecked());
        QVERIFY(options->RadioButtonV->isChecked());
        // Index 30 shows 30 - 25 = 5, and loading sets the App's brightness from it straight away.
        QCOMPARE(options->brightnessMenu->currentText(), QStringLiteral("5"));
        QCOMPARE(app_->brightness, 5);
        QVERIFY(options->extraCheck->isChecked());
        QCOMPARE(options->extraFld->text(), QStringLiteral("-web"));
        QCOMPARE(options->renameFld->text(), QStringLiteral("Holiday"));
        // The digits menu at index 2 shows "4"; the separator menu at index 0 shows "No
        // separator".
        QCOMPARE(options->digitsMenu->currentText(), QStringLiteral("4"));
        QCOMPARE(options->sepMenu->currentText(), QStringLiteral("No separator"));
        // startUp is false once the window has finished loading, the same flag the test below sets
        // by hand to check a box as loading does.
        QVERIFY(!app_->startUp);
    }

    void indexesOutsideTheMenusKeepTheDesignSelection()
    {
        // The first-run digit count is 3, one past the menu's last index.
        OptionsWin *options = openWith([](Settings &s) {
            // Separator 9 and brightness -1 name no item, so each menu keeps the item it was
            // designed with, like the digit count.
            s.separator = 9;
            s.brightnessMenu = -1;
        });
        QCOMPARE(options->digitsMenu->currentText(), QStringLiteral("2"));
        QCOMPARE(options->sepMenu->currentText(), QStringLiteral("- Dash"));
        QCOMPARE(options->brightnessMenu->currentText(), QStringLiteral("0"));
        // The brightness settings follow the menu at once; the others when the window stores them.
        QCOMPARE(app_->brightnessMenu, 25);
        QCOMPARE(app_->brightness, 0);
        QVERIFY(options->close());
        // Closing stores the index each menu shows: digits 0 for "2" and separator 2 for "- Dash".
        QCOMPARE(app_->digits, 0);
        QCOMPARE(app_->separator, 2);
    }

    void closingStoresTheValuesAndReopeningShowsThem()
    {
        OptionsWin *options = openWith(firstRun);
        options->digitsMenu->setCurrentIndex(2);
        options->sepMenu->setCurrentIndex(1);
        options->RadioButtonV->setChecked(true);
        options->CheckBoxEnlarge->setChecked(true);
        // Checked as loading checks it, since on an empty list a click clears it.
        app_->startUp = true;
        options->extraCheck->setChecked(true);
        app_->startUp = false;
        // 88 falls in the 75–90 band; it is set on the slider, and closing stores it as
        // compression.
        options->Quality->setValue(88);
        options->renameFld->setText(QStringLiteral("Beach"));
        options->extraFld->setText(QStringLiteral("-a-very-long-suffix-text"));
        options->move(700, 300);
        QVERIFY(options->close());
        // Closing destroys the window, so the next optionsWin() builds a new one from the stored
        // settings.
        QVERIFY(!OptionsWin::exists());

        QCOMPARE(app_->digits, 2);
        QCOMPARE(app_->separator, 1);
        QCOMPARE(app_->resizeDirection, QStringLiteral("height"));
        QCOMPARE(app_->enlarge, 1);
        QCOMPARE(app_->extraCheck, 1);
        QCOMPARE(app_->compression, 88);
        QCOMPARE(app_->renameText, QStringLiteral("Beach"));
        QCOMPARE(app_->extraText, QStringLiteral("-a-very-long-suf"));  // the field holds 16 characters
        QCOMPARE(QPoint(app_->optionsWinLeft, app_->optionsWinTop), QPoint(700, 300));

        OptionsWin *reopened = optionsWin();
        QVERIFY(reopened != options);
        QCOMPARE(reopened->digitsMenu->currentText(), QStringLiteral("4"));
        QCOMPARE(reopened->sepMenu->currentText(), QStringLiteral("   Empty space"));
        QVERIFY(reopened->RadioButtonV->isChecked());
        QCOMPARE(reopened->pos(), QPoint(700, 300));
    }

    void aWindowStoredOffTheScreensComesBackOntoOne()
    {
        OptionsWin *options = openWith([](Settings &s) {
            s.optionsWinLeft = 5000;
            s.optionsWinTop = -4000;
        });
        // The scripted desktop's screen; the window, stored at (5000, -4000), must come back
        // wholly inside it.
        const QRect screen(0, 0, 1920, 1200);
        QVERIFY(screen.contains(options->geometry()));
        // The corrected position is written back to the settings as well as to the window.
        QCOMPARE(QPoint(app_->optionsWinLeft, app_->optionsWinTop), options->pos());
    }
};

QTEST_MAIN(OptionsWinTest)
#include "tst_optionswin.moc"
