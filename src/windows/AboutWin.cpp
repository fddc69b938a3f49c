#include "windows/AboutWin.h"

#include "platform/BundlePictures.h"
#include "platform/DesignLook.h"
#include "platform/Desktop.h"
#include "strings/Localization.h"
#include "windows/WebAddresses.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace {
QLabel *wrappedLabel(QWidget *parent, const QString &text, const QRect &rect, int size, bool bold = false)
{
    QLabel *label = designLabel(parent, text, rect, size, bold);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The one-line `label` grows by the lines that a longer translation needs, and
// `below` moves down as far, so that the two paragraphs do not run together.
void makeRoomForMoreLines(QLabel *label, QWidget *below)
{
    const int added = label->heightForWidth(label->width()) - QFontMetrics(label->font()).height();
    if (added <= 0)
        return;
    label->resize(label->width(), label->height() + added);
    below->move(below->x(), below->y() + added);
}

bool opensLink(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
}
} // namespace

QString copyrightNotice()
{
    return QStringLiteral("Copyright \u00A9 2013 the Pictavo developers");
}

AboutWin::AboutWin()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Pictavo"));
    setFixedSize(498, 426);
    setWindowColours(this, Qt::white, Qt::black);

    name = wrappedLabel(this, QStringLiteral("Pictavo"), {168, 25, 290, 29}, 24, true);
    version = wrappedLabel(this, Localization::aboutVersion(), {168, 54, 290, 12}, 10);
    description = wrappedLabel(this, Localization::aboutDescription1(), {168, 78, 309, 27}, 10);
    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(28, 25, 128, 128);
    Canvas1->setPixmap(bundlePicture(QStringLiteral("Pictavo-128.jpg")));
    Canvas1->installEventFilter(this);
    description1 = wrappedLabel(this, Localization::aboutDescription2(), {171, 111, 309, 32}, 10);
    description2 = wrappedLabel(this, Localization::aboutText1(), {28, 174, 449, 17}, 10);
    description3 = wrappedLabel(this, Localization::aboutText2(), {28, 198, 449, 17}, 10);
    description31 = wrappedLabel(this, Localization::aboutText3(), {27, 222, 445, 47}, 10);
    makeRoomForMoreLines(description3, description31);
    StaticText4 = wrappedLabel(this, kWebSite, {28, 356, 444, 13}, 11);
    StaticText4->setAlignment(Qt::AlignCenter);
    StaticText4->setCursor(Qt::PointingHandCursor);
    setTextColour(StaticText4, QColor(0, 0, 255));
    StaticText4->installEventFilter(this);
    copyright = wrappedLabel(this, copyrightNotice(), {28, 341, 444, 12}, 10);
    copyright->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    BevelButton1 = new QPushButton(this);
    BevelButton1->setGeometry(341, 281, 133, 42);
    BevelButton1->setIcon(bundlePicture(QStringLiteral("paypal.gif")));
    BevelButton1->setIconSize(BevelButton1->size() - QSize(8, 6));
    StaticText5 = wrappedLabel(this, Localization::aboutDonate(), {28, 281, 301, 48}, 12);
    PushButton1 = new QPushButton(Localization::JPEGclose_btn(), this);
    PushButton1->setGeometry(213, 386, 80, 20);
    PushButton1->setDefault(true);
    ImageWell1 = new QLabel(this);
    ImageWell1->setGeometry(0, 0, 498, 370);
    ImageWell1->setPixmap(bundlePicture(QStringLiteral("snapshot.jpg")));
    // The photo covers the icon; letting the pointer through keeps the icon
    // "under the pointer", or showing the photo would hide it again at once.
    ImageWell1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageWell1->hide();

    connect(BevelButton1, &QPushButton::clicked, this, &AboutWin::BevelButton1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &AboutWin::PushButton1_Action);

    Canvas1->setAccessibleName(QStringLiteral("Pictavo"));
    BevelButton1->setAccessibleName(Localization1::menuDonateWin());
    // The web address is a link: Tab reaches it, Return, Enter or Space opens
    // it, and it turns red while it has the focus as under the pointer.
    StaticText4->setFocusPolicy(Qt::TabFocus);
    // Reading order; the window opens on Close, so that Return closes it.
    setTabOrder(BevelButton1, StaticText4);
    setTabOrder(StaticText4, PushButton1);
    PushButton1->setFocus();
}

void AboutWin::Event_Open()
{
    QRect frame = geometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(frame.topLeft());
}

bool AboutWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Canvas1) {
        if (event->type() == QEvent::Enter)
            Canvas1_MouseEnter();
        else if (event->type() == QEvent::Leave)
            Canvas1_MouseExit();
    } else if (watched == StaticText4) {
        if (event->type() == QEvent::Enter)
            StaticText4_MouseEnter();
        else if (event->type() == QEvent::Leave)
            StaticText4_MouseExit();
        else if (event->type() == QEvent::MouseButtonPress)
            StaticText4_MouseDown();
        else if (event->type() == QEvent::FocusIn)
            StaticText4_MouseEnter();
        else if (event->type() == QEvent::FocusOut)
            StaticText4_MouseExit();
        else if (event->type() == QEvent::KeyPress && opensLink(*static_cast<QKeyEvent *>(event))) {
            StaticText4_MouseDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWin::Canvas1_MouseEnter()
{
    ImageWell1->show();
}

void AboutWin::Canvas1_MouseExit()
{
    // The photo covers the icon; letting the pointer through keeps the icon
    // "under the pointer", or showing the photo would hide it again at once.
    ImageWell1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageWell1->hide();
}

void AboutWin::StaticText4_MouseDown()
{
    desktop::browser().openUrl(QUrl(StaticText4->text()));
}

void AboutWin::StaticText4_MouseEnter()
{
    setTextColour(StaticText4, QColor(255, 0, 0));
}

void AboutWin::StaticText4_MouseExit()
{
    setTextColour(StaticText4, QColor(0, 0, 255));
}

void AboutWin::BevelButton1_Action()
{
    hide();
    desktop::browser().openUrl(QUrl(kDonationPage));
}

void AboutWin::PushButton1_Action()
{
    close();
}
