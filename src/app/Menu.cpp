/*
 * Builds the File, Edit and Window menus once, without parents, and keeps them in two lookups:
 * menus_ in building order and items_ by internal name. Callers bind commands to items by name and
 * attach the same menus to each window's bar. The Menu deletes the menus when it goes. Edit items
 * act on whichever QLineEdit has focus, and their enabled state is set each time the Edit menu is
 * about to show.
 */
#include "app/Menu.h"

#include "strings/Localization.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
// Null when no widget has focus or the focused widget is not a QLineEdit, so the edit commands
// then do nothing.
QLineEdit *focusedField()
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}
} // namespace

Menu::Menu()
{
    Untitled1();
    Untitled2();
    Untitled4();
}

Menu::~Menu()
{
    // Only the top-level menus are deleted here; the positions submenu is a child of the Window
    // menu and goes with it. A menu bar does not take ownership of the menus added to it, so the
    // bars never delete them.
    qDeleteAll(menus_);
}

QMenu *Menu::addMenu(const QString &menuName, const QString &text)
{
    auto *menu = new QMenu(text);
    menu->setObjectName(menuName);
    menus_.append(menu);
    return menu;
}

QAction *Menu::addItem(QMenu *menu, const QString &itemName, const QString &text, const QString &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(itemName);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    // A second item with the same name replaces the first in items_, though both stay in their
    // menu.
    items_.insert(itemName, action);
    return action;
}

void Menu::Untitled1()
{
    QMenu *file = addMenu(QStringLiteral("UntitledMenu2"), Localization1::menuFile());
    QAction *quit = addItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Ctrl+Q"));
    // QuitRole and AboutRole let Qt move these items into the application menu on macOS.
    quit->setMenuRole(QAction::QuitRole);
    // Quitting must work from the options window too, which has no menu bar.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    addItem(file, QStringLiteral("About"), Localization::menuAbout())->setMenuRole(QAction::AboutRole);
}

void Menu::Untitled2()
{
    QMenu *edit = addMenu(QStringLiteral("UntitledMenu0"), Localization1::menuEdit());
    const auto editItem = [this, edit](const char *name, const QString &text, const char *shortcut,
                                       std::function<void(QLineEdit *)> command) {
        QAction *action = addItem(edit, QLatin1String(name), text, QLatin1String(shortcut));
        // Items start disabled; updateEditItems enables them only when the Edit menu is about to
        // show.
        action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, [command] {
            if (QLineEdit *field = focusedField())
                command(field);
        });
    };
    editItem("EditUndo", Localization1::menuEditUndo(), "Ctrl+Z", [](QLineEdit *field) { field->undo(); });
    edit->addSeparator()->setObjectName(QStringLiteral("UntitledMenu1"));
    editItem("EditCut", Localization1::menuEditCut(), "Ctrl+X", [](QLineEdit *field) { field->cut(); });
    editItem("EditCopy", Localization1::menuEditCopy(), "Ctrl+C", [](QLineEdit *field) { field->copy(); });
    editItem("EditPaste", Localization1::menuEditPaste(), "Ctrl+V", [](QLineEdit *field) { field->paste(); });
    editItem("EditClear", Localization1::menuEditClear(), "", [](QLineEdit *field) { field->del(); });
    // The focused text field decides which edit commands apply.
    QObject::connect(edit, &QMenu::aboutToShow, [this] { updateEditItems(); });
}

void Menu::updateEditItems()
{
    QLineEdit *field = focusedField();
    // A null field disables every item: each test starts with field, editable or selection, which
    // also keeps a null field from being dereferenced.
    const bool editable = field && !field->isReadOnly();
    const bool selection = field && field->hasSelectedText();
    items_.value(QStringLiteral("EditUndo"))->setEnabled(editable && field->isUndoAvailable());
    // Cut and copy need Normal echo mode, so these items never take text out of a password-style
    // field.
    items_.value(QStringLiteral("EditCut"))->setEnabled(editable && selection && field->echoMode() == QLineEdit::Normal);
    items_.value(QStringLiteral("EditCopy"))->setEnabled(selection && field->echoMode() == QLineEdit::Normal);
    items_.value(QStringLiteral("EditPaste"))->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    items_.value(QStringLiteral("EditClear"))->setEnabled(editable && selection);
}

void Menu::Untitled4()
{
    QMenu *windows = addMenu(QStringLiteral("Windows"), Localization1::menuWin());
    const auto windowItem = [this](QMenu *menu, const char *name, const QString &text, const char *shortcut = "") {
        QAction *action = addItem(menu, QLatin1String(name), text, QLatin1String(shortcut));
        // Window items work from any of the program's windows, not only from the one whose bar
        // holds them.
        action->setShortcutContext(Qt::ApplicationShortcut);
    };
    windowItem(windows, "WindowsListWin", Localization1::menuImageList(), "Ctrl+1");
    windowItem(windows, "WindowsPictavo", Localization1::menuMainWin(), "Ctrl+2");
    windowItem(windows, "WindowsOptions", Localization1::mnuOptionsWin(), "Ctrl+3");
    windows->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));

    QMenu *positions = windows->addMenu(QStringLiteral("Windows positions"));
    positions->setObjectName(QStringLiteral("menuWinWindowspositions"));
    windowItem(positions, "WinSmall", QStringLiteral("Small (1024 x 768)"));
    windowItem(positions, "WinMedium", QStringLiteral("Medium (1280 x 768)"));
    windowItem(positions, "WinLarge", QStringLiteral("Large (1980 x 1040)"));

    windows->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    windowItem(windows, "WindowsDonate", Localization1::menuDonateWin());
}

void Menu::bind(const QString &itemName, std::function<void()> command)
{
    // The name must be one the constructor added; for an unknown name items_.value gives null and
    // no connection is made.
    QObject::connect(items_.value(itemName), &QAction::triggered, std::move(command));
}

void Menu::attachTo(QMainWindow &window)
{
    // Each call makes a new bar owned by the window; the same QMenu objects appear in every
    // attached bar.
    auto *bar = new QMenuBar(&window);
    for (QMenu *menu : std::as_const(menus_))
        bar->addMenu(menu);
    window.setMenuBar(bar);
}

QAction *Menu::item(const QString &itemName) const
{
    return items_.value(itemName);
}

QMenu *Menu::menu(const QString &menuName) const
{
    for (QMenu *menu : menus_) {
        if (menu->objectName() == menuName)
            return menu;
        // findChild searches recursively, so a submenu such as menuWinWindowspositions is found
        // under Windows; the first match in building order wins.
        if (auto *submenu = menu->findChild<QMenu *>(menuName))
            return submenu;
    }
    return nullptr;
}
