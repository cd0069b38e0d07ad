/*
 * Ties window objects to Qt widgets and routes commands between them. Create builds a widget,
 * attaches an event bridge and lets SetupWindow create the children; Destroy runs the clean-up,
 * then destroys the children, stops the timers, cuts the bridge and releases the widget, while the
 * object stays and can be created again. A step on one child may delete or move others, so loops
 * that run such steps walk a guarded copy of Children and ask StillChild each time. Commands and
 * enablers climb the Parent chain and end at the application.
 */
#include "platform/owl/window.h"

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/drawingcontext.h"
#include "platform/owl/eventbridge.h"
#include "platform/owl/framewindow.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/menu.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/openingwindow.h"
#include "platform/owl/windowguard.h"

#include <QTimer>

#include <algorithm>

TWindow::TWindow(TWindow* parent, const char* title, TModule*)
    : Title(title ? title : ""), LifeToken(std::make_unique<QObject>()) {
    MarkMadeNow(LifeToken.get());
    SetParent(parent);
}

TWindow::~TWindow() {
    // The token goes first, so that guards on this window already read null while the rest of the
    // destructor runs.
    LifeToken.reset();
    // Virtual calls made from here reach TWindow's own versions, not those of a derived class.
    // Does nothing if the window was destroyed before.
    Destroy();
    // Destroy returns early without a widget, yet a signal context may have been made all the
    // same.
    SignalContext.reset();
    Timers.clear();
    DeleteChildren();
    SetParent(nullptr);
}

void TWindow::DeleteChildren() {
    // Destroyed while whole, so that their own CleanupWindow runs; each child then leaves
    // the list in its destructor. A dialog still inside its modal loop belongs to the code
    // that runs it (often on its stack): it ends and is let go, not deleted.
    while (!Children.empty()) {
        // Read afresh on each pass, since Destroy may change the list. Both branches below lead to
        // SetParent(nullptr), which takes the child out and lets the loop end.
        TWindow* child = Children.back();
        child->Destroy();
        if (auto* dialog = dynamic_cast<TDialog*>(child); dialog && dialog->IsModal())
            child->SetParent(nullptr);
        else
            delete child;
    }
}

// Changes only the tree of window objects; an existing widget keeps its Qt parent. A window must
// not be put under its own descendant, or the walks up Parent would never end.
void TWindow::SetParent(TWindow* newParent) {
    if (Parent == newParent)
        return;
    if (Parent)
        std::erase(Parent->Children, this);
    Parent = newParent;
    if (Parent)
        Parent->Children.push_back(this);
}

// Looks at direct children only, and the first in list order wins when ids repeat. Attr.Id starts
// at 0, so asking for 0 finds the first child that was given no id.
TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* child : Children)
        if (child->GetId() == id)
            return child;
    return nullptr;
}

TApplication* TWindow::GetApplication() const {
    return TApplication::GetApplicationObject();
}

namespace {

// The bridge of a widget that has (or had) a window object.
TEventBridge* bridgeOf(const QWidget* widget) {
    if (widget)
        for (QObject* child : widget->children())
            if (auto* bridge = dynamic_cast<TEventBridge*>(child))
                return bridge;
    return nullptr;
}

} // namespace

TWindow* TWindow::StillChild(const TWindowGuard& guard) const {
    TWindow* child = guard.Get();
    return child && child->GetParentO() == this ? child : nullptr;
}

TWindow* TWindow::GetWindowPtr(const QWidget* widget) {
    TEventBridge* bridge = bridgeOf(widget);
    return bridge ? bridge->GetWindow() : nullptr;
}

TWindow* TWindow::FindWindowFor(const QWidget* widget) {
    // The nearest widget that belongs to a window object decides; one whose window is
    // destroyed gives none, so nothing reaches past it.
    for (; widget; widget = widget->parentWidget())
        if (TEventBridge* bridge = bridgeOf(widget))
            return bridge->GetWindow();
    return nullptr;
}

QWidget* TWindow::CreateHandle(QWidget* parentWidget) {
    return new QWidget(parentWidget);
}

void TWindow::AttachHandle(QWidget* widget, bool owned) {
    Handle = widget;
    OwnsHandle = owned;
    if (owned)
        MarkMadeNow(widget);
    Bridge = new TEventBridge(this, widget);
}

// Made on first use. After DetachHandle has dropped it, the next call makes a new one, so
// connections for a re-created widget do not share the old context.
QObject* TWindow::GetSignalContext() {
    if (!SignalContext)
        SignalContext = std::make_unique<QObject>();
    return SignalContext.get();
}

