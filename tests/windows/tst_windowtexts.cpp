// Every text of every window fits the room drawn for it, in English, French and
// Spanish. The windows are placed by pixel, so a longer translation is cut off
// or runs into its neighbour rather than being laid out anew.

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "strings/Localization.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "windows/AboutWin.h"
#include "windows/ExifWin.h"
#include "windows/FirstWin.h"
#include "windows/ProgressWin.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// Builds a failure message. It names the control by its object name, falling back to its class
// name when that is empty. For example, a label given 100x16 whose text needs 120x16 reads: QLabel
// "Largeur" needs 120x16, has 100x16.
QString describe(const QWidget *control, const QString &text, QSize needed, QSize given)
{
    const QString name = control->objectName().isEmpty() ? QLatin1String(control->metaObject()->className())
                                                          : control->objectName();
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(name, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(given.width())
        .arg(given.height());
}

// A label's text within its frame: one that wraps within its height, any other
// within its width and height.
QString labelClipping(const QLabel *label)
{
    // A label with no text yields no finding, whatever its frame.
    if (label->text().isEmpty())
        return {};
    const QSize given = label->size();
    // A wrapping label keeps its given width, so only the height it asks for at that width can
    // fail. Any other label is measured by its size hint, which covers both directions.
    const QSize needed = label->wordWrap() ? QSize(given.width(), label->heightForWidth(given.width()))
                                           : label->sizeHint();
    // A text exactly as large as its frame counts as fitting; one pixel more in either direction
    // is reported.
    if (needed.width() <= given.width() && needed.height() <= given.height())
        return {};
    return describe(label, label->text(), needed, given);
}

// A button's caption within the part of the button the style draws text in.
// Buttons are drawn lower than the style would make them, so only widths count.
QString buttonClipping(const QAbstractButton *button)
{
    if (button->text().isEmpty())
        return {};
    // The option is filled from the button's own state and text so the style computes the same
    // contents rectangle it would paint into.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // Push-button contents is the default. Check boxes and radio buttons have their own
    // sub-element, which leaves out the indicator they draw beside the text.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (button->inherits("QCheckBox"))
        contents = QStyle::SE_CheckBoxContents;
    else if (button->inherits("QRadioButton"))
        contents = QStyle::SE_RadioButtonContents;
    int room = button->style()->subElementRect(contents, &option, button).width();
    const auto *push = qobject_cast<const QPushButton *>(button);
    // A push button with a menu draws an arrow inside its contents. With contents 100 wide and an
    // arrow metric of 12, the text gets 88.
    if (push && push->menu())
        room -= button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (needed <= room)
        return {};
    // Heights are passed as zero because only widths are compared here.
    return describe(button, button->text(), {needed, 0}, {room, 0});
}

// Each item of a popup menu within the field that shows the chosen one.
QStringList menuClippings(const QComboBox *menu)
{
    QStyleOptionComboBox option;
    option.initFrom(menu);
    // The edit field is where the chosen item is drawn. Every item is measured against this one
    // width, since any of them may be chosen.
    const int room =
        menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu).width();
    QStringList clipped;
    // An empty combo box yields an empty list.
    for (int i = 0; i < menu->count(); ++i) {
        const int needed = menu->fontMetrics().horizontalAdvance(menu->itemText(i));
        if (needed > room)
            clipped.append(describe(menu, menu->itemText(i), {needed, 0}, {room, 0}));
    }
    return clipped;
}

// Walks every descendant of the window, not only direct children. Labels are tested first, then
// buttons, then combo boxes. A combo box appends its own list, so `clipping` stays empty for it.
QStringList clippedTexts(const QWidget *window)
{
    QStringList clipped;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        QString clipping;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            clipping = labelClipping(label);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            clipping = buttonClipping(button);
        else if (const auto *menu = qobject_cast<const QComboBox *>(control))
            clipped += menuClippings(menu);
        if (!clipping.isEmpty())
            clipped.append(clipping);
    }
    return clipped;
}

