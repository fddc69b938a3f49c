#include "app/OpenRequests.h"

#include "app/App.h"
#include "imagelist/ListWin.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

namespace {

// The main event loop is about to wait: no handler runs. A dialog or a menu
// runs a loop of its own; an add, a batch or a rotation yields from inside a
// handler, and the dispatcher then does not wait. A window that blocks the
// whole program (the about window) counts as a dialog; the welcome sheet,
// which blocks only the viewer, does not.
bool programIsIdle()
{
    if (QThread::currentThread()->loopLevel() != 1 || QApplication::activePopupWidget())
        return false;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal->windowModality() != Qt::ApplicationModal;
}

} // namespace

OpenRequests::OpenRequests()
{
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &OpenRequests::addWhenIdle);
}

void OpenRequests::add(const std::vector<std::filesystem::path> &items)
{
    pending_.push_back(items);
}

void OpenRequests::startAdding()
{
    started_ = true;
}

void OpenRequests::addWhenIdle()
{
    if (!started_ || adding_ || pending_.empty() || !programIsIdle())
        return;
    adding_ = true;
    // Requests that arrive during an add wait in the queue for their turn.
    while (!pending_.empty() && !isQuitting() && programIsIdle()) {
        const std::vector<std::filesystem::path> items = std::move(pending_.front());
        pending_.pop_front();
        listWin()->bringToFront();
        if (!items.empty())
            listWin()->Event_DropObject(items);
    }
    adding_ = false;
}