void TWindow::DetachHandle() {
    // Qt keeps a slot that is running alive until it returns, so this may be reached from
    // inside one of the connections it cuts.
    SignalContext.reset();
    // The bridge of an owned widget goes with that widget. A widget that stays needs its bridge
    // removed, or a later AttachHandle would leave two on it and bridgeOf could find the old one.
    // It is removed later because one of its own events may have led here.
    if (Bridge) {
        Bridge->Detach();
        if (!OwnsHandle)
            Bridge->deleteLater();
    }
    Bridge = nullptr;
    Handle = nullptr;
}

bool TWindow::Create() {
    // A repeated call succeeds without running SetupWindow again.
    if (GetHandle())
        return true;
    // Without a parent widget the default CreateHandle makes a top-level window.
    QWidget* parentWidget = Parent ? Parent->GetChildParentWidget() : nullptr;
    QWidget* widget = CreateHandle(parentWidget);
    if (!widget)
        return false;
    AttachHandle(widget);
    // Both sizes must be positive, or the position is dropped too: with W = 200 and H = 0, X and Y
    // are not applied either.
    if (Attr.W > 0 && Attr.H > 0)
        widget->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    if (!Title.empty())
        widget->setWindowTitle(QString::fromStdString(Title));
    if (Attr.Style & WS_DISABLED)
        widget->setEnabled(false);
    SetupWindow();
    // SetupWindow may have destroyed the window, so the handle is asked again before `widget` is
    // touched. Top-level windows are not shown here, even with WS_VISIBLE; that is left to Show.
    if (GetHandle() && widget->parentWidget() && !widget->isWindow() && (Attr.Style & WS_VISIBLE))
        widget->show();
    return GetHandle() != nullptr;
}

void TWindow::SetupWindow() {
    CreateChildren();
}

// Children that already have a widget are passed over, and one that fails to create does not stop
// the rest. Children added during the loop are not in the copy and are not created by it.
void TWindow::CreateChildren() {
    for (const TWindowGuard& guard : GuardAll(Children))
        if (TWindow* child = StillChild(guard); child && !child->GetHandle())
            child->Create();
}

void TWindow::CleanupWindow() {}

void TWindow::Destroy(int) {
    QWidget* widget = GetHandle();
    if (!widget)
        return;
    // Runs while this widget and those of the children still exist, so an override can still read
    // from them.
    CleanupWindow();
    for (const TWindowGuard& guard : GuardAll(Children))
        if (TWindow* child = StillChild(guard))
            child->Destroy();
    // Stopped but kept in the map: EvTimer may have led here from inside the timer's own signal,
    // and SetTimer can start the same entry again.
    for (auto& [id, timer] : Timers)
        timer->stop();
    bool owned = OwnsHandle;
    // GetHandle is null from here on, so whatever hiding the widget sets off finds this window
    // already destroyed. The local `widget` keeps the pointer for the steps below.
    DetachHandle();
    if (!owned)
        return; // the widget is its dialog's: the bridge goes, the widget stays
    // Hidden without a close (Esc in Find): the keys typed after the key that closed it go
    // to the window that had the keyboard before, not to the bare screen.
    if (widget->isWindow())
        PassKeyboardOnFromClosingWindow(*widget);
    widget->hide();
    // Later, not now: the widget may be in the middle of delivering the very event that
    // led here. Its children go with it.
    DeleteWidgetLater(widget);
}

// The first refusal ends the questions, so later children are not asked. Children without a widget
// have no say.
bool TWindow::CanClose() {
    for (const TWindowGuard& guard : GuardAll(Children))
        if (TWindow* child = StillChild(guard); child && child->GetHandle() && !child->CanClose())
            return false;
    return true;
}

void TWindow::CloseWindow(int retVal) {
    TApplication* app = GetApplication();
    bool mainWindow = app && static_cast<TWindow*>(app->GetMainWindow()) == this;
    // The questions of CanClose let other commands in, which may close this window first.
    TWindowGuard self(this);
    // The main window asks the application instead of itself. The guard must be tested before
    // IsWindow, which reads this object and may only run while it still exists.
    if ((mainWindow ? app->CanClose() : CanClose()) && self.Get() && IsWindow())
        Destroy(retVal);
}

bool TWindow::IdleAction(long idleCount) {
    bool more = false;
    // The child's call stands to the left of the ||, so every child with a widget gets its idle
    // turn; with `more` first, the loop would skip the rest after one true.
    for (const TWindowGuard& guard : GuardAll(Children))
        if (TWindow* child = StillChild(guard); child && child->GetHandle())
            more = child->IdleAction(idleCount) || more;
    return more;
}

