#include "windows/FirstWin.h"

#include "platform/BundlePictures.h"
#include "platform/DesignLook.h"
#include "platform/Desktop.h"
#include "strings/Localization.h"
#include "windows/WebAddresses.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {
QLabel *titleLabel(QWidget *parent, const QRect &rect, const QColor &colour)
{
    QLabel *title = designLabel(parent, Localization::welcome(), rect, 24, true);
    setTextColour(title, colour);
    return title;
}
} // namespace

FirstWin::FirstWin()
{
    setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Pictavo"));
    setFixedSize(530, 250);
    setWindowColours(this, Qt::white, Qt::black);

    Rectangle1 = new QFrame(this);
    Rectangle1->setGeometry(20, 47, 130, 130);
    Rectangle1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(21, 48, 128, 126);
    Canvas1->setPixmap(bundlePicture(QStringLiteral("Pictavo-128.jpg")));
    // The dark title lies over the light one, a pixel right and two up: a shadow.
    // Both reach to the sheet's right margin, where longer translations need room.
    titleLight = titleLabel(this, {169, 47, 351, 29}, QColor(0xB1, 0xB1, 0xB1));
    PushButton1 = new QPushButton(Localization::JPEGclose_btn(), this);
    PushButton1->setGeometry(228, 210, 80, 20);
    PushButton1->setDefault(true);
    setDesignFont(PushButton1, 12);
    BevelButton1 = new QPushButton(this);
    BevelButton1->setGeometry(388, 133, 125, 40);
    BevelButton1->setIcon(bundlePicture(QStringLiteral("paypal.gif")));
    BevelButton1->setIconSize(BevelButton1->size() - QSize(8, 6));
    StaticText5 = designLabel(this, Localization::aboutDonate(), {169, 134, 213, 43}, 12);
    StaticText5->setWordWrap(true);
    StaticText5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleDark = titleLabel(this, {170, 45, 351, 29}, QColor(0x56, 0x56, 0x56));
    StaticText2 = designLabel(this, Localization::welcome_version(), {171, 76, 333, 16}, 12);
    StaticText3 = designLabel(this, Localization::welcome_versionDate(), {169, 92, 333, 16}, 11);

    connect(PushButton1, &QPushButton::clicked, this, &FirstWin::PushButton1_Action);
    connect(BevelButton1, &QPushButton::clicked, this, &FirstWin::BevelButton1_Action);

    Canvas1->setAccessibleName(QStringLiteral("Pictavo"));
    BevelButton1->setAccessibleName(Localization1::menuDonateWin());
    // Reading order; the sheet opens on Close, so that Return closes it.
    setTabOrder(BevelButton1, PushButton1);
    PushButton1->setFocus();
}

void FirstWin::showAsSheetOn(QWidget *parent)
{
    if (parentWidget() != parent) {
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
        // The desktop knows nothing of sheets: the sheet is a window of its own,
        // which we keep in place each time its parent moves.
        parent->installEventFilter(this);
    }
    hangFromParent();
    show();
    raise();
    activateWindow();
}

bool FirstWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        hangFromParent();
    return QWidget::eventFilter(watched, event);
}

// Centred under the parent's title bar.
void FirstWin::hangFromParent()
{
    const QRect area = parentWidget()->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top());
}

void FirstWin::PushButton1_Action()
{
    close();
}

void FirstWin::BevelButton1_Action()
{
    close();
    desktop::browser().openUrl(QUrl(kDonationPage));
}
