#include "platform/owl/keycommandqueue.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/modalhook.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <utility>

void TKeyCommandQueue::Post(int key, std::function<void()> command) {
    Commands.push_back(std::move(command));
    PostedKey = key;
    Schedule();
}

bool TKeyCommandQueue::Holds(QObject* receiver, QEvent* event) {
    if (Commands.empty())
        return false;
    if (!IsKeyEvent(event))
        return false;
    const QEvent::Type type = event->type();
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == PostedKey) {
        if (type == QEvent::KeyRelease)
            PostedKey = 0;
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // No shortcut now: the press follows, is held, and checks its shortcut when it
        // is delivered again.
        event->accept();
        return true;
    }
    Held.push_back({receiver, type, key->key(), static_cast<int>(key->modifiers()),
                    key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers(),
                    key->text(), key->isAutoRepeat(), key->count()});
    return true;
}

void TKeyCommandQueue::Schedule() {
    if (Scheduled || Running)
        return;
    Scheduled = true;
    QMetaObject::invokeMethod(
        &Context, [this] { Run(); }, Qt::QueuedConnection);
}

void TKeyCommandQueue::Run() {
    Scheduled = false;
    if (Running)
        return;
    if (IsModalStepOpen()) {
        // A box or a menu opened since (a click's) and this is its loop, where the keys
        // typed before it would reach the window under it: they go, as Qt drops the keys
        // for a window that a modal one covers.
        Commands.clear();
        Held.clear();
        return;
    }
    // A command may end in an error that jumps out of it: what is left runs on the next
    // turn of the loop.
    struct TRunning {
        explicit TRunning(TKeyCommandQueue& queue) : Queue(queue) { Queue.Running = true; }
        ~TRunning() {
            Queue.Running = false;
            if (!Queue.Commands.empty() || !Queue.Held.empty())
                Queue.Schedule();
        }
        TRunning(const TRunning&) = delete;
        TRunning& operator=(const TRunning&) = delete;
        TKeyCommandQueue& Queue;
    } running(*this);
    // Keys that arrive while a command runs its loop are that loop's (a dialog's); the
    // keys held before it wait until it is done.
    for (;;) {
        if (!Commands.empty()) {
            std::function<void()> command = std::move(Commands.front());
            Commands.pop_front();
            command();
        } else if (!Held.empty()) {
            THeldKey held = std::move(Held.front());
            Held.pop_front();
            Deliver(held);
        } else {
            break;
        }
    }
}

void TKeyCommandQueue::Deliver(const THeldKey& held) {
    if (!held.Receiver)
        return; // its window has gone: the key reaches nothing
    // Not marked as coming from the window system, so that a press checks its shortcut
    // first, as a press typed now does.
    QKeyEvent event(static_cast<QEvent::Type>(held.Type), held.Key,
                    Qt::KeyboardModifiers(held.Modifiers), held.ScanCode, held.VirtualKey,
                    held.NativeModifiers, held.Text, held.AutoRepeat,
                    static_cast<quint16>(held.Count));
    QCoreApplication::sendEvent(held.Receiver, &event);
}