bool TWindow::PreProcessMsg(TMsg&) {
    return false;
}

void TWindow::SetCaption(const char* title) {
    Title = title ? title : "";
    if (QWidget* widget = GetHandle())
        widget->setWindowTitle(QString::fromStdString(Title));
}

std::string TWindow::GetWindowText() const {
    return Title;
}

void TWindow::SetWindowText(const char* text) {
    SetCaption(text);
}

// Returns whether the window was visible before the call, not whether showing it worked.
bool TWindow::Show(int cmdShow) {
    QWidget* widget = GetHandle();
    if (!widget)
        return false;
    bool wasVisible = widget->isVisible();
    switch (cmdShow) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        if (cmdShow == SW_SHOWMINNOACTIVE)
            widget->showMinimized();
        else
            widget->show();
        // Left on, the attribute would keep later ordinary shows from activating the window too.
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

bool TWindow::IsWindowVisible() const {
    return GetHandle() && GetHandle()->isVisible();
}

bool TWindow::IsIconic() const {
    return GetHandle() && GetHandle()->isMinimized();
}

bool TWindow::IsZoomed() const {
    return GetHandle() && GetHandle()->isMaximized();
}

void TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
    MoveWindow(TRect(x, y, w, h), repaint);
}

// Without a widget the rectangle is kept in Attr for Create to apply. With one, Attr stays as it
// was, so a window destroyed and created again starts from the older values.
void TWindow::MoveWindow(const TRect& rect, bool repaint) {
    if (QWidget* widget = GetHandle()) {
        widget->setGeometry(rect);
        if (repaint)
            widget->update();
    } else {
        Attr.X = rect.x();
        Attr.Y = rect.y();
        Attr.W = rect.width();
        Attr.H = rect.height();
    }
}

TRect TWindow::GetWindowRect() const {
    QWidget* widget = GetHandle();
    if (!widget)
        return {};
    // A top-level rectangle includes the frame and a child's is in screen coordinates, while
    // MoveWindow takes neither: handing this result back to it can grow or shift the window.
    return widget->isWindow() ? widget->frameGeometry()
                              : TRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

TRect TWindow::GetClientRect() const {
    return GetHandle() ? GetHandle()->rect() : TRect();
}

void TWindow::BringWindowToTop() {
    if (QWidget* widget = GetHandle()) {
        widget->raise();
        widget->activateWindow();
        // Until the window manager hands it the keyboard, the keys typed after the key that
        // brought it forward go into it.
        NoteWindowComingForward(*widget);
    }
}

namespace {

// A counter rather than a flag, because a focus handler may call SetFocus itself: it goes 1, 2, 1,
// 0 and stays above zero until the outermost call is done. All windows share it.
int settingFocus = 0;

} // namespace

void TWindow::SetFocus() {
    if (QWidget* widget = GetHandle()) {
        QWidget* inside = widget->isWindow() ? widget->focusWidget() : nullptr;
        if (inside && inside != widget && inside->isVisible() && inside->isEnabled())
            widget = inside;
        ++settingFocus;
        widget->setFocus(Qt::OtherFocusReason);
        --settingFocus;
    }
}

bool TWindow::IsSettingFocus() {
    return settingFocus > 0;
}

// Returns true if the widget was disabled before. Qt also reports a widget as disabled when its
// parent is, so true does not prove that its own flag was off.
bool TWindow::EnableWindow(bool enable) {
    QWidget* widget = GetHandle();
    if (!widget)
        return false;
    bool wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable);
    return wasDisabled;
}

bool TWindow::IsWindowEnabled() const {
    return GetHandle() && GetHandle()->isEnabled();
}

void TWindow::Invalidate(bool) {
    if (QWidget* widget = GetHandle())
        widget->update();
}

// Paints before returning, where Invalidate only queues a paint. Calling it from a paint handler
// would recurse.
void TWindow::UpdateWindow() {
    if (QWidget* widget = GetHandle())
        widget->repaint();
}

void TWindow::DragAcceptFiles(bool accept) {
    if (QWidget* widget = GetHandle())
        widget->setAcceptDrops(accept);
}

int TWindow::SetTimer(int timerId, int ms) {
    auto& timer = Timers[timerId];
    // Connected only when the entry is new: a second SetTimer for the same id restarts it with the
    // new interval, and another connection would call EvTimer twice per tick.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout,
                         [this, timerId] { EvTimer(static_cast<unsigned>(timerId)); });
    }
    timer->start(ms);
    return timerId;
}

