#include "platform/owl/application.h"
#include "platform/owl/pumpstate.h"

#include "numerics/recovery.h"
#include "platform/owl/buttonkeys.h"
#include "platform/owl/framewindow.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/inputhold.h"
#include "platform/owl/longstep.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/modaltypeahead.h"
#include "platform/owl/openingwindow.h"
#include "resources/commandids.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <clocale>

namespace {

TApplication* currentApplication = nullptr;

// The Qt application whose every event passes the input holds (inputhold.h) and the
// application object's pre-filter first.
class TQtApplication : public QApplication {
    // The document area watches every key of the program to step through the documents on
    // Ctrl+Tab and on a long press of Ctrl, and takes a dialog that a document opened for
    // one of its own windows. Such a dialog keeps these keys (Ctrl+Tab turns its pages):
    // while one of them is delivered, the area does not watch.
    static QMdiArea* documentAreaToPass(QObject* receiver, QEvent* event) {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return nullptr;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier) && key->key() != Qt::Key_Control)
            return nullptr;
        auto* widget = qobject_cast<QWidget*>(receiver);
        for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
            if (auto* area = qobject_cast<QMdiArea*>(up))
                return area->window() == widget->window() ? nullptr : area;
        return nullptr;
    }

    class TPassedArea {
    public:
        TPassedArea(QApplication& app, QMdiArea& area) : App(app), Area(area) {
            App.removeEventFilter(&Area);
        }
        ~TPassedArea() { App.installEventFilter(&Area); }
        TPassedArea(const TPassedArea&) = delete;
        TPassedArea& operator=(const TPassedArea&) = delete;

    private:
        QApplication& App;
        QMdiArea& Area;
    };

public:
    TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {
        setQuitOnLastWindowClosed(false);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Close || !receiver->isWidgetType())
            return deliver(receiver, event);
        // A window that takes its close is hidden once the close returns.
        const QPointer<QWidget> window(static_cast<QWidget*>(receiver));
        const bool delivered = deliver(receiver, event);
        if (window && event->isAccepted())
            PassKeyboardOnFromClosingWindow(*window);
        return delivered;
    }

private:
    bool deliver(QObject* receiver, QEvent* event) {
        TInputDelivery delivery(event);
        NoteOpeningWindow(receiver, event);
        try {
            // Only a key that comes from the window system may be held behind a waiting
            // key command or for a window that is opening, not one sent from inside
            // another key's delivery (a held key delivered again, a key a widget passes on).
            if (currentApplication && (event->spontaneous() || !delivery.InsideAnotherKey()) &&
                currentApplication->HoldsKeyBehindCommand(receiver, event))
                return true;
            if (TInputHold::Refuses(receiver, event))
                return true;
            if (currentApplication && !TInputHold::Active() &&
                currentApplication->PreFilter(receiver, event))
                return true;
            if (ClickButtonPressedByKey(receiver, event))
                return true;
            if (QMdiArea* area = documentAreaToPass(receiver, event)) {
                TPassedArea passed(*this, *area);
                return QApplication::notify(receiver, event);
            }
            return QApplication::notify(receiver, event);
        } catch (const qv::RecoveryJump&) {
            // A computation that reported its error and jumped back: the error was shown,
            // the event is done with.
            return true;
        }
    }
};

unsigned keyState(Qt::KeyboardModifiers modifiers) {
    unsigned state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

} // namespace

DEFINE_RESPONSE_TABLE1(TApplication, TEventHandler)
EV_COMMAND(qv::cmd::Exit, CmExit), END_RESPONSE_TABLE;

TCmdLine::TCmdLine(std::vector<std::string> arguments) : Arguments(std::move(arguments)) {}

TCmdLine::TKind TCmdLine::NextToken() {
    if (Next >= Arguments.size()) {
        Kind = Done;
        Token.clear();
        return Kind;
    }
    const std::string& argument = Arguments[Next++];
    // An option is a dash or slash and letters only, so that absolute paths stay names.
    bool option = argument.size() > 1 && (argument[0] == '-' || argument[0] == '/') &&
                  std::all_of(argument.begin() + 1, argument.end(),
                              [](unsigned char c) { return std::isalpha(c); });
    if (option) {
        Kind = Option;
        Token = argument.substr(1);
    } else {
        Kind = Name;
        Token = argument;
    }
    return Kind;
}

QApplication& TApplication::EnsureQtApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // Made once per process and kept: Qt is not meant to be started twice.
    static int argc = 1;
    static char name[] = "quarvel";
    static char* argv[] = {name, nullptr};
    auto* app = new TQtApplication(argc, argv);
    // Qt takes the C library's locale from the environment; numbers are written and read
    // by C functions that must always use the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    WatchOpeningWindows(*app);
    KeepKeysTypedAheadOfDialogs(*app);
    return *app;
}

TApplication* TApplication::GetApplicationObject() {
    return currentApplication;
}

TApplication::TApplication(const char* name, std::vector<std::string> arguments)
    : Name(name ? name : ""), Arguments(std::move(arguments)) {
    EnsureQtApplication();
    currentApplication = this;
    IdleConnection =
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [this] { OnAboutToBlock(); });
}

TApplication::~TApplication() {
    QObject::disconnect(IdleConnection);
    if (MainWindow)
        MainWindow->Destroy();
    delete MainWindow;
    MainWindow = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (currentApplication == this)
        currentApplication = nullptr;
}

