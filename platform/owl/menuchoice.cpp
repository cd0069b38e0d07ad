#include "platform/owl/menuchoice.h"

#include "platform/owl/application.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/window.h"

#include <QCoreApplication>
#include <QObject>

void PostMenuChoice(std::function<TWindow*()> target, int id) {
    auto choice = [target = std::move(target), id] {
        if (TWindow* window = target())
            window->RouteCommand(id);
    };
    // Chosen with a key (Alt+T M): the keys typed after it wait for it and go into what it
    // opens, as behind one of the program's own keys.
    if (TApplication* app = TApplication::GetApplicationObject(); app && KeyPressInDelivery()) {
        app->PostKeyCommand(std::move(choice));
        return;
    }
    // The command may merge a new menu bar, which deletes the menu whose entry was chosen,
    // or pump events; neither is safe while the menu is still handling the click. The
    // choice waits with the application, not with the menu, which may go first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(choice),
                              Qt::QueuedConnection);
}