// True for any id that was ever set, even if its timer is already stopped, since entries stay
// until the destructor.
bool TWindow::KillTimer(int timerId) {
    auto it = Timers.find(timerId);
    if (it == Timers.end())
        return false;
    it->second->stop();
    return true;
}

int TWindow::MessageBox(const char* text, const char* caption, unsigned type) {
    // Only a null caption is replaced by the application's name; an empty one stays empty.
    std::string title = caption ? caption : (GetApplication() ? GetApplication()->GetName() : "");
    return ShowMessageBox(GetHandle(), text ? text : "", title, type);
}

namespace {

long runCommand(TEventHandler* handler, const TResponseTableEntry& entry, int id) {
    TApplication* app = TApplication::GetApplicationObject();
    // In help mode a command with a topic shows its help instead of running; one without a topic
    // still runs. RouteCommand counts both as handled.
    if (entry.HelpTopic && app && app->InHelpMode()) {
        app->ShowCommandHelp(entry.HelpTopic);
        return 0;
    }
    return handler->Dispatch(entry, nullptr, id);
}

} // namespace

bool TWindow::RouteCommand(int id) {
    for (TWindow* window = this; window; window = window->Parent)
        if (const TResponseTableEntry* entry = window->Find(TEventKind::Command, id)) {
            // The command may close and delete this window, so nothing of it is used afterwards.
            runCommand(window, *entry, id);
            return true;
        }
    if (TApplication* app = GetApplication())
        if (const TResponseTableEntry* entry = app->Find(TEventKind::Command, id)) {
            runCommand(app, *entry, id);
            return true;
        }
    return false;
}

void TWindow::RouteCommandEnable(TCommandEnabler& enabler) {
    std::vector<TEventHandler*> route;
    for (TWindow* window = this; window; window = window->Parent)
        route.push_back(window);
    if (TApplication* app = GetApplication())
        route.push_back(app);
    // The nearest enabler on the whole route decides, even if a nearer window handles the command
    // without one: with a handler for command 5 here and an enabler for 5 in the parent, the
    // parent's enabler is run.
    for (TEventHandler* handler : route)
        if (const TResponseTableEntry* entry =
                handler->Find(TEventKind::CommandEnable, enabler.GetId())) {
            handler->Dispatch(*entry, &enabler, enabler.GetId());
            return;
        }
    enabler.Enabled = std::any_of(route.begin(), route.end(), [&](TEventHandler* handler) {
        return handler->Find(TEventKind::Command, enabler.GetId()) != nullptr;
    });
}

long TWindow::DispatchNotify(int controlId, int code, void* argument) {
    // Only this window's own table is searched for the notification. A click passed on as a
    // command returns 0, whether or not a handler took it.
    if (const TResponseTableEntry* entry = Find(TEventKind::Notify, controlId, code))
        return Dispatch(*entry, argument, controlId);
    if (code == BN_CLICKED)
        RouteCommand(controlId);
    return 0;
}

void TWindow::DefaultProcessing() {
    // Null once the window is destroyed, so a handler that closed its window can still end with
    // this call, provided the object lives.
    if (Bridge)
        Bridge->DefaultProcessing();
}

void TWindow::Paint(TDC&, bool, TRect&) {
    DefaultProcessing();
}
void TWindow::EvSize(unsigned, const TSize&) {
    DefaultProcessing();
}
void TWindow::EvMove(const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvKeyDown(unsigned, unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvKeyUp(unsigned, unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvChar(unsigned, unsigned, unsigned) {
    DefaultProcessing();
}
void TWindow::EvLButtonDown(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvLButtonUp(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvLButtonDblClk(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvRButtonDown(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvRButtonUp(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvMouseMove(unsigned, const TPoint&) {
    DefaultProcessing();
}
void TWindow::EvSetFocus(HWND) {
    DefaultProcessing();
}
void TWindow::EvKillFocus(HWND) {
    DefaultProcessing();
}
// Empty, because these timers belong to the window object and the widget has no processing of its
// own for them.
void TWindow::EvTimer(unsigned) {}

void TWindow::EvClose() {
    CloseWindow();
}

void TWindow::EvContextMenu(HWND, int x, int y) {
    // An assigned menu takes the place of the widget's own processing, which is then not run.
    if (ContextPopup)
        ContextPopup->TrackPopupMenu(0, x, y, this);
    else
        DefaultProcessing();
}

void TWindow::EvDropFiles(TDropInfo) {}