// Every pair of shown controls of `window` whose rectangles meet, and every
// shown control reaching out of the window.
QStringList overlaps(const QWidget *window)
{
    QList<const QWidget *> shown;
    // Only direct children are compared, because geometry() is relative to the parent. Direct
    // children therefore share the window's coordinates, which rect() also uses.
    for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Hidden controls are left out, so a hidden counter may lie under the bar.
        if (control->isVisible())
            shown.append(control);
    }
    const auto place = [](const QWidget *control) {
        const QRect r = control->geometry();
        return QStringLiteral("%1 %2,%3 %4x%5")
            .arg(control->objectName().isEmpty() ? QLatin1String(control->metaObject()->className())
                                                 : control->objectName())
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    };
    QStringList found;
    // Each unordered pair is tested once, because j starts past i. Four shown controls give six
    // comparisons.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // rect() runs from 0,0 to the window's size. contains() is true only when the control lies
        // wholly inside it.
        if (!window->rect().contains(shown[i]->geometry()))
            found.append(place(shown[i]) + QLatin1String(" leaves the window"));
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            // Rectangles that only abut do not intersect. A bar ending at x 452 and a counter
            // starting at 470 are not reported.
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found.append(place(shown[i]) + QLatin1String(" meets ") + place(shown[j]));
        }
    }
    return found;
}

// Counts labels and buttons at any depth whose text is not empty. Combo-box items are not counted.
int textCount(const QWidget *window)
{
    int count = 0;
    for (const QLabel *label : window->findChildren<QLabel *>())
        count += label->text().isEmpty() ? 0 : 1;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        count += button->text().isEmpty() ? 0 : 1;
    return count;
}

// A window, and the states of it that show different texts: the first as it opens.
struct WindowStates {
    // Returns the window to check.
    std::function<QWidget *()> open;
    // Run in order on the same window. Each state starts from whatever the one before left behind,
    // and the window is checked after each.
    QList<std::function<void()>> states;
};

// Sets the window's title and text, and gives it the longest counter the tests here use.
void progressTexts(const QString &title, const QString &text)
{
    progressWin()->setTitle(title);
    progressWin()->setText(text);
    progressWin()->setCounter(QStringLiteral("10000 / 10000"));
}

void quality(int value)
{
    optionsWin()->Quality->setValue(value);
}

// Any name not matched below, "welcome" included, gets the welcome sheet. The `nothing` state
// checks a window exactly as it opened.
WindowStates windowStates(const QString &window)
{
    const auto nothing = [] {};
    if (window == QLatin1String("image list"))
        return {[] { return static_cast<QWidget *>(listWin()); }, {nothing}};
    if (window == QLatin1String("viewer"))
        return {[] { return static_cast<QWidget *>(mainWin()); }, {nothing}};
    if (window == QLatin1String("options")) {
        // Each quality shows its own description.
        return {[] { return static_cast<QWidget *>(optionsWin()); },
                {[] { quality(10); }, [] { quality(30); }, [] { quality(60); }, [] { quality(80); },
                 [] { quality(95); }}};
    }
    if (window == QLatin1String("JPEG test"))
        return {[] { return static_cast<QWidget *>(jpegTest()); }, {nothing}};
    if (window == QLatin1String("metadata"))
        return {[] { return static_cast<QWidget *>(exifWin()); }, {nothing}};
    if (window == QLatin1String("progress")) {
        // The texts of its three callers: a drop, a folder and the batch.
        return {[] { return static_cast<QWidget *>(progressWin()); },
                {nothing, [] { progressTexts(Localization1::progressAddSome(), Localization1::progressCheck()); },
                 [] { progressTexts(Localization1::progressAdd(), Localization1::progressCheck()); },
                 [] {
                     // The batch text is joined from two localized pieces around the digits
                     // "1000".
                     progressTexts(Localization::mainResizing(), Localization::mainResizing2()
                                       + QStringLiteral("1000") + Localization::mainResize_complete_text2());
                 }}};
    }
    if (window == QLatin1String("about"))
        return {[] { return static_cast<QWidget *>(aboutWin()); }, {nothing}};
    // The welcome sheet, shown on the first run
    return {[] { return static_cast<QWidget *>(firstWin()); }, {nothing}};
}
} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Each data row builds a fresh App after its translation is installed, and cleanup() quits and
    // destroys it.
    std::unique_ptr<App> app_;

