#include "platform/owl/inputdelivery.h"

#include "platform/owl/modalhook.h"
#include "platform/owl/pumpstate.h"
#include "platform/owl/window.h"
#include "platform/owl/windowguard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// How often deletions that wait for the program to come back to its own loop look again.
constexpr int waitingRetryMs = 50;

int inputDepth = 0;
// How deep the deliveries of key events are nested.
int keyDepth = 0;
int keyPressInDelivery = 0;
bool nextKeyTyped = false;
std::vector<QPointer<QWidget>> waitingWidgets;
std::vector<TWindowGuard> waitingWindows;
QPointer<QTimer> waitingTimer;

// The marks of MarkMadeNow, kept as a property of the object: 0 (none) is the oldest.
constexpr const char* madeMarkProperty = "qvMadeMark";
std::uint64_t lastMadeMark = 0;

bool madeSince(const QObject* object, std::uint64_t mark) {
    return object && object->property(madeMarkProperty).toULongLong() > mark;
}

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

bool backInOwnLoop() {
    return inputDepth == 0 && !IsModalStepOpen() && !IsPumpingWaitingMessages();
}

void deleteWaiting();

// The deletions run from a timer: the loop that fires it has nothing of the program's own
// code under it, unless a step that nests a loop is open (then they look again later).
void scheduleDeletion(int waitMs) {
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    if (!waitingTimer) {
        waitingTimer = new QTimer(app);
        waitingTimer->setSingleShot(true);
        QObject::connect(waitingTimer, &QTimer::timeout, app, deleteWaiting);
    }
    if (!waitingTimer->isActive() || waitMs < waitingTimer->remainingTime())
        waitingTimer->start(waitMs);
}

// Posted, the widgets' deletions wait for the loop that runs them: past whatever Qt still
// does with them.
void postWidgetDeletions() {
    for (const QPointer<QWidget>& widget : std::exchange(waitingWidgets, {}))
        if (widget)
            widget->deleteLater();
}

void deleteWaiting() {
    if (!backInOwnLoop()) {
        scheduleDeletion(waitingRetryMs);
        return;
    }
    // A window deleted here may let others go in its turn: they join the lists.
    while (!waitingWindows.empty() || !waitingWidgets.empty()) {
        for (const TWindowGuard& guard : std::exchange(waitingWindows, {}))
            if (TWindow* window = guard.Get())
                delete window;
        postWidgetDeletions();
    }
}

} // namespace

int InputDeliveryDepth() {
    return inputDepth;
}

bool IsKeyEvent(const QEvent* event) {
    return event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
           event->type() == QEvent::KeyRelease;
}

TInputDelivery::TInputDelivery(const QEvent* event)
    : Counted(isInput(event)), Key(IsKeyEvent(event)), PressOutside(keyPressInDelivery) {
    if (Counted)
        ++inputDepth;
    if (Key)
        ++keyDepth;
    if (event->type() == QEvent::Shortcut && keyDepth == 0) {
        // An accelerator of a key from the window system: Qt checks such a key against the
        // shortcuts once its shortcut check has been delivered, outside any key's delivery,
        // and delivers no press when one matches. The shortcut stands for the typed key
        // meanwhile.
        const QKeySequence& keys = static_cast<const QShortcutEvent*>(event)->key();
        if (!keys.isEmpty())
            keyPressInDelivery = keys[0].key();
        return;
    }
    if (!Key)
        return;
    const bool typed = event->spontaneous() || std::exchange(nextKeyTyped, false);
    if (typed && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        keyPressInDelivery = static_cast<const QKeyEvent*>(event)->key();
}

bool TInputDelivery::InsideAnotherKey() const {
    return keyDepth > (Key ? 1 : 0);
}

TInputDelivery::~TInputDelivery() {
    keyPressInDelivery = PressOutside;
    if (Key)
        --keyDepth;
    if (!Counted || --inputDepth > 0)
        return;
    // Qt still goes on with the event's window after this: window objects wait for the
    // loop, and widgets are posted for it.
    if (backInOwnLoop())
        postWidgetDeletions();
    if (!waitingWindows.empty() || !waitingWidgets.empty())
        scheduleDeletion(0);
}

void DeleteWidgetLater(QWidget* widget) {
    if (!widget->isWindow() || backInOwnLoop()) {
        widget->deleteLater();
        return;
    }
    widget->hide();
    waitingWidgets.emplace_back(widget);
    scheduleDeletion(0);
}

void MarkMadeNow(QObject* object) {
    object->setProperty(madeMarkProperty, QVariant::fromValue<qulonglong>(++lastMadeMark));
}

std::uint64_t LastMadeMark() {
    return lastMadeMark;
}

void DeleteWaitingMadeSince(std::uint64_t mark, const std::function<bool(const QObject*)>& held) {
    auto free = [&](const QObject* object) {
        return madeSince(object, mark) && !(held && held(object));
    };
    // Only what is closed: a window still shown may be in use after all.
    auto young = [&](TWindow* window) {
        return window && !window->IsWindow() && free(window->GetLifeToken());
    };
    auto youngWidget = [&](QWidget* widget) {
        return widget && !widget->isVisible() && free(widget);
    };
    // A window deleted here may let others go in its turn: they join the lists.
    for (bool deleted = true; deleted;) {
        deleted = false;
        std::vector<TWindowGuard> windows;
        std::erase_if(waitingWindows, [&](const TWindowGuard& guard) {
            if (!young(guard.Get()))
                return false;
            windows.push_back(guard);
            return true;
        });
        for (const TWindowGuard& guard : windows)
            if (TWindow* window = guard.Get()) {
                delete window;
                deleted = true;
            }
        std::vector<QPointer<QWidget>> widgets;
        std::erase_if(waitingWidgets, [&](const QPointer<QWidget>& widget) {
            if (!youngWidget(widget))
                return false;
            widgets.push_back(widget);
            return true;
        });
        // Deleted now: a deletion posted from inside a step waits until the step is over.
        for (const QPointer<QWidget>& widget : widgets)
            if (widget) {
                delete widget.data();
                deleted = true;
            }
    }
}

void DeleteWindowLater(TWindow* window) {
    if (!window)
        return;
    waitingWindows.emplace_back(window);
    scheduleDeletion(0);
}

void NextKeyIsTyped() {
    nextKeyTyped = true;
}

int KeyPressInDelivery() {
    return keyPressInDelivery;
}
