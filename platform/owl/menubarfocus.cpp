#include "platform/owl/menubarfocus.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>

TMenuBarFocus::TMenuBarFocus(QMenuBar& bar) : QObject(&bar), Bar(bar) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != &Bar && now->window() == Bar.window())
            Before = now;
    });
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus != &bar && focus->window() == bar.window())
        Before = focus;
    bar.installEventFilter(this);
}

QWidget* TMenuBarFocus::WorkFocus() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == &Bar && Before)
        return Before.data();
    // No widget has the focus for a moment after a menu closes (the keyboard is on its way
    // back from it): a command chosen there is meant for the widget that had it.
    if (!focus && Before && Before->isVisible())
        return Before.data();
    return focus;
}

bool TMenuBarFocus::eventFilter(QObject* watched, QEvent* event) {
    // The bar holds the focus and an Alt+letter comes: the widget before it gets the focus
    // back first (which ends the bar's key mode), so that the bar remembers that widget.
    if (watched == &Bar && event->type() == QEvent::Shortcut && Bar.hasFocus() && Before &&
        Before->isVisible() && Before->isEnabled())
        Before->setFocus(Qt::MenuBarFocusReason);
    return false;
}
