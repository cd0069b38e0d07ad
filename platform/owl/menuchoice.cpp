#include "platform/owl/menuchoice.h"

#include "platform/owl/window.h"

#include <QCoreApplication>
#include <QObject>

void PostMenuChoice(std::function<TWindow*()> target, int id) {
    // The command may merge a new menu bar, which deletes the menu whose entry was chosen,
    // or pump events; neither is safe while the menu is still handling the click. The
    // choice waits with the application, not with the menu, which may go first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target = std::move(target), id] {
            if (TWindow* window = target())
                window->RouteCommand(id);
        },
        Qt::QueuedConnection);
}
