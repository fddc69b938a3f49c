#include "imagelist/ListWin.h"

#include "app/App.h"
#include "settings/SettingsInForce.h"
#include "app/Menu.h"
#include "platform/DesignLook.h"
#include "platform/LocalPath.h"
#include "platform/Desktop.h"
#include "platform/ScreenFit.h"
#include "strings/Localization.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace {
QLabel *instructionLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    setDesignFont(label, 11);
    return label;
}

QShortcut *listKey(QWidget *list, Qt::Key key)
{
    auto *shortcut = new QShortcut(QKeySequence(key), list);
    shortcut->setContext(Qt::WidgetShortcut);
    return shortcut;
}
} // namespace

std::vector<std::filesystem::path> droppedPaths(const QMimeData &data)
{
    std::vector<std::filesystem::path> paths;
    for (const QUrl &url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        // The URL carries the name's bytes percent-encoded; decoding them
        // there keeps bytes that are not UTF-8, which toLocalFile() loses.
        if (url.host().isEmpty())
            paths.push_back(pathFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
        else
            paths.push_back(localPath(url.toLocalFile()));
    }
    return paths;
}

ListWin::ListWin()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(Localization::listTitle());
    setMinimumSize(330, 256);
    setMaximumSize(1280, 1400);
    resize(330, 590);
    app().menu().attachTo(*this);

    auto *content = new QWidget(this);
    setCentralWidget(content);
    StaticText1 = instructionLabel(content, Localization::listTitle1());
    StaticText2 = instructionLabel(content, Localization::listTitle2());
    StaticText3 = instructionLabel(content, Localization::listTitle3());
    imageList = new ListBoxPopup(content);
    actionButton = new QPushButton(content);

    const Qt::Edges acrossTop = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;
    anchors_.place(StaticText1, {12, 6, 310, 16}, acrossTop);
    anchors_.place(StaticText2, {10, 21, 310, 16}, acrossTop);
    anchors_.place(StaticText3, {7, 36, 315, 16}, acrossTop);
    anchors_.place(imageList, {20, 56, 290, 480}, acrossTop | Qt::BottomEdge);
    anchors_.place(actionButton, {19, 548, 290, 22}, Qt::LeftEdge | Qt::BottomEdge);

    imageList_Open();
    actionButton_Open();
    imageList->setAccessibleName(Localization1::menuImageList());

    // The keyboard's ways to what the mouse does in the list: F2 edits the
    // name of the selected row as a double click does, Delete asks to remove
    // the selected rows. Active only while the list itself has the focus, so
    // that both keys keep their meaning in the name being edited.
    connect(listKey(imageList, Qt::Key_F2), &QShortcut::activated, this, [this] {
        const int row = imageList->listIndex();
        if (row < 0)
            return;
        imageList->setCellType(row, Name, ListBoxPopup::EditableCellType);
        imageList->editCell(row, Name);
    });
    connect(listKey(imageList, Qt::Key_Delete), &QShortcut::activated, this, &ListWin::removeSelectedImages);
}

void ListWin::actionButton_Open()
{
    actionButton->setText(Localization::listAddButton());
    actionButton->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    auto *menu = new QMenu(actionButton);
    const QStringList items = Localization::listAddMenu().split(QLatin1Char(','));
    for (int i = 0; i < items.size(); ++i) {
        menu->addAction(items[i]);
        // The subfolder command has a text of its own, so that the older
        // four-field text keeps its fields.
        if (i == 1) {
            menu->addAction(Localization::listAddSubfolders());
            menu->addSeparator();
        }
    }
    actionButton->setMenu(menu);
    // Return and Enter open the menu too, not only Space.
    actionButton->setAutoDefault(true);
    connect(menu, &QMenu::triggered, this, &ListWin::actionButton_Action);
}

void ListWin::actionButton_Action(QAction *item)
{
    // The menu's values count the separator as an item.
    const QList<QAction *> items = actionButton->menu()->actions();
    switch (items.indexOf(item)) {
    case AddOneImage: addOneImage(); break;
    case AddOneFolder: addOneFolder(false); break;
    case AddFolderAndSubfolders: addOneFolder(true); break;
    case RemoveSelected: removeSelectedImages(); break;
    case RemoveAll: removeAllImages(); break;
    default: break;
    }
}

void showProgramError()
{
    desktop::dialogs().messageBox(Localization1::errorTitle1() + QLatin1String("\r\r") + Localization1::errorText3()
                                  + QLatin1Char('\r') + Localization1::errorText2());
}

void ListWin::Event_Open()
{
    setAcceptDrops(true);
    setWindowTitle(Localization::listWinTitle());
    setGeometry(settingsInForce().listWinLeft, settingsInForce().listWinTop, settingsInForce().listWinWidth, settingsInForce().listWinHeight);
    keepOnScreens(*this);
}

bool ListWin::Event_CancelClose()
{
    if (isQuitting())
        return false;
    // The list window has no close box; a close requested by the desktop ends
    // the program the one way it ends, which then closes this window.
    QTimer::singleShot(0, &app(), &App::quit);
    return true;
}

void ListWin::Event_Moved()
{
    storeGeometry();
}

void ListWin::Event_Resized()
{
    storeGeometry();
}

void ListWin::storeGeometry()
{
    const QRect g = geometry();
    if (windowPositionsKnown()) {
        settingsInForce().listWinTop = g.top();
        settingsInForce().listWinLeft = g.left();
    }
    settingsInForce().listWinWidth = g.width();
    settingsInForce().listWinHeight = g.height();
}

void ListWin::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void ListWin::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    anchors_.apply(centralWidget()->size());
    Event_Resized();
}

void ListWin::dragEnterEvent(QDragEnterEvent *event)
{
    // Every file and every folder is offered: whether it is an image is
    // decided by decoding it when it is added.
    if (!droppedPaths(*event->mimeData()).empty())
        event->acceptProposedAction();
}

void ListWin::dropEvent(QDropEvent *event)
{
    const std::vector<std::filesystem::path> paths = droppedPaths(*event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    // The drag source waits for the drop to return; the images are added after.
    QTimer::singleShot(0, this, [this, paths] { Event_DropObject(paths); });
}
