#include "platform/owl/inputhold.h"

#include "platform/owl/openingwindow.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

std::vector<TInputHold*> activeHolds;

enum class TInput { None, Press, Other, Close };

TInput inputOf(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return TInput::Press;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return TInput::Other;
    case QEvent::Close:
        return TInput::Close;
    default:
        return TInput::None;
    }
}

bool isKey(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride;
}

bool isModifierKey(const QEvent& event) {
    return isKey(event) && TInputHold::IsModifierKey(static_cast<const QKeyEvent&>(event).key());
}

// The keys the work window keeps: those that move between its buttons and Esc. Any other
// is typing meant for the windows the work holds (a letter, Space or Return typed ahead
// would otherwise press the work window's Cancel or go nowhere).
bool isWorkWindowKey(const QEvent& event) {
    if (!isKey(event) || isModifierKey(event))
        return true;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (TInputHold::IsStopKey(key.key(), key.modifiers()))
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

// The top-level window that the event is meant for: a widget's own, or that of the
// widget a shortcut or an action belongs to.
QWidget* windowOf(QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget && receiver)
        widget = qobject_cast<QWidget*>(receiver->parent());
    return widget ? widget->window() : nullptr;
}

} // namespace

TInputHold::TInputHold(QWidget* workWindow, std::function<void()> refused)
    : Work(workWindow), Refused(std::move(refused)) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != workWindow)
            Windows.emplace_back(window);
    activeHolds.push_back(this);
}

TInputHold::~TInputHold() {
    std::erase(activeHolds, this);
    for (const QPointer<QWidget>& kept : KeptCloses)
        if (QWidget* window = kept.data())
            QTimer::singleShot(0, window, [window] { window->close(); });
}

bool TInputHold::Holds(const QWidget* window) const {
    return std::any_of(Windows.begin(), Windows.end(),
                       [window](const QPointer<QWidget>& held) { return held == window; });
}

bool TInputHold::KeptCloseOf(const QWidget* window) const {
    return window &&
           std::any_of(KeptCloses.begin(), KeptCloses.end(),
                       [window](const QPointer<QWidget>& kept) { return kept == window; });
}

bool TInputHold::Active() {
    return !activeHolds.empty();
}

bool TInputHold::IsModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_Meta;
}

QWidget* TInputHold::ShownWorkWindow() {
    if (activeHolds.empty())
        return nullptr;
    QWidget* work = activeHolds.back()->Work.data();
    return work && work->isVisible() ? work : nullptr;
}

bool TInputHold::IsStopKey(int key, Qt::KeyboardModifiers modifiers) {
    return key == Qt::Key_Escape &&
           !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QWidget* TInputHold::WorkStoppedBy(QObject* receiver, const QEvent& event) {
    QWidget* work = ShownWorkWindow();
    if (!work || (!isKey(event) && event.type() != QEvent::KeyRelease))
        return nullptr;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!IsStopKey(key.key(), key.modifiers()))
        return nullptr;
    const QWidget* window = TopLevelOf(receiver);
    const bool held = std::any_of(activeHolds.begin(), activeHolds.end(),
                                  [window](const TInputHold* hold) { return hold->Holds(window); });
    return window && (window == work || held) ? work : nullptr;
}

bool TInputHold::IsWorkWindowKey(const QEvent& event) {
    return isWorkWindowKey(event);
}

bool TInputHold::Refuses(QObject* receiver, QEvent* event) {
    if (activeHolds.empty())
        return false;
    const TInput input = inputOf(*event);
    if (input == TInput::None)
        return false;
    QWidget* window = windowOf(receiver);
    if (!window)
        return false;
    // The latest hold that holds the window answers for it; a key that the work window has
    // no use for counts as meant for the others.
    auto holding = std::find_if(activeHolds.rbegin(), activeHolds.rend(),
                                [window](const TInputHold* hold) { return hold->Holds(window); });
    if (holding == activeHolds.rend() && !isWorkWindowKey(*event))
        holding = std::find_if(activeHolds.rbegin(), activeHolds.rend(),
                               [window](const TInputHold* hold) { return hold->Work == window; });
    if (holding == activeHolds.rend())
        return false;
    TInputHold& hold = **holding;
    switch (input) {
    case TInput::Close:
        // Only a window's own close waits: a close that reaches its child widgets (an MDI
        // document's frame) is a click or a key, refused above.
        if (receiver != window)
            return false;
        if (!hold.KeptCloseOf(window))
            hold.KeptCloses.emplace_back(window);
        event->ignore();
        return true;
    case TInput::Press:
        if (hold.Refused && !isModifierKey(*event))
            hold.Refused();
        return true;
    default:
        // An accepted shortcut check makes the key no shortcut: the press then comes and
        // is refused.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
}
