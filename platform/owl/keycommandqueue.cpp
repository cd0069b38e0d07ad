#include "platform/owl/keycommandqueue.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/inputhold.h"
#include "platform/owl/modalhook.h"
#include "platform/owl/openingwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// How soon a command that waits for an open box looks again, and how soon the held keys
// look again for the dialog of a command that has not shown it yet.
constexpr int modalStepPoll = 20;

} // namespace

void TKeyCommandQueue::Post(int key, std::function<void()> command) {
    Commands.push_back(std::move(command));
    PostedKey = key;
    PostedPressToPass = ShortcutCheckInDelivery();
    PostedReleaseToPass = true;
    Schedule();
}

bool TKeyCommandQueue::PassesAsPosted(const QEvent& event) {
    if (PostedKey == 0)
        return false;
    const bool same = static_cast<const QKeyEvent&>(event).key() == PostedKey;
    switch (event.type()) {
    case QEvent::KeyPress:
        if (same && PostedPressToPass) {
            PostedPressToPass = false;
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (same && PostedReleaseToPass) {
            PostedKey = 0;
            PostedReleaseToPass = false;
            return true;
        }
        return false;
    default:
        break;
    }
    // Another press (or this key typed again): the posted key's own press has gone by.
    PostedPressToPass = false;
    return false;
}

void TKeyCommandQueue::ReleaseKeys() {
    if (Holding > 0 && --Holding == 0 && !Held.empty())
        Schedule();
}

bool TKeyCommandQueue::Holds(QObject* receiver, QEvent* event) {
    if (!IsKeyEvent(event))
        return false;
    // A held key delivered again passes; a key from the window system that comes while it
    // is delivered (in a box that it opened) is one typed after it.
    const bool fromWindowSystem = receiver->isWindowType() && event->spontaneous();
    if (Delivering && !fromWindowSystem)
        return false;
    if (PassesAsPosted(*event))
        return false;
    // Keys already waiting go first (but for a hold of input, which refuses what comes
    // meanwhile with its notice); a key meant for another window than the one that has
    // just opened goes into that one; a key for a window that has closed waits for the
    // next one to have the keyboard.
    const bool behindHeld = !Held.empty() && !(Commands.empty() && TInputHold::Active());
    const bool pastOpening = HeadedPastOpeningWindow(receiver);
    // The release of a key whose press reached the window before it closed (the Esc that
    // closed it) means nothing to the next one: it is not waited for, nor does it hold up
    // the keys behind it.
    const bool toClosed = event->spontaneous() && event->type() != QEvent::KeyRelease &&
                          HeadedForClosedWindow(receiver);
    if (!behindHeld && !pastOpening && !toClosed) {
        if (Commands.empty() && (Holding == 0 || TInputHold::Active()))
            return false;
        // A box or a menu is open (the commands wait for it): its keys are its own.
        if (IsModalStepOpen())
            return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // No shortcut now: the press follows, and checks its shortcut when it is delivered
        // where it goes.
        event->accept();
        return true;
    }
    THeldKey held = THeldKey::Of(receiver, *static_cast<QKeyEvent*>(event));
    if (pastOpening && !behindHeld && Commands.empty() && KeysMayGo()) {
        Deliver(held, KeyReceiverIn(*OpeningWindow()));
        return true;
    }
    Held.push_back(std::move(held));
    if (Commands.empty())
        Schedule();
    return true;
}

void TKeyCommandQueue::Schedule() {
    if (Scheduled || Running)
        return;
    Scheduled = true;
    QMetaObject::invokeMethod(
        &Context, [this] { Run(); }, Qt::QueuedConnection);
}

void TKeyCommandQueue::LookAgainSoon() {
    if (LookingAgain)
        return;
    LookingAgain = true;
    QTimer::singleShot(modalStepPoll, &Context, [this] {
        LookingAgain = false;
        Schedule();
    });
}

void TKeyCommandQueue::Run() {
    Scheduled = false;
    if (Running)
        return;
    if (IsModalStepOpen() && !(Commands.empty() && KeysMayGo())) {
        // A box or a menu opened since (a click's) and this is its loop: the commands and
        // the keys behind them wait until it is answered.
        LookAgainSoon();
        return;
    }
    // A command may end in an error that jumps out of it: what is left runs on the next
    // turn of the loop.
    struct TRunning {
        explicit TRunning(TKeyCommandQueue& queue) : Queue(queue) { Queue.Running = true; }
        ~TRunning() {
            Queue.Running = false;
            if (!Queue.Commands.empty() ||
                (!Queue.Held.empty() && Queue.KeysMayGo() && ReceiverNow(Queue.Held.front())))
                Queue.Schedule();
            else if (!Queue.Held.empty() && Queue.KeysMayGo())
                Queue.WatchFocus(); // a window closed; the next has not got the keyboard yet
        }
        TRunning(const TRunning&) = delete;
        TRunning& operator=(const TRunning&) = delete;
        TKeyCommandQueue& Queue;
    } running(*this);
    for (;;) {
        if (!Commands.empty()) {
            std::function<void()> command = std::move(Commands.front());
            Commands.pop_front();
            if (!Held.empty())
                WatchForModalStep();
            command();
        } else if (!Held.empty() && KeysMayGo()) {
            if (!ReceiverNow(Held.front()))
                break;
            THeldKey held = std::move(Held.front());
            Held.pop_front();
            // A key that opens a box (an Enter that shows an error) hands the rest to it.
            if (!Held.empty())
                WatchForModalStep();
            Deliver(held, nullptr);
        } else {
            break;
        }
    }
}

void TKeyCommandQueue::WatchForModalStep() {
    if (Watching)
        return;
    Watching = true;
    // Runs inside the loop of the dialog the command opens (or of the work that processes
    // waiting messages, where it looks again a moment later).
    QTimer::singleShot(0, &Context, [this] {
        Watching = false;
        HandOverToModalStep();
    });
}

void TKeyCommandQueue::HandOverToModalStep() {
    if (!Running || Held.empty())
        return;
    QWidget* step = QApplication::activeModalWidget();
    // The dialog takes the keys once it is shown, whether or not the window manager has
    // given it the keyboard yet: they reach the widget that has the focus in it.
    if (!step || !step->isVisible()) {
        if (!Watching) {
            Watching = true;
            QTimer::singleShot(modalStepPoll, &Context, [this] {
                Watching = false;
                HandOverToModalStep();
            });
        }
        return;
    }
    // One key at a time, each to the widget of the dialog that has the focus then; a key
    // that closes the dialog (Return, Esc) leaves the rest for what comes after it.
    const QPointer<QWidget> dialog(step);
    while (!Held.empty() && dialog && dialog->isVisible() &&
           QApplication::activeModalWidget() == dialog) {
        THeldKey held = std::move(Held.front());
        Held.pop_front();
        Deliver(held, KeyReceiverIn(*dialog));
    }
}

QObject* TKeyCommandQueue::ReceiverNow(const THeldKey& held) {
    // The window the key was typed into may have closed or lost the focus to another one
    // since.
    if (QWidget* receiver = TypedAheadKeyReceiver())
        return receiver;
    auto* widget = qobject_cast<QWidget*>(held.Receiver.data());
    if (held.Receiver && (!widget || widget->window()->isVisible()) &&
        !HeadedForClosedWindow(held.Receiver))
        return held.Receiver;
    return nullptr;
}

void TKeyCommandQueue::WatchFocus() {
    if (WatchingFocus || !QCoreApplication::instance())
        return;
    WatchingFocus = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &Context, [this](QWindow* focus) {
        if (focus && !Held.empty() && KeysMayGo())
            Schedule();
    });
}

bool TKeyCommandQueue::Deliver(const THeldKey& held, QObject* receiver) {
    if (!receiver)
        receiver = ReceiverNow(held);
    if (!receiver)
        return false;
    const bool outer = std::exchange(Delivering, true);
    struct TDelivered {
        bool& Flag;
        bool Before;
        ~TDelivered() { Flag = Before; }
    } delivered{Delivering, outer};
    held.SendTo(receiver);
    return true;
}
