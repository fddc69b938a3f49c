// The progress window driven through its protocol, and the about and welcome
// windows with their pointer effects, links and buttons.

#include "platform/ImplicitWindow.h"
#include "strings/Localization.h"
#include "support/ScriptedDesktop.h"
#include "windows/AboutWin.h"
#include "windows/FirstWin.h"
#include "windows/ProgressWin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
// The donation page both windows open; its path and query are also checked apart.
const QUrl kDonation(QStringLiteral("https://pictavo.example.org/paypal.php?app=Pictavo"));

void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Builds an enter event at the widget's middle, mapped into its window and onto the screen, and
// delivers it directly, so no real pointer moves.
void sendEnter(QWidget *widget)
{
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(inside, widget->mapTo(widget->window(), inside), widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// What a window shows before any caller has set anything.
void verifyInitialProgress(ProgressWin *window)
{
    // These values hold for a window no caller has touched, fresh or recreated after a close.
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Pictavo"));
    QCOMPARE(window->size(), QSize(556, 176));
    QCOMPARE(window->StaticTitle->text(), QStringLiteral("Progress title"));
    QCOMPARE(window->StaticText1->text(), QStringLiteral("Progress text 1"));
    QCOMPARE(window->StaticCounter->text(), QStringLiteral("0 / 0"));
    QCOMPARE(window->StaticText2->text(), QStringLiteral("Press Ctrl + . or Esc to stop."));
    QCOMPARE(window->ProgressBar1->minimum(), 0);
    QCOMPARE(window->ProgressBar1->maximum(), 100);
    QCOMPARE(window->ProgressBar1->value(), 0);
    // 290 is the bar's width while the counter shows.
    QCOMPARE(window->ProgressBar1->geometry(), QRect(163, 95, 290, 20));
}

// Texts and bar as one state, so that a failure names every difference at once.
QStringList progressState(const ProgressWin *window)
{
    const QProgressBar *bar = window->ProgressBar1;
    // Every part becomes a string, so one QCOMPARE on two lists prints every difference.
    return {window->StaticTitle->text(), window->StaticText1->text(), window->StaticCounter->text(),
            QStringLiteral("range %1..%2").arg(bar->minimum()).arg(bar->maximum()),
            QStringLiteral("value %1").arg(bar->value()),
            QStringLiteral("bar %1,%2 %3x%4").arg(bar->x()).arg(bar->y()).arg(bar->width()).arg(bar->height())};
}
} // namespace

// All tests share one scripted desktop installed once; cleanup closes every implicit window, so
// each test begins without one.
class SecondaryWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(root_.isValid());
        // Installed once for the whole suite; cleanup clears only the browser's record.
        desktop_ = installScriptedDesktop(root_.path());
    }

    void cleanup()
    {
        // Hidden first: a shown progress window takes a close as a stop request.
        for (const QPointer<QWidget> &window : openImplicitWindows()) {
            if (window) {
                window->hide();
                window->close();
            }
        }
        destroyClosedWindows();
        // Each test then sees only the addresses it opened itself.
        desktop_.browser->opened.clear();
    }

    // Progress window

    void progressStartsWithItsInitialContents()
    {
        verifyInitialProgress(progressWin());
        QVERIFY(progressWin()->isModal());
        QVERIFY(progressWin()->StaticTitle->font().bold());
        QCOMPARE(progressWin()->Canvas1->geometry(), QRect(20, 9, 128, 128));
        // The icon fills its 128 by 128 canvas.
        QCOMPARE(progressWin()->Canvas1->pixmap().size(), QSize(128, 128));
    }

    void progressProtocol()
    {
        ProgressWin *window = progressWin();
        window->setTitle(QStringLiteral("Add images"));
        window->setText(QStringLiteral("Checking for supported image files ..."));
        window->setCounter(QStringLiteral("3 / 7"));
        window->setMaximum(7);
        window->setValue(3);
        // While a counter shows, a width of 325 still leaves the bar at 290.
        window->setBarWidth(325);
        window->refresh();
        window->refreshBar();
        // The bar gives way to the counter.
        QCOMPARE(progressState(window),
                 QStringList({"Add images", "Checking for supported image files ...", "3 / 7", "range 0..7",
                              "value 3", "bar 163,95 290x20"}));

        // A blank counter and maximum 0 make an indeterminate bar; width 400 then gives 384,
        // ending at x 547, that is 163 + 384.
        window->setCounter(QStringLiteral(" "));
        window->setMaximum(0);
        window->setBarWidth(400);
        QCOMPARE(window->StaticCounter->text(), QStringLiteral(" "));
        QCOMPARE(window->ProgressBar1->minimum(), 0);
        QCOMPARE(window->ProgressBar1->maximum(), 0);
        // No counter: the bar reaches to where the counter ends.
        QCOMPARE(window->ProgressBar1->geometry(), QRect(163, 95, 384, 20));

        // A determinate bar again after an indeterminate one
        window->setMaximum(4);
        window->setValue(4);
        QCOMPARE(window->ProgressBar1->minimum(), 0);
        QCOMPARE(window->ProgressBar1->maximum(), 4);
        QCOMPARE(window->ProgressBar1->value(), 4);
        QCOMPARE(window->StaticText2->text(), QStringLiteral("Press Ctrl + . or Esc to stop."));
    }

    void hidingKeepsTheWindowAndItsTexts()
    {
        ProgressWin *window = progressWin();
        window->setTitle(QStringLiteral("Resizing..."));
        window->setCounter(QStringLiteral("2 / 5"));
        window->setMaximum(4);
        window->setValue(2);
        window->setBarWidth(290);
        const QStringList state = progressState(window);
        // Deferred deletes are flushed to show that hiding scheduled no deletion.
        window->hide();
        destroyClosedWindows();

        QVERIFY(ProgressWin::exists());
        QCOMPARE(progressWin(), window);
        QVERIFY(!window->isVisible());
        // showProgress shows the existing window again, with the state it had.
        showProgress();
        QCOMPARE(progressWin(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(progressState(window), state);
    }

    // Closing the window while an operation shows it is a request to stop:
    // the window stays, texts and all, until the operation hides it. A hidden
    // window closes, and the next call brings a fresh one.
    void closingTheShownWindowAsksTheOperationToStop()
    {
        QPointer<ProgressWin> shown = progressWin();
        shown->setTitle(QStringLiteral("Add images"));
        shown->setMaximum(0);
        QVERIFY(!desktop_.stopKey->userCancelled());
        // close on the shown window is refused and records a stop request.
        QVERIFY(!shown->close());
        QVERIFY(ProgressWin::exists());
        // userCancelled reports the stop once; the next call reads false again, so reading
        // consumes it.
        QVERIFY(desktop_.stopKey->userCancelled());
        QVERIFY(!desktop_.stopKey->userCancelled());
        QCOMPARE(shown->StaticTitle->text(), QStringLiteral("Add images"));

        shown->hide();
        // Once hidden, close is accepted and the window no longer exists.
        QVERIFY(shown->close());
        QVERIFY(!ProgressWin::exists());
        destroyClosedWindows();
        QVERIFY(shown.isNull());
        QVERIFY(!desktop_.stopKey->userCancelled());

        // The next call creates a fresh window with the initial texts, not those of the closed
        // one.
        ProgressWin *fresh = progressWin();
        verifyInitialProgress(fresh);
        fresh->setCounter(QStringLiteral("2 / 5"));
        QCOMPARE(fresh->StaticCounter->text(), QStringLiteral("2 / 5"));
        QCOMPARE(fresh->StaticTitle->text(), QStringLiteral("Progress title"));
    }

    void showingCreatesTheWindowWhenAbsent()
    {
        // cleanup closed every window, so none exists here.
        QVERIFY(!ProgressWin::exists());
        showProgress();
        QVERIFY(ProgressWin::exists());
        verifyInitialProgress(progressWin());
    }

    void batchRunDrivesTheWindow_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("one file") << 1;
        QTest::newRow("three files") << 3;
    }

    // The calls of the batch resize, in its order, for N files.
    void batchRunDrivesTheWindow()
    {
        QFETCH(int, files);
        // A previous use leaves its values in the hidden window.
        progressWin()->setValue(50);
        progressWin()->setCounter(QStringLiteral("9 / 9"));
        progressWin()->setBarWidth(400);
        progressWin()->hide();

        showProgress();
        ProgressWin *window = progressWin();
        // Maximum is files - 1: for three files the range is 0..2, and the loop sets values 0, 1
        // and 2.
        window->setMaximum(files - 1);
        window->setValue(0);
        window->setBarWidth(290);
        window->setTitle(Localization::mainResizing());
        window->setText(Localization::mainResizing2() + QString::number(files)
                        + Localization::mainResize_complete_text2());
        QVERIFY(window->isVisible());
        const QString text = QStringLiteral("Resizing, compressing and saving %1 images as JPEG.").arg(files);
        // The counter still reads 9 / 9, since the batch sets none until its loop.
        QCOMPARE(progressState(window),
                 QStringList({"Resizing...", text, "9 / 9", QStringLiteral("range 0..%1").arg(files - 1),
                              "value 0", "bar 163,95 290x20"}));

        // For three files the counter reads 0 / 3, 1 / 3 and 2 / 3, then 3 / 3 after the loop.
        for (int row = 0; row < files; ++row) {
            progressWin()->setValue(row);
            progressWin()->setCounter(QStringLiteral("%1 / %2").arg(row).arg(files));
            progressWin()->refresh();
            QCOMPARE(window->ProgressBar1->value(), row);
            QCOMPARE(window->StaticCounter->text(), QStringLiteral("%1 / %2").arg(row).arg(files));
        }
        progressWin()->setCounter(QStringLiteral("%1 / %1").arg(files));
        progressWin()->hide();

        // hide keeps the same window with its last texts.
        QCOMPARE(progressWin(), window);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->StaticCounter->text(), QStringLiteral("%1 / %1").arg(files));
        QCOMPARE(window->StaticText1->text(), text);
    }

    // Adding dropped files: an indeterminate bar under a blank counter.
    void dropAddingDrivesTheWindow()
    {
        showProgress();
        ProgressWin *window = progressWin();
        window->setTitle(Localization1::progressAddSome());
        window->setText(Localization1::progressCheck());
        window->setCounter(QStringLiteral(" "));
        window->setMaximum(0);
        window->setBarWidth(400);
        window->refresh();
        // The value is read back from the bar itself, so any value of the indeterminate bar
        // passes.
        QCOMPARE(progressState(window),
                 QStringList({"Add images", "Checking for supported image files ...", " ", "range 0..0",
                              QStringLiteral("value %1").arg(window->ProgressBar1->value()), "bar 163,95 384x20"}));
        window->hide();
        QVERIFY(ProgressWin::exists());
        QVERIFY(!window->isVisible());
    }

    // Window texts

    void textsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("progress") << "progress";
        QTest::newRow("about") << "about";
        QTest::newRow("welcome") << "welcome";
    }

    // The labels are placed by pixel, so a font too large for its label cuts
    // its text off.
    void textsFitTheirLabels()
    {
        QFETCH(QString, window);
        QWidget *shown = window == QLatin1String("progress") ? static_cast<QWidget *>(progressWin())
            : window == QLatin1String("about")               ? static_cast<QWidget *>(aboutWin())
                                                             : static_cast<QWidget *>(firstWin());
        int checked = 0;
        for (const QLabel *label : shown->findChildren<QLabel *>()) {
            // Labels without text, such as picture labels, are skipped.
            if (label->text().isEmpty())
                continue;
            ++checked;
            // A wrapping label needs the height its text takes at its current width; any other
            // needs one line of its font.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : QFontMetrics(label->font()).height();
            QVERIFY2(needed <= label->height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3")
                                    .arg(label->text()).arg(needed).arg(label->height())));
        }
        // At least four labels with text must have been checked, so a window whose labels went
        // missing does not pass.
        QVERIFY(checked >= 4);
    }

    // About window

    void aboutWindowContents()
    {
        AboutWin *about = aboutWin();
        QVERIFY(about->isVisible());
        QVERIFY(about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("Pictavo"));
        QCOMPARE(about->size(), QSize(498, 426));
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Centred on the primary screen's free area, within 2 pixels summed over both axes, to
        // allow for rounding.
        QVERIFY((about->geometry().center() - screenCentre).manhattanLength() <= 2);

        QCOMPARE(about->name->text(), QStringLiteral("Pictavo"));
        QCOMPARE(about->version->text(), QStringLiteral("Version 3.2.6 -  June 12, 2013"));
        QCOMPARE(about->description->text(),
                 QStringLiteral("Use this application to resize, compress and save as JPEG your  images."));
        QCOMPARE(about->description1->text(),
                 QStringLiteral("Supported images are: jpg, gif, png, tif, pict, pdf and psd\r"));
        QCOMPARE(about->description2->text(), QStringLiteral("Pictavo is freeware, use it at your own risk!"));
        QCOMPARE(about->description3->text(), Localization::aboutText2());
        QCOMPARE(about->description31->text(), Localization::aboutText3());
        QCOMPARE(about->StaticText5->text(),
                 QStringLiteral("This application is free, but donate via PayPal if you'd like. ;-)"));
        QCOMPARE(about->PushButton1->text(), QStringLiteral("Close"));
        QVERIFY(about->PushButton1->isDefault());
        QVERIFY(!about->copyright->text().isEmpty());
        QVERIFY(QUrl(about->StaticText4->text()).isValid());
        QCOMPARE(QUrl(about->StaticText4->text()).scheme(), QStringLiteral("https"));
        // The photo covers the window's top and stays hidden until the pointer enters the icon.
        QCOMPARE(about->ImageWell1->geometry(), QRect(0, 0, 498, 370));
        QVERIFY(!about->ImageWell1->isVisible());
    }

    void pointerOnTheIconShowsThePhoto()
    {
        AboutWin *about = aboutWin();
        sendEnter(about->Canvas1);
        QVERIFY(about->ImageWell1->isVisible());
        sendLeave(about->Canvas1);
        // Leaving the icon hides the photo; entering again shows it again.
        QVERIFY(!about->ImageWell1->isVisible());
        sendEnter(about->Canvas1);
        QVERIFY(about->ImageWell1->isVisible());
    }

    void webAddressTurnsRedUnderThePointer()
    {
        AboutWin *about = aboutWin();
        QCOMPARE(textColour(about->StaticText4), QColor(0, 0, 255));
        sendEnter(about->StaticText4);
        QCOMPARE(textColour(about->StaticText4), QColor(255, 0, 0));
        sendLeave(about->StaticText4);
        QCOMPARE(textColour(about->StaticText4), QColor(0, 0, 255));
        // Hovering alone opens nothing.
        QVERIFY(desktop_.browser->opened.isEmpty());
    }

    void clickOnTheWebAddressOpensIt()
    {
        AboutWin *about = aboutWin();
        QTest::mouseClick(about->StaticText4, Qt::LeftButton);
        // The click opens the label's text as an address.
        QCOMPARE(desktop_.browser->opened, QList<QUrl>{QUrl(about->StaticText4->text())});

        // The label's own text, whatever it shows
        desktop_.browser->opened.clear();
        // Changing the text changes what the click opens.
        about->StaticText4->setText(QStringLiteral("https://www.example.net/pictavo"));
        QTest::mouseClick(about->StaticText4, Qt::LeftButton);
        QCOMPARE(desktop_.browser->opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.net/pictavo"))});
        // The window stays open after the click.
        QVERIFY(about->isVisible());
    }

    void aboutDonateHidesAndOpensTheDonationPage()
    {
        AboutWin *about = aboutWin();
        QTest::mouseClick(about->BevelButton1, Qt::LeftButton);
        // Donate hides the about window but keeps the same instance.
        QVERIFY(!about->isVisible());
        QVERIFY(AboutWin::exists());
        QCOMPARE(aboutWin(), about);
        QCOMPARE(desktop_.browser->opened, QList<QUrl>{kDonation});
        QCOMPARE(desktop_.browser->opened.first().path(), QStringLiteral("/paypal.php"));
        QCOMPARE(desktop_.browser->opened.first().query(), QStringLiteral("app=Pictavo"));
    }

    void aboutCloseDestroys()
    {
        QPointer<AboutWin> about = aboutWin();
        QTest::mouseClick(about->PushButton1, Qt::LeftButton);
        // Close destroys the window: exists is false at once, and the object goes when deferred
        // deletes run.
        QVERIFY(!AboutWin::exists());
        destroyClosedWindows();
        QVERIFY(about.isNull());
        QVERIFY(desktop_.browser->opened.isEmpty());

        // The close box does the same.
        about = aboutWin();
        // close is accepted here, unlike on a shown progress window.
        QVERIFY(about->close());
        QVERIFY(!AboutWin::exists());
        destroyClosedWindows();
        QVERIFY(about.isNull());
    }

    // Welcome window

    void welcomeWindowContents()
    {
        FirstWin *welcome = firstWin();
        // Not shown until showAsSheetOn is called.
        QVERIFY(!welcome->isVisible());
        QCOMPARE(welcome->size(), QSize(530, 250));
        QCOMPARE(welcome->minimumSize(), welcome->maximumSize());
        QCOMPARE(welcome->titleDark->text(), QStringLiteral("Welcome to Pictavo"));
        QCOMPARE(welcome->titleLight->text(), QStringLiteral("Welcome to Pictavo"));
        QVERIFY(welcome->StaticText2->text().startsWith(QLatin1String("Version 3.2.6")));
        QCOMPARE(welcome->StaticText3->text(), QStringLiteral("June 12, 2013"));
        QCOMPARE(welcome->StaticText5->text(),
                 QStringLiteral("This application is free, but donate via PayPal if you'd like. ;-)"));
        QCOMPARE(welcome->PushButton1->text(), QStringLiteral("Close"));
        QVERIFY(welcome->PushButton1->isDefault());

        // The dark title lies over the light one, which shows as its shadow.
        QCOMPARE(welcome->titleDark->geometry(), QRect(170, 45, 351, 29));
        QCOMPARE(welcome->titleLight->geometry(), QRect(169, 47, 351, 29));
        QCOMPARE(welcome->childAt(200, 60), welcome->titleDark);
        QCOMPARE(textColour(welcome->titleDark), QColor(0x56, 0x56, 0x56));
        QCOMPARE(textColour(welcome->titleLight), QColor(0xB1, 0xB1, 0xB1));
    }

    void welcomeShowsAsASheetOnItsParent()
    {
        QWidget parent;
        parent.setGeometry(300, 100, 800, 600);
        parent.show();
        FirstWin *welcome = firstWin();
        welcome->showAsSheetOn(&parent);

        QVERIFY(welcome->isVisible());
        QVERIFY(welcome->isWindow());
        QCOMPARE(welcome->parentWidget(), &parent);
        QCOMPARE(welcome->windowModality(), Qt::WindowModal);
        QCOMPARE(welcome->size(), QSize(530, 250));
        // Centred across the parent and at its top: 300 + (800 - 530) / 2 gives x 435, with y 100.
        QCOMPARE(welcome->pos(), QPoint(300 + (800 - 530) / 2, 100));
        welcome->close();
    }

    // The sheet stays centred under its parent's title bar while the parent
    // moves and changes size.
    void welcomeSheetFollowsItsParent()
    {
        QWidget parent;
        parent.setGeometry(300, 100, 800, 600);
        parent.show();
        FirstWin *welcome = firstWin();
        welcome->showAsSheetOn(&parent);
        QCOMPARE(welcome->pos(), QPoint(300 + (800 - 530) / 2, 100));

        parent.move(620, 340);
        // Lets the sheet follow the parent's move before its position is read.
        QCoreApplication::processEvents();
        QCOMPARE(parent.geometry(), QRect(620, 340, 800, 600));
        // After the move to 620, 340, the sheet is at 620 + 135 = 755, 340.
        QCOMPARE(welcome->pos(), QPoint(620 + (800 - 530) / 2, 340));

        parent.resize(1000, 500);
        QCoreApplication::processEvents();
        // A width of 1000 gives 620 + 235 = 855.
        QCOMPARE(welcome->pos(), QPoint(620 + (1000 - 530) / 2, 340));

        parent.setGeometry(40, 60, 600, 400);
        QCoreApplication::processEvents();
        // A 600-wide parent gives 40 + 35 = 75, at y 60.
        QCOMPARE(welcome->pos(), QPoint(40 + (600 - 530) / 2, 60));
        QVERIFY(welcome->isVisible());
        QCOMPARE(welcome->size(), QSize(530, 250));
        welcome->close();
    }

    // A retitled welcome window keeps its title for its own lifetime only.
    void welcomeCloseDestroys()
    {
        QWidget parent;
        parent.show();
        QPointer<FirstWin> welcome = firstWin();
        welcome->titleDark->setText(QStringLiteral("Donate for Pictavo"));
        welcome->showAsSheetOn(&parent);
        QTest::mouseClick(welcome->PushButton1, Qt::LeftButton);
        QVERIFY(!FirstWin::exists());
        destroyClosedWindows();
        QVERIFY(welcome.isNull());
        // Close opens no page.
        QVERIFY(desktop_.browser->opened.isEmpty());

        QCOMPARE(firstWin()->titleDark->text(), QStringLiteral("Welcome to Pictavo"));
    }

    void welcomeDonateClosesAndOpensTheDonationPage()
    {
        QWidget parent;
        parent.show();
        QPointer<FirstWin> welcome = firstWin();
        welcome->showAsSheetOn(&parent);
        // Unlike the about window's, this donate button closes and destroys the window before the
        // page opens.
        QTest::mouseClick(welcome->BevelButton1, Qt::LeftButton);
        QVERIFY(!FirstWin::exists());
        destroyClosedWindows();
        QVERIFY(welcome.isNull());
        QCOMPARE(desktop_.browser->opened, QList<QUrl>{kDonation});
    }

private:
    // Holds the scripted desktop's files for the whole suite.
    QTemporaryDir root_;
    ScriptedDesktop desktop_{};
};

QTEST_MAIN(SecondaryWindowsTest)
#include "tst_secondarywindows.moc"
