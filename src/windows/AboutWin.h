/*
 * Declares the about window, reached as AboutWin::instance() through aboutWin(). Its constructor
 * lays out the labels and buttons. eventFilter routes pointer, focus and key events on Canvas1 and
 * StaticText4 to the handler methods. Those handlers show or hide the ImageWell1 photo, turn the
 * StaticText4 link red or blue, or open the web site or the donation page.
 */
#pragma once

#include "platform/ImplicitWindow.h"

#include <QWidget>

class QLabel;
class QPushButton;

// Name, version, description, acknowledgements, the web site and a donate button.
class AboutWin : public ImplicitWindow<AboutWin, QWidget> {
    Q_OBJECT
public:
    static constexpr bool visibleAtCreation = true;

    AboutWin();

    void Event_Open();
    bool Event_CancelClose() { return false; }

    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void StaticText4_MouseDown();
    void StaticText4_MouseEnter();
    void StaticText4_MouseExit();
    void BevelButton1_Action();
    void PushButton1_Action();

    QLabel *name;
    QLabel *version;
    QLabel *description;
    QLabel *Canvas1;
    QLabel *description1;
    QLabel *description2;
    QLabel *description3;
    QLabel *description31;
    QLabel *StaticText4;
    QLabel *copyright;
    QPushButton *BevelButton1;
    QLabel *StaticText5;
    QPushButton *PushButton1;
    QLabel *ImageWell1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

inline AboutWin *aboutWin()
{
    return AboutWin::instance();
}

// The maker's copyright line, shown in the about window.
QString copyrightNotice();
