#include "closeonlytitle.h"

#include <QWidget>

void AskForCloseButtonOnly(QWidget& window) {
    if (window.testAttribute(Qt::WA_X11NetWmWindowTypeToolBar))
        return;
    // The type list is written to the native window, which must exist for it; on other
    // platforms than X11 the attribute is ignored.
    window.winId();
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
}
