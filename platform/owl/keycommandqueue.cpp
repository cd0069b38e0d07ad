#include "platform/owl/keycommandqueue.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/inputhold.h"
#include "platform/owl/modalhook.h"
#include "platform/owl/openingwindow.h"
#include "platform/owl/pumpstate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// How soon a command that waits for an open box looks again, and how soon the held keys
// look again for the dialog of a command that has not opened it yet, or for the window
// that has opened to have the keyboard.
constexpr int modalStepPoll = 20;

// A key that no window takes: the user hears it went nowhere.
void RefuseKey(const THeldKey& held) {
    if (held.Type == QEvent::KeyPress)
        QApplication::beep();
}

} // namespace

void TKeyCommandQueue::Post(int key, std::function<void()> command) {
    Commands.push_back(std::move(command));
    PostedKey = key;
    Schedule();
}

void TKeyCommandQueue::HoldKeys() {
    if (Holding++ == 0)
        BoxBeforeStep = QApplication::activeModalWidget();
}

void TKeyCommandQueue::ReleaseKeys(QObject* into) {
    if (Holding == 0)
        return;
    BringBackStepKeys();
    if (into)
        for (THeldKey& held : Held)
            held.Receiver = into;
    if (--Holding == 0 && !Held.empty())
        Schedule();
}

void TKeyCommandQueue::DropKeys() {
    if (Holding == 0)
        return;
    BringBackStepKeys();
    for (const THeldKey& held : Held)
        RefuseKey(held);
    Held.clear();
    --Holding;
}

bool TKeyCommandQueue::StepBoxOpen() const {
    QWidget* box = QApplication::activeModalWidget();
    return Holding > 0 && box && box != BoxBeforeStep;
}

void TKeyCommandQueue::SetStepKeysAsideForItsBox() {
    QWidget* box = StepBoxOpen() ? QApplication::activeModalWidget() : nullptr;
    if (!box) {
        BringBackStepKeys();
        return;
    }
    if (box == StepBox)
        return;
    // The keys held so far were typed before the box showed: they wait for the step's end,
    // and those typed from now on are the box's (Return, Esc and its letters answer it).
    StepBox = box;
    KeptForStep.insert(KeptForStep.end(), std::make_move_iterator(Held.begin()),
                       std::make_move_iterator(Held.end()));
    Held.clear();
}

void TKeyCommandQueue::BringBackStepKeys() {
    StepBox = nullptr;
    Held.insert(Held.begin(), std::make_move_iterator(KeptForStep.begin()),
                std::make_move_iterator(KeptForStep.end()));
    KeptForStep.clear();
}

