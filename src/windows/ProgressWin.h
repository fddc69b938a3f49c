#pragma once

#include "platform/ImplicitWindow.h"

#include <QWidget>

class QLabel;
class QProgressBar;

// The one progress window of the long loops. It has no behaviour of its own:
// the loops show it, fill in its texts, counter and bar, refresh it while they
// run and hide it at their end. Hiding keeps the instance and its texts.
class ProgressWin : public ImplicitWindow<ProgressWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    ProgressWin();

    void Event_Open() {}
    // Closing the window while an operation shows it asks that operation to
    // stop, as the stop key does; the window stays until the operation ends.
    bool Event_CancelClose();

    void setTitle(const QString &title);
    void setText(const QString &text);
    // "n / N", or a single blank to clear it
    void setCounter(const QString &counter);
    // 0 shows an indeterminate bar
    void setMaximum(int maximum);
    void setValue(int value);
    // The bar's left edge stays put; it ends short of the counter, or, while
    // the counter is blank, where the counter ends.
    void setBarWidth(int width);
    void refresh();
    void refreshBar();

    QLabel *Canvas1;
    QLabel *StaticTitle;
    QLabel *StaticText1;
    QProgressBar *ProgressBar1;
    QLabel *StaticCounter;
    QLabel *StaticText2;

private:
    void placeBarAndCounter();

    int barWidth_ = 290;
};

// Referring to the window creates and shows it when absent, as every protocol
// operation does; showProgress() also brings an existing, hidden one to the front.
inline ProgressWin *progressWin()
{
    return ProgressWin::instance();
}
void showProgress();
