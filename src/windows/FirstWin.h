#pragma once

#include "platform/ImplicitWindow.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The welcome sheet of the first run, reused with another title by the donate command.
class FirstWin : public ImplicitWindow<FirstWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = false;

    FirstWin();

    void Event_Open() {}
    bool Event_CancelClose() { return false; }

    // Attaches the window to `parent` as a sheet: modal for that window only,
    // hanging from the middle of its top edge, and following it when it moves
    // or changes size.
    void showAsSheetOn(QWidget *parent);

    void PushButton1_Action();
    void BevelButton1_Action();

    QFrame *Rectangle1;
    QLabel *Canvas1;
    QLabel *titleLight;
    QPushButton *PushButton1;
    QPushButton *BevelButton1;
    QLabel *StaticText5;
    QLabel *titleDark;
    QLabel *StaticText2;
    QLabel *StaticText3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hangFromParent();
};

inline FirstWin *firstWin()
{
    return FirstWin::instance();
}
