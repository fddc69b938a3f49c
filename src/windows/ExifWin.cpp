/*
 * Builds the EXIF window: a bold, centred name label, a two-column list between two separator
 * lines, and a Close button, all placed through anchors_ against the 560×540 design size. Each
 * resize event reapplies the anchors, and after the first one Event_Resizing re-centres the
 * button. Close, Return, Enter and Escape all close the window, and Event_Open centres it on the
 * primary screen.
 */
#include "windows/ExifWin.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeWidget>

namespace {
QFrame *horizontalLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

ExifWin::ExifWin()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("EXIF Data"));
    setMinimumSize(480, 540);
    setMaximumSize(800, 1200);
    // 560×540 is also the size anchors_ is built with, so the rects given to place() below fit
    // this starting size.
    resize(560, 540);

    StaticText1 = new QLabel(QStringLiteral("Image name"), this);
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    StaticText1->setAlignment(Qt::AlignCenter);
    Separator2 = horizontalLine(this);
    Listbox1 = new QTreeWidget(this);
    Listbox1->setColumnCount(2);
    Listbox1->setHeaderHidden(true);
    // Both columns stretch alike, so they stay equal at any width.
    Listbox1->header()->setSectionResizeMode(QHeaderView::Stretch);
    Listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Listbox1->setRootIsDecorated(false);
    // Named as the window: the list is all it shows.
    Listbox1->setAccessibleName(QStringLiteral("EXIF Data"));
    Separator1 = horizontalLine(this);
    closeBtn = new QPushButton(QStringLiteral("Close"), this);
    closeBtn->setDefault(true);

    const Qt::Edges stretches = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
    anchors_.place(StaticText1, {25, 10, 515, 20}, stretches);
    anchors_.place(Separator2, {15, 34, 530, 2}, stretches);
    anchors_.place(Listbox1, {15, 56, 530, 423}, stretches | Qt::BottomEdge);
    anchors_.place(Separator1, {15, 491, 530, 2}, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    anchors_.place(closeBtn, {233, 507, 95, 20}, Qt::BottomEdge);

    connect(closeBtn, &QPushButton::clicked, this, &ExifWin::closeBtn_Action);
}

void ExifWin::Event_Open()
{
    // Keeps the window's size and moves its centre to the centre of the primary screen's available
    // area, which leaves out areas such as the taskbar.
    QRect frame = geometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(frame.topLeft());
}

void ExifWin::Event_Resizing()
{
    // The button is centred by hand, using 40 as a rough half of its 95-pixel width; at width 560
    // it goes to x 240.
    closeBtn->move(width() / 2 - 40, closeBtn->y());
}

void ExifWin::closeBtn_Action()
{
    close();
}

void ExifWin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The anchors are applied first, so the button's y comes from them and Event_Resizing then
    // overrides only its x.
    anchors_.apply(size());
    // The first resize event comes with showing the window; only later ones
    // are the user resizing it.
    if (event->oldSize().isValid())
        Event_Resizing();
}

void ExifWin::keyPressEvent(QKeyEvent *event)
{
    // Only a QDialog hands Return to its default button, and Escape, by itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        closeBtn->click();
    else
        QWidget::keyPressEvent(event);
}