bool TKeyCommandQueue::Holds(QObject* receiver, QEvent* event) {
    // The key being delivered again passes; one from the window system that comes while it
    // is delivered (inside the box it opened) is typed after it, and after any still held.
    if (!IsKeyEvent(event) || (Delivering && !event->spontaneous()))
        return false;
    // Esc typed while the progress window of a work under way shows stops the work now, as
    // its Cancel does, also when keys typed before it wait (for the work's end, or for a
    // step that the work is part of, which then drops them).
    if (QWidget* work = TInputHold::WorkStoppedBy(receiver, *event))
        return PassToWorkWindow(*work, receiver, event);
    SetStepKeysAsideForItsBox();
    // The running command had a question of its answered since it began: a key that comes
    // now was typed behind that answer.
    const bool answeredMeanwhile = Running && ModalStepsAnswered() != AnsweredBeforeCommand;
    // Keys already waiting go first (but for a hold of input, which refuses what comes
    // meanwhile with its notice, unless they wait behind an answer or for the end of a step
    // that holds them: below); a key meant for another window than the one that has just
    // opened waits until that one has the keyboard.
    const bool behindHeld = !Held.empty() && (!Commands.empty() || !TInputHold::Active() ||
                                              answeredMeanwhile || Holding > 0);
    // A key typed into a window that has closed since (a key before it closed it or answered
    // its question), or one that comes while the keyboard is on its way from such a window
    // to the next, waits for the window that takes the keyboard next. The release of a key
    // whose press reached the window before it closed (the Esc that closed it) means nothing
    // to the next one: it is not held, nor does it hold up the keys behind it.
    // So does one that comes while a command runs, after a question of its was answered and
    // before it asks the next (File > Exit asks about one changed document after the other):
    // it is typed behind that answer, for the next question or what has the keyboard after
    // the command. Also while the work that the answer began holds input (the save that Yes
    // asks for, the load of the file that the Open dialog names): its progress window, which
    // the window manager gives the keyboard, would refuse the keys typed on behind the
    // answer, and they were never meant for it. The keys it keeps (Esc, Tab) reach it,
    // unless keys typed before them wait.
    const bool behindAnswer = answeredMeanwhile && !IsModalStepOpen() &&
                              (!TInputHold::Active() || !TInputHold::IsWorkWindowKey(*event));
    // A question of the running command whose window has gone while its step has not
    // returned yet (Return closed the Open dialog; the command goes on to open the file
    // once the dialog's loop has ended): a key that comes meanwhile, for the window under the
    // dialog, which has the keyboard again, is typed behind the answer too.
    const bool answerReturning = Running && ModalDepth() > 0 &&
                                 !QApplication::activeModalWidget() &&
                                 !QApplication::activePopupWidget();
    const bool forNextWindow =
        event->spontaneous() && event->type() != QEvent::KeyRelease &&
        (HeadedForClosedWindow(receiver) || KeyboardOnItsWay() || behindAnswer || answerReturning);
    if (!behindHeld && !forNextWindow && !HeadedPastOpeningWindow(receiver)) {
        // A step that holds the keys (a document's opening) holds them also while its work
        // holds input, but for the keys its work window keeps (Esc stops the work).
        if (Commands.empty() &&
            (Holding == 0 || (TInputHold::Active() && TInputHold::IsWorkWindowKey(*event))))
            return false;
        // A box or a menu is open (the commands wait for it): its keys are its own.
        if (IsModalStepOpen())
            return false;
    }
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
    Held.push_back(THeldKey::Of(receiver, *key));
    if (Running)
        WatchForModalStep(); // for the running command's next question
    else if (Commands.empty())
        Schedule();
    return true;
}

bool TKeyCommandQueue::KeysMayGo() const {
    return (Holding == 0 || StepBoxOpen()) && !OpeningWindow() && !KeyboardOnItsWay() &&
           (Held.empty() || ReceiverNow(Held.front()));
}

void TKeyCommandQueue::DropReleasesGoingNowhere() {
    while (!Held.empty() && Held.front().Type == QEvent::KeyRelease && !ReceiverNow(Held.front()))
        Held.pop_front();
}