private slots:
    // Runs before every data row. root_ is made once per test object, so all rows share its
    // folder.
    void init()
    {
        QVERIFY(root_.isValid());
        // Called with the temporary folder before any App is built in this row.
        installScriptedDesktop(root_.path());
    }

    void cleanup()
    {
        // Only rows that built an App have one to quit.
        if (app_)
            app_->quit();
        // Objects queued with deleteLater are deleted now, before the App itself is destroyed,
        // rather than during a later row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
        // Translators parented to the application instance are removed and deleted. The next row
        // then starts untranslated unless it installs its own.
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // "Largeur" does not run into the second choice; where the words leave
    // room, as in English, the choices stay where they were drawn.
    void theSizeChoicesKeepApart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("moved");
        // Only French is expected to push the radio button away from where it was drawn.
        QTest::newRow("en") << "en" << false;
        QTest::newRow("fr") << "fr" << true;
        QTest::newRow("es") << "es" << false;
    }

    void theSizeChoicesKeepApart()
    {
        QFETCH(QString, language);
        QFETCH(bool, moved);
        // English is the untranslated text, so it needs no translation installed.
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        app_ = std::make_unique<App>();
        app_->start();
        // Lets events posted while starting be handled before any geometry is read.
        QCoreApplication::processEvents();
        OptionsWin *options = optionsWin();
        const QLabel *width = options->StaticText10;
        const QLabel *height = options->StaticText11;
        // The end of the drawn text, not of the label's frame. A label at x 20 with text 100 wide
        // ends at 120, so the radio button must start at 128 or later.
        const int widthEnd = width->x() + width->fontMetrics().horizontalAdvance(width->text());
        QVERIFY2(options->RadioButtonV->x() - widthEnd >= 8, qPrintable(QString::number(widthEnd)));
        // 152 is the radio button's drawn position; it differs only when `moved` is set.
        QCOMPARE(options->RadioButtonV->x() != 152, moved);
        // The height label keeps 21 pixels to the right of the radio button, so the two move
        // together.
        QCOMPARE(height->x() - options->RadioButtonV->x(), 21);
        // right() is x + width - 1, so the text's advance may be at most the width less one.
        QVERIFY(height->x() + height->fontMetrics().horizontalAdvance(height->text()) <= height->geometry().right());
        // The height label's right edge stays at 238 in every language.
        QCOMPARE(height->geometry().right(), 238);
    }

    void textsFitTheirControls_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        // Three languages times eight windows give 24 rows, named like "fr options".
        for (const char *language : {"en", "fr", "es"}) {
            for (const char *window : {"image list", "viewer", "options", "JPEG test", "metadata", "progress",
                                       "about", "welcome"}) {
                QTest::addRow("%s %s", language, window) << QString::fromLatin1(language)
                                                         << QString::fromLatin1(window);
            }
        }
    }

    void progressCounterKeepsClearOfTheBar_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("asDrawn"); // short enough for the counter's place as drawn
        QTest::addColumn<int>("barWidth"); // as the batch run, a folder and a drop ask
        const QList<QPair<const char *, bool>> counters = {
            {"2 / 10", true}, {"1000 / 1000", true}, {"9999 / 10000", false}, {"10000 / 10000", false}};
        for (const char *language : {"en", "fr", "es"}) {
            for (const auto &[counter, asDrawn] : counters) {
                // Four counters, three bar widths and three languages give 36 rows.
                for (int barWidth : {290, 325, 400}) {
                    QTest::addRow("%s %s bar %d", language, counter, barWidth)
                        << QString::fromLatin1(language) << QString::fromLatin1(counter) << asDrawn << barWidth;
                }
            }
        }
    }

    void progressCounterKeepsClearOfTheBar()
    {
        QFETCH(QString, language);
        QFETCH(QString, counter);
        QFETCH(bool, asDrawn);
        QFETCH(int, barWidth);
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();

        ProgressWin *window = progressWin();
        // Uses the texts the folder caller shows.
        progressTexts(Localization1::progressAdd(), Localization1::progressCheck());
        // The bar width is asked for before the counter is set. Geometry is read only after both.
        window->setBarWidth(barWidth);
        window->setCounter(counter);
        // The window speaks the language asked for.
        QCOMPARE(window->StaticText2->text(), language == QLatin1String("fr")
                                                  ? QStringLiteral("Appuyez sur Ctrl + . ou Échap pour arrêter.")
                                              : language == QLatin1String("es")
                                                  ? QStringLiteral("Presione Ctrl + . o Esc para detener.")
                                                  : QStringLiteral("Press Ctrl + . or Esc to stop."));
        QCOMPARE(window->StaticCounter->text(), counter);
        QVERIFY(window->StaticCounter->isVisible());
        const QRect bar = window->ProgressBar1->geometry();
        const QRect shownCounter = window->StaticCounter->geometry();
        // On failure, prints every overlap in the window, not just this pair.
        QVERIFY2(!bar.intersects(shownCounter), qPrintable(overlaps(window).join(QLatin1String("; "))));
        QVERIFY(window->rect().contains(bar));
        QVERIFY(window->rect().contains(shownCounter));
        QCOMPARE(labelClipping(window->StaticCounter), QString());
        QCOMPARE(overlaps(window), QStringList());
        if (asDrawn) {
            QCOMPARE(shownCounter, QRect(470, 95, 77, 20));
            // As drawn, the bar is held at 290 even when 325 or 400 is asked. It ends at 163 + 290
            // - 1 = 452, leaving 17 pixels before the counter at 470.
            QCOMPARE(bar, QRect(163, 95, 290, 20));
        } else {
            // Longer counters grow to the left, and the bar keeps its distance.
            QVERIFY(shownCounter.left() < 470);
            // The counter's right edge stays at 470 + 77 - 1 = 546.
            QCOMPARE(shownCounter.right(), 546);
            // Traced for the drawn case: 452 + 1 + 17 = 470.
            QCOMPARE(bar.right() + 1 + 17, shownCounter.left());
        }
    }

    // Without a count the bar takes the counter's place too.
    void progressBarWithoutCounterStaysInTheWindow()
    {
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
        ProgressWin *window = progressWin();
        progressTexts(Localization1::progressAddSome(), Localization1::progressCheck());
        // A counter of a single space hides the counter label.
        window->setCounter(QStringLiteral(" "));
        window->setBarWidth(400);
        QVERIFY(!window->StaticCounter->isVisible());
        // The 400 asked for is held at 384, so the bar ends at 163 + 384 - 1 = 546, where the
        // counter's right edge would be.
        QCOMPARE(window->ProgressBar1->geometry(), QRect(163, 95, 384, 20));
        QCOMPARE(overlaps(window), QStringList());
    }

    void textsFitTheirControls()
    {
        QFETCH(QString, language);
        QFETCH(QString, window);
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        // The tables in use are the ones asked for.
        QCOMPARE(Localization::optWidth(), language == QLatin1String("fr")   ? QStringLiteral("Largeur")
                                           : language == QLatin1String("es") ? QStringLiteral("Ancho")
                                                                             : QStringLiteral("Width"));

        // A first run, so that the welcome sheet shows too.
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();

        const WindowStates states = windowStates(window);
        QWidget *shown = states.open();
        // Requiring at least one text keeps a window with nothing to measure from passing.
        QVERIFY(textCount(shown) >= 1);
        for (int i = 0; i < states.states.size(); ++i) {
            states.states[i]();
            const QStringList clipped = clippedTexts(shown);
            // Names the state that failed, as in "state 2: ", followed by every clipped text in
            // it.
            QVERIFY2(clipped.isEmpty(),
                     qPrintable(QStringLiteral("state %1: ").arg(i) + clipped.join(QLatin1String("; "))));
        }
    }
};

// Creates the application object and runs each slot with its data rows. The moc include is needed
// because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(WindowTextsTest)
#include "tst_windowtexts.moc"
