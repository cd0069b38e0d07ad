#include "closeonlytitle.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* askedProperty = "qvCloseButtonOnly";

void applyToolBarType(QWidget& window) {
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, false);
    window.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar, true);
}

// The type is written to the native window, and a window whose flags change after it was
// made gets a new one: it is written again each time the window is about to show.
class TToolBarTypeKeeper : public QObject {
public:
    explicit TToolBarTypeKeeper(QWidget& window) : QObject(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            applyToolBarType(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void AskForCloseButtonOnly(QWidget& window) {
    if (window.property(askedProperty).toBool())
        return;
    window.setProperty(askedProperty, true);
    // On other platforms than X11 the attribute is ignored.
    window.winId();
    applyToolBarType(window);
    window.installEventFilter(new TToolBarTypeKeeper(window));
}
