#include "platform/owl/inputdelivery.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

int inputDepth = 0;
std::vector<QPointer<QWidget>> waitingWindows;

bool isInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

TInputDelivery::TInputDelivery(const QEvent* event) : Counted(isInput(event)) {
    if (Counted)
        ++inputDepth;
}

TInputDelivery::~TInputDelivery() {
    if (!Counted || --inputDepth > 0)
        return;
    // Posted from inside the event's delivery, the deletions wait for the loop that runs
    // them: past whatever Qt still does with the window.
    for (const QPointer<QWidget>& window : std::exchange(waitingWindows, {}))
        if (window)
            window->deleteLater();
}

void DeleteWidgetLater(QWidget* widget) {
    if (inputDepth > 0 && widget->isWindow())
        waitingWindows.emplace_back(widget);
    else
        widget->deleteLater();
}
