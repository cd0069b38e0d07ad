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
    return focus == &Bar && Before ? Before.data() : focus;
}

bool TMenuBarFocus::eventFilter(QObject* watched, QEvent* event) {
    // The bar holds the focus and an Alt+letter comes: the widget before it gets the focus
    // back first (which ends the bar's key mode), so that the bar remembers that widget.
    if (watched == &Bar && event->type() == QEvent::Shortcut && Bar.hasFocus() && Before &&
        Before->isVisible() && Before->isEnabled())
        Before->setFocus(Qt::MenuBarFocusReason);
    return false;
}