QObject* TKeyCommandQueue::ReceiverNow(const THeldKey& held) {
    // The window that has the keyboard now, else the one the key was typed into while it
    // is still there.
    if (QWidget* receiver = TypedAheadKeyReceiver())
        return receiver;
    if (!held.Receiver)
        return nullptr;
    if (auto* widget = qobject_cast<QWidget*>(held.Receiver.data()))
        return widget->isVisible() ? widget : nullptr;
    if (auto* window = qobject_cast<QWindow*>(held.Receiver.data()))
        return window->isVisible() ? window : nullptr;
    return held.Receiver;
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
    SetStepKeysAsideForItsBox();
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
            if (!Queue.Commands.empty() || (!Queue.Held.empty() && Queue.KeysMayGo()))
                Queue.Schedule();
            else if (!Queue.Held.empty() && Queue.Holding == 0)
                Queue.LookAgainSoon(); // a window on its way to the keyboard
        }
        TRunning(const TRunning&) = delete;
        TRunning& operator=(const TRunning&) = delete;
        TKeyCommandQueue& Queue;
    } running(*this);
    for (;;) {
        if (!Commands.empty()) {
            std::function<void()> command = std::move(Commands.front());
            Commands.pop_front();
            // From now on its key is a key like the others: a release of it that comes after
            // the window the command opens waits with the keys for that window, and a press
            // of it again is typed ahead too.
            if (Commands.empty())
                PostedKey = 0;
            if (!Held.empty())
                WatchForModalStep();
            AnsweredBeforeCommand = ModalStepsAnswered();
            command();
            continue;
        }
        DropReleasesGoingNowhere();
        if (Held.empty() || !KeysMayGo())
            break;
        THeldKey held = std::move(Held.front());
        Held.pop_front();
        // A key that opens a box (an Enter that shows an error) hands the rest to it.
        if (!Held.empty())
            WatchForModalStep();
        Deliver(held, nullptr);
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
    // A box of a step that the command began (the opening of the file it asked for) takes
    // only the keys typed while it is open: those held wait aside for the step's end.
    SetStepKeysAsideForItsBox();
    if (StepBoxOpen())
        return;
    QWidget* step = QApplication::activeModalWidget();
    // The dialog takes the keys once the window manager has given it the keyboard (then
    // they reach it as typed keys do: a name field that has the focus completes a name as
    // it is typed), however long that takes.
    if (!step || !step->isVisible() || OpeningWindow() == step) {
        if (!step)
            HandOverEscToWorkWindow();
        if (!Held.empty() && !Watching) {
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
        // A key that opens a box over the dialog (a Return for a name that no file has)
        // hands the rest to it: its own release among them, which holds up the keys behind.
        if (!Held.empty())
            WatchForModalStep();
        Deliver(held, KeyReceiverIn(*dialog));
        // The release of the key that closed the dialog goes with it, as one typed does: it
        // means nothing to the window that takes the keyboard next, and must not hold up the
        // keys typed behind it until a window has the keyboard (the window manager may give
        // it to none when the dialog closes before it had it).
        if ((!dialog || !dialog->isVisible()) && held.Type == QEvent::KeyPress && !Held.empty() &&
            Held.front().Type == QEvent::KeyRelease && Held.front().Key == held.Key)
            Held.pop_front();
    }
}

void TKeyCommandQueue::HandOverEscToWorkWindow() {
    QWidget* work = TInputHold::ShownWorkWindow();
    if (!work)
        return;
    // The first key pressed among the held ones, past the releases of keys pressed before
    // (the command's own) and modifiers pressed alone.
    auto isPress = [](const THeldKey& held) {
        return held.Type == QEvent::KeyPress && !TInputHold::IsModifierKey(held.Key);
    };
    const auto press = std::find_if(Held.begin(), Held.end(), isPress);
    if (press == Held.end() ||
        !TInputHold::IsStopKey(press->Key, Qt::KeyboardModifiers(press->Modifiers)))
        return;
    // The Esc and its release, wherever it waits.
    const THeldKey escape = *press;
    Held.erase(press);
    const auto release = std::find_if(Held.begin(), Held.end(), [](const THeldKey& held) {
        return held.Type == QEvent::KeyRelease && held.Key == Qt::Key_Escape;
    });
    std::optional<THeldKey> escapeRelease;
    if (release != Held.end()) {
        escapeRelease = *release;
        Held.erase(release);
    }
    const QPointer<QWidget> window(work);
    Deliver(escape, KeyReceiverIn(*work));
    if (escapeRelease && window && window->isVisible())
        Deliver(*escapeRelease, KeyReceiverIn(*window));
}

bool TKeyCommandQueue::PassToWorkWindow(QWidget& work, QObject* receiver, QEvent* event) {
    if (TopLevelOf(receiver) == &work)
        return false; // it goes there as it is
    // Typed into a window that the work holds (the keyboard is still there): the key goes
    // to the work window instead of being refused; its shortcut check makes it no shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    Deliver(THeldKey::Of(receiver, *static_cast<QKeyEvent*>(event)), KeyReceiverIn(work));
    return true;
}

void TKeyCommandQueue::Deliver(const THeldKey& held, QObject* receiver) {
    // The key goes into the window the command opened, else where the focus is now: the
    // window it was typed into may have closed or lost the focus to another one since.
    if (!receiver)
        receiver = ReceiverNow(held);
    if (!receiver) {
        RefuseKey(held);
        return;
    }
    // A key may be delivered inside the delivery of another (an Esc for the work that the
    // key before it began): the flag is the outer one's again afterwards.
    struct TDelivered {
        bool& Flag;
        bool Before;
        ~TDelivered() { Flag = Before; }
    } delivered{Delivering, Delivering};
    Delivering = true;
    held.SendTo(receiver);
}
