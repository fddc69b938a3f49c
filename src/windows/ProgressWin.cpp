/*
 * Builds the progress window and keeps its bar and counter on one row. The counter keeps a fixed
 * right edge and widens to the left to fit its text. The bar starts at x 163 and is cut short so
 * that it stays kCounterGap pixels left of the counter. setCounter and setBarWidth both redo that
 * placement, while the other setters pass straight to their widgets. A request to close while the
 * window is visible and the program is not quitting presses the stop key instead and keeps the
 * window open.
 */
#include "windows/ProgressWin.h"

#include "settings/SettingsInForce.h"
#include "platform/BundlePictures.h"
#include "platform/Desktop.h"
#include "platform/DesignLook.h"
#include "strings/Localization.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {
// The counter's place as drawn, and the bar's distance from it there.
constexpr QRect kCounter(470, 95, 77, 20);
constexpr int kCounterGap = 17;
} // namespace

ProgressWin::ProgressWin()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    // Modal for the user, while the loop that shows it keeps running.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Pictavo"));
    resize(556, 176);
    setWindowColours(this, Qt::white, Qt::black);

    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(20, 9, 128, 128);
    Canvas1->setPixmap(bundlePicture(QStringLiteral("Pictavo-128.jpg")));
    StaticTitle = new QLabel(QStringLiteral("Progress title"), this);
    StaticTitle->setGeometry(163, 18, 325, 20);
    setDesignFont(StaticTitle, 14, true);
    StaticText1 = new QLabel(QStringLiteral("Progress text 1"), this);
    StaticText1->setGeometry(163, 53, 373, 36);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(163, 95, barWidth_, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    StaticCounter = new QLabel(QStringLiteral("0 / 0"), this);
    StaticText2 = new QLabel(Localization1::progressPressStop(), this);
    StaticText2->setGeometry(163, 123, 373, 20);

    Canvas1->setAccessibleName(QStringLiteral("Pictavo"));
    ProgressBar1->setAccessibleName(Localization2::progressBar());
    // Placed only once every widget exists, so the "0 / 0" counter gets its size and the bar its
    // width from the start.
    placeBarAndCounter();
}

bool ProgressWin::Event_CancelClose()
{
    // A hidden window, or one closing while the program quits, closes normally; otherwise the stop
    // key is pressed and the close is refused.
    if (!isVisible() || isQuitting())
        return false;
    desktop::stopKey().press();
    return true;
}

void ProgressWin::setTitle(const QString &title)
{
    StaticTitle->setText(title);
}

void ProgressWin::setText(const QString &text)
{
    StaticText1->setText(text);
}

void ProgressWin::setCounter(const QString &counter)
{
    StaticCounter->setText(counter);
    placeBarAndCounter();
}

void ProgressWin::setMaximum(int maximum)
{
    ProgressBar1->setMaximum(maximum);
}

void ProgressWin::setValue(int value)
{
    ProgressBar1->setValue(value);
}

void ProgressWin::setBarWidth(int width)
{
    barWidth_ = width;
    placeBarAndCounter();
}

void ProgressWin::placeBarAndCounter()
{
    // A counter too long for its place grows to the left, not past the
    // window's edge, and the bar gives way to it.
    QRect counter = kCounter;
    // kCounter spans x 470 to 546. A 90-pixel counter gets 546 + 1 − 90 = 457 as its left edge,
    // while a 50-pixel one would start at 497 and so stays at 470.
    counter.setLeft(std::min(kCounter.left(), kCounter.right() + 1 - StaticCounter->sizeHint().width()));
    StaticCounter->setGeometry(counter);
    const bool blank = StaticCounter->text().trimmed().isEmpty();
    StaticCounter->setVisible(!blank);
    // A blank counter lets the bar reach 547. Otherwise it ends at 470 − 17 = 453, which is
    // exactly where the default 290-pixel bar starting at x 163 ends.
    const int end = blank ? counter.right() + 1 : counter.left() - kCounterGap;
    ProgressBar1->resize(std::min(barWidth_, end - ProgressBar1->x()), ProgressBar1->height());
}

void ProgressWin::refresh()
{
    // repaint() paints at once, without waiting for the event loop, so the window updates while a
    // long loop keeps running.
    repaint();
}

void ProgressWin::refreshBar()
{
    ProgressBar1->repaint();
}

void showProgress()
{
    progressWin()->bringToFront();
}
