/*
 * Keeps a process-wide list of window pointers that clear when their windows are destroyed;
 * cleared entries are pruned on each register and each query.
 */
#include "platform/ImplicitWindow.h"

namespace {
QList<QPointer<QWidget>> &windows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
} // namespace

void registerImplicitWindow(QWidget *window)
{
    windows().removeAll(nullptr);
    windows().append(window);
}

QList<QPointer<QWidget>> openImplicitWindows()
{
    windows().removeAll(nullptr);
    return windows();
}
