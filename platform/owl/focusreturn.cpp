#include "platform/owl/focusreturn.h"

#include <QApplication>

TFocusReturn::TFocusReturn(QWidget* fallback)
    : Widget(QApplication::focusWidget() ? QApplication::focusWidget() : fallback) {}

TFocusReturn::~TFocusReturn() {
    // A widget closed or hidden meanwhile leaves the focus where it is.
    if (!Widget || !Widget->isVisible() || !Widget->isEnabled())
        return;
    Widget->window()->activateWindow();
    Widget->setFocus(Qt::OtherFocusReason);
}
