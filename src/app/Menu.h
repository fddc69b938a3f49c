#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// The menu bar: File, Edit and Window. Texts are looked up once, when it is
// built. Each item has an internal name by which its command is bound; the
// list and viewer windows show the same menus in their own bars.
class Menu {
public:
    Menu();
    ~Menu();

    void bind(const QString &itemName, std::function<void()> command);
    void attachTo(QMainWindow &window);
    QAction *item(const QString &itemName) const;
    QMenu *menu(const QString &menuName) const;

private:
    void Untitled1();
    void Untitled2();
    void Untitled4();
    QAction *addItem(QMenu *menu, const QString &itemName, const QString &text, const QString &shortcut = {});
    QMenu *addMenu(const QString &menuName, const QString &text);
    void updateEditItems();

    QList<QMenu *> menus_;
    QHash<QString, QAction *> items_;
};