int TApplication::Run() {
    InitInstance();
    return TermInstance(MessageLoop());
}

void TApplication::InitInstance() {
    InitMainWindow();
    if (MainWindow) {
        MainWindow->Create();
        MainWindow->Show(CmdShow);
    }
}

void TApplication::InitMainWindow() {
    if (!MainWindow)
        SetMainWindow(new TFrameWindow(nullptr, Name.c_str()));
}

int TApplication::MessageLoop() {
    if (!MainWindow || !MainWindow->IsWindow())
        return 0;
    InLoop = true;
    int status = QApplication::exec();
    InLoop = false;
    return status;
}

void TApplication::EndLoop(int status) {
    QCoreApplication::exit(status);
}

void TApplication::MainWindowDestroyed() {
    if (InLoop)
        EndLoop(0);
}

void TApplication::CmExit() {
    if (MainWindow)
        MainWindow->CloseWindow();
}

void TApplication::SetMainWindow(TFrameWindow* window) {
    if (window == MainWindow)
        return;
    if (MainWindow)
        MainWindow->Destroy();
    delete MainWindow;
    MainWindow = window;
}

bool TApplication::CanClose() {
    return !MainWindow || MainWindow->CanClose();
}

bool TApplication::IdleAction(long idleCount) {
    return MainWindow && MainWindow->IsWindow() && MainWindow->IdleAction(idleCount);
}

void TApplication::OnAboutToBlock() {
    if (InIdle)
        return;
    InIdle = true;
    // More idle calls while the handlers ask for them, within reason: the loop comes back
    // here after any event they cause.
    for (long count = 0; count < 8 && IdleAction(count); ++count) {
    }
    InIdle = false;
}

bool TApplication::ProcessAppMsg(TMsg& msg) {
    return MainWindow && MainWindow->IsWindow() && MainWindow->PreProcessMsg(msg);
}

namespace {
int pumpDepth = 0;
} // namespace

void TApplication::PumpWaitingMessages() {
    Pump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

void TApplication::PumpMessagesUntil(const std::function<bool()>& done, int limitMs) {
    Pump([&done, limitMs] {
        const QDeadlineTimer limit(limitMs);
        // Ends the wait for events at the limit, when nothing else comes.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(limitMs);
        while (!done() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    });
}

void TApplication::Pump(const std::function<void()>& process) {
    // What this call makes and closes goes when it returns (DeleteWaitingMadeSince), and
    // called by a long step's own code, what the step's earlier pumps made (longstep.h).
    const std::uint64_t begun = LastMadeMark();
    {
        TPumpingWaitingMessages pumping;
        process();
    }
    DeleteWaitingMadeSince(begun);
    DeleteWaitingMadeInLongStep();
}

TPumpingWaitingMessages::TPumpingWaitingMessages() {
    ++pumpDepth;
}

TPumpingWaitingMessages::~TPumpingWaitingMessages() {
    --pumpDepth;
}

bool IsPumpingWaitingMessages() {
    return pumpDepth > 0;
}

int PumpingDepth() {
    return pumpDepth;
}

int TApplication::MessageBox(QWidget* owner, const char* text, const char* caption, unsigned type) {
    return ShowMessageBox(owner, text ? text : "", caption ? caption : Name, type);
}

void TApplication::PostKeyCommand(std::function<void()> command) {
    KeyCommands.Post(KeyPressInDelivery(), std::move(command));
}

void TApplication::HoldTypedKeys() {
    KeyCommands.HoldKeys();
}

void TApplication::ReleaseTypedKeys(QObject* into) {
    KeyCommands.ReleaseKeys(into);
}

void TApplication::DropTypedKeys() {
    KeyCommands.DropKeys();
}

bool TApplication::HoldsKeyBehindCommand(QObject* receiver, QEvent* event) {
    return KeyCommands.Holds(receiver, event);
}

bool TApplication::PreFilter(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType())
        return false;
    TMsg msg{receiver, event};
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        bool shortcutCheck = event->type() == QEvent::ShortcutOverride;
        // A key press comes twice: first as the shortcut check, then (unless a shortcut
        // took it) as the press. The pre-filter sees it once, before any shortcut.
        if (!shortcutCheck && PendingKey == key->key()) {
            PendingKey = 0;
            return PendingKeyHandled;
        }
        msg.Message = WM_KEYDOWN;
        msg.WParam = VirtualKeyFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
        msg.KeyState = keyState(key->modifiers());
        bool handled = ProcessAppMsg(msg);
        if (shortcutCheck) {
            PendingKey = key->key();
            PendingKeyHandled = handled;
            if (handled)
                event->accept(); // no shortcut: the press comes, and is dropped above
            return handled;
        }
        return handled;
    }
    case QEvent::KeyRelease:
        if (PendingKey == static_cast<QKeyEvent*>(event)->key())
            PendingKey = 0;
        return false;
    case QEvent::MouseMove:
        msg.Message = WM_MOUSEMOVE;
        msg.KeyState = keyState(static_cast<QMouseEvent*>(event)->modifiers());
        return ProcessAppMsg(msg);
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        msg.Message = WM_LBUTTONDOWN;
        msg.KeyState = keyState(static_cast<QMouseEvent*>(event)->modifiers());
        return ProcessAppMsg(msg);
    default:
        return false;
    }
}
