#include "platform/owl/mdi.h"

#include "platform/owl/inputdelivery.h"
#include "platform/owl/menu.h"
#include "platform/owl/windowguard.h"
#include "resources/commandids.h"
#include "resources/icons.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

#include <algorithm>

DEFINE_RESPONSE_TABLE1(TMDIClient, TWindow)
EV_COMMAND(qv::cmd::CascadeChildren, CmCascadeChildren),
    EV_COMMAND(qv::cmd::TileChildren, CmTileChildren),
    EV_COMMAND(qv::cmd::ArrangeIcons, CmArrangeIcons),
    EV_COMMAND(qv::cmd::CloseChildren, CmCloseChildren), END_RESPONSE_TABLE;

TMDIClient::TMDIClient(TModule* module) : TWindow(nullptr, nullptr, module) {}

TMDIClient::~TMDIClient() {
    Destroy();
}

QWidget* TMDIClient::CreateHandle(QWidget* parentWidget) {
    auto* area = new QMdiArea(parentWidget);
    QObject::connect(area, &QMdiArea::subWindowActivated, GetSignalContext(),
                     [this](QMdiSubWindow* sub) {
                         ChildActivated(dynamic_cast<TMDIChild*>(GetWindowPtr(sub)));
                     });
    FocusWatch = std::make_unique<TFocusWatch>(*this);
    qApp->installEventFilter(FocusWatch.get());
    if (parentWidget) {
        FrameTitleWatch = std::make_unique<TFrameTitleWatch>(*this);
        parentWidget->window()->installEventFilter(FrameTitleWatch.get());
    }
    return area;
}

QMdiArea* TMDIClient::GetMdiArea() const {
    return qobject_cast<QMdiArea*>(GetHandle());
}

TMDIChild* TMDIClient::GetActiveMDIChild() const {
    QMdiArea* area = GetMdiArea();
    auto* child = area ? dynamic_cast<TMDIChild*>(GetWindowPtr(area->currentSubWindow())) : nullptr;
    return child && !child->IsClosing() ? child : nullptr;
}

std::vector<TMDIChild*> TMDIClient::GetMDIChildren() const {
    std::vector<TMDIChild*> children;
    for (TWindow* child : GetChildren())
        if (auto* mdiChild = dynamic_cast<TMDIChild*>(child); mdiChild && !mdiChild->IsGoing())
            children.push_back(mdiChild);
    return children;
}

TMDIChild* TMDIClient::StillOpen(const TWindowGuard& guard) const {
    auto* child = dynamic_cast<TMDIChild*>(StillChild(guard));
    return child && !child->IsGoing() ? child : nullptr;
}

void TMDIClient::ChildActivated(TMDIChild* child) {
    if (child == LastActive)
        return;
    TMDIChild* previous = LastActive;
    LastActive = child;
    // The area passes the maximized state on only between the windows it still holds, and
    // a closed child has left it before the next one is activated.
    if (previous && previous->IsGoing() && previous->IsZoomed())
        MaximizeNextActive = true;
    if (child && MaximizeNextActive) {
        MaximizeNextActive = false;
        if (!child->IsZoomed())
            child->Show(SW_SHOWMAXIMIZED);
    }
    if (previous)
        previous->EvMDIActivate(false);
    auto* frame = dynamic_cast<TFrameWindow*>(GetParentO());
    if (child) {
        if (frame && child->GetMenuDescr())
            frame->MergeMenu(*child->GetMenuDescr());
        child->EvMDIActivate(true);
    } else if (frame) {
        frame->RestoreMenu();
    }
    SettleFocus();
}

// The focus that a child remembers is the one the user or the program gave: a click, Tab
// from a widget still shown, a shortcut, a window's SetFocus. Qt moves it by itself too: to
// the next widget of the chain when the focused one is hidden or goes (with the reason of
// Tab), and to a widget of its own choice when it activates a child; neither is remembered.
bool TMDIClient::TFocusWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        Pressed = qobject_cast<QWidget*>(watched);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        Previous = qobject_cast<QWidget*>(watched);
        return false;
    }
    if (event->type() != QEvent::FocusIn || Client.MovingFocus)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    bool chosen = false;
    switch (static_cast<QFocusEvent*>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        chosen = true;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        chosen = Previous && Previous->isVisible();
        break;
    case Qt::OtherFocusReason:
        chosen = TWindow::IsSettingFocus();
        break;
    default:
        break;
    }
    // A click on a child's title bar or frame focuses the frame itself: that chose no pane,
    // and the keys go back where they were in it once the click is over (a child that was
    // behind is brought forward by the same click, which settles its focus then).
    for (TMDIChild* child : Client.GetMDIChildren()) {
        QWidget* sub = child->GetHandle();
        if (!sub || !sub->isAncestorOf(widget))
            continue;
        if (sub != widget) {
            if (chosen)
                child->LastFocus = widget;
        } else if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            QMetaObject::invokeMethod(
                Client.GetSignalContext(), [client = &Client] { client->SettleFocus(); },
                Qt::QueuedConnection);
        }
    }
    return false;
}

void TMDIClient::RemoveChild(TMDIChild& child) {
    auto* sub = qobject_cast<QMdiSubWindow*>(child.GetHandle());
    QMdiArea* area = GetMdiArea();
    if (!sub || !area)
        return;
    // Qt hands the focus of the widgets that go to the next widget of the chain, which may
    // be a list of another child: the child that comes to the front gets it where it last
    // had it (SettleFocus, once the child is destroyed).
    const QScopedValueRollback moving(MovingFocus, true);
    area->removeSubWindow(sub);
}

void TMDIClient::ChildStateChanged(TMDIChild& child, Qt::WindowStates before,
                                   Qt::WindowStates now) {
    if (&child != GetActiveMDIChild())
        return;
    // The active child went to an icon: the next child shown takes its place and the keys,
    // as it does when the active one closes; Qt would leave the keys with the icon.
    if (!(before & Qt::WindowMinimized) && (now & Qt::WindowMinimized)) {
        QMdiArea* area = GetMdiArea();
        const QList<QMdiSubWindow*> order =
            area ? area->subWindowList(QMdiArea::ActivationHistoryOrder) : QList<QMdiSubWindow*>();
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            if (*it != child.GetHandle() && (*it)->isVisible() && !(*it)->isMinimized()) {
                if (auto* next = dynamic_cast<TMDIChild*>(GetWindowPtr(*it));
                    next && !next->IsGoing()) {
                    next->Activate();
                    return;
                }
            }
        return;
    }
    // Restored from an icon: its focus comes back where the user last had it, not where Qt
    // puts it.
    if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
        SettleFocus();
}

void TMDIClient::SettleFocus() {
    TMDIChild* child = GetActiveMDIChild();
    if (!child)
        return;
    // A click into a pane of the child brought it forward: the focus is where the user
    // clicked. A click on its title bar or frame chose no pane: what Qt focused on the way
    // (the first widget of the chain, a list) is no choice of the user's.
    QWidget* focus = QApplication::focusWidget();
    if (QApplication::mouseButtons() != Qt::NoButton && focus && child->GetHandle() &&
        focus != child->GetHandle() && child->GetHandle()->isAncestorOf(focus)) {
        const QWidget* clicked = FocusWatch ? FocusWatch->Pressed.data() : nullptr;
        if (clicked && (clicked == focus || focus->isAncestorOf(clicked))) {
            child->LastFocus = focus;
            return;
        }
    }
    QWidget* target = child->FocusToRestore();
    if (!target || target->hasFocus())
        return;
    const QScopedValueRollback moving(MovingFocus, true);
    target->setFocus(Qt::OtherFocusReason);
}

// Qt names a maximized child in the frame's title after the title the child found when it
// was maximized, and gives that title back when the child goes; a child maximized while
// another still stood named there found that name, which then stayed in the title for as
// long as the child lived, and grew by a name with each such child. So whenever Qt has set
// the title, the names before the last child's are dropped; and once the last child has
// gone, the title is the frame's own caption.
void TMDIClient::ShowFrameTitle(bool childGone) {
    auto* frame = dynamic_cast<TFrameWindow*>(GetParentO());
    QWidget* widget = frame ? frame->GetHandle() : nullptr;
    if (!widget)
        return;
    const QString own = QString::fromStdString(frame->GetCaption());
    const QString shown = widget->windowTitle();
    QString title = shown;
    const std::vector<TMDIChild*> children = GetMDIChildren();
    if (children.empty()) {
        if (childGone)
            title = own;
    } else if (shown.startsWith(own)) {
        for (TMDIChild* child : children) {
            QWidget* sub = child->GetHandle();
            const QString named =
                sub ? QStringLiteral(" - [%1]").arg(sub->windowTitle()) : QString();
            if (sub && shown.endsWith(named)) {
                title = own + named;
                break;
            }
        }
    }
    if (title != shown)
        widget->setWindowTitle(title);
}

bool TMDIClient::TFrameTitleWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) {
        auto* frame = Client.GetParentO();
        if (frame && watched == frame->GetHandle())
            Client.ShowFrameTitle(false);
    }
    return false;
}

namespace {

// How far each cascaded window stands from the one under it: the height of its title bar
// and frame, so the caption of every window stays in view.
int cascadeStep(const QMdiSubWindow& sub) {
    const int step = sub.widget() ? sub.widget()->mapTo(&sub, QPoint(0, 0)).y() : 0;
    return step > 0 ? step : sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
}

} // namespace

void TMDIClient::CascadeChildren() {
    QMdiArea* area = GetMdiArea();
    if (!area)
        return;
    std::vector<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            shown.push_back(sub);
    if (shown.empty())
        return;
    QMdiSubWindow* current = area->currentSubWindow();
    for (QMdiSubWindow* sub : shown)
        if (sub->isMaximized())
            sub->showNormal();
    const QSize room = area->viewport()->size();
    const int step = std::max(1, cascadeStep(*shown.front()));
    // At most as many steps as leave each window half the room; more windows start over.
    const int fit = std::max(1, std::min(static_cast<int>(shown.size()),
                                         std::min(room.width(), room.height()) / 2 / step + 1));
    const QSize size(room.width() - (fit - 1) * step, room.height() - (fit - 1) * step);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int offset = static_cast<int>(i % fit) * step;
        shown[i]->setGeometry(QRect(QPoint(offset, offset), size));
        shown[i]->raise();
    }
    if (current)
        area->setActiveSubWindow(current);
}

void TMDIClient::PlaceBeside(TMDIChild& child, const TMDIChild& previous) const {
    QMdiArea* area = GetMdiArea();
    auto* sub = qobject_cast<QMdiSubWindow*>(child.GetHandle());
    const auto* before = qobject_cast<const QMdiSubWindow*>(previous.GetHandle());
    if (!area || !sub || !before || before->isMaximized() || before->isMinimized())
        return;
    const int step = cascadeStep(*before);
    QPoint place = before->pos() + QPoint(step, step);
    const QSize room = area->viewport()->size();
    if (place.x() + sub->width() > room.width() || place.y() + sub->height() > room.height())
        place = QPoint(0, 0);
    sub->move(place);
}

void TMDIClient::TileChildren() {
    if (QMdiArea* area = GetMdiArea())
        area->tileSubWindows();
}

void TMDIClient::ArrangeIcons() {
    // Minimized children line up along the bottom of the area.
    QMdiArea* area = GetMdiArea();
    if (!area)
        return;
    int x = 0;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isMinimized()) {
            sub->move(x, area->viewport()->height() - sub->height());
            x += sub->width();
        }
}

void TMDIClient::BringForward(TMDIChild& child) {
    {
        // Showing and activating move the focus through the children on the way.
        const QScopedValueRollback moving(MovingFocus, true);
        TMDIChild* active = GetActiveMDIChild();
        if (active && active != &child && active->IsZoomed())
            child.Show(SW_SHOWMAXIMIZED);
        else if (child.IsIconic())
            child.Show(SW_RESTORE);
        child.Activate();
    }
    SettleFocus();
}

namespace {

// Marks the entries that ListChildrenIn adds, so that the next opening replaces them.
constexpr const char* childEntryProperty = "qvChildEntry";

} // namespace

void TMDIClient::ListChildrenIn(QMenu& menu) {
    for (QAction* action : menu.actions())
        if (action->property(childEntryProperty).toBool()) {
            menu.removeAction(action);
            action->deleteLater();
        }
    const std::vector<TMDIChild*> children = GetMDIChildren();
    if (children.empty())
        return;
    QAction* separator = menu.addSeparator();
    separator->setProperty(childEntryProperty, true);
    TMDIChild* active = GetActiveMDIChild();
    for (std::size_t i = 0; i < children.size(); ++i) {
        QString name = children[i]->GetHandle() ? children[i]->GetHandle()->windowTitle()
                                                : QString::fromStdString(children[i]->GetCaption());
        name.replace('&', QStringLiteral("&&")); // a name's "&" is no shortcut
        // The first nine have their digit as the shortcut.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QString::number(i + 1);
        QAction* entry = menu.addAction(number + QLatin1Char(' ') + name);
        entry->setProperty(childEntryProperty, true);
        entry->setCheckable(true);
        entry->setChecked(children[i] == active);
        // Chosen once the menu has closed: bringing a window forward is no work for a
        // menu that is still handling the click.
        QObject::connect(entry, &QAction::triggered, GetSignalContext(),
                         [this, child = TWindowGuard(children[i])] {
                             QTimer::singleShot(0, GetSignalContext(), [this, child] {
                                 if (TMDIChild* chosen = StillOpen(child))
                                     BringForward(*chosen);
                             });
                         });
    }
}

// Each close may ask a question or save with a progress box, whose loop lets other commands
// in: a child closed or deleted meanwhile is passed over. Each question brings its child to
// the front, and Qt hands the focus of the child that goes behind to the next widget of its
// chain, a list; when every child refused, none was destroyed to settle the focus after.
bool TMDIClient::CloseChildren() {
    for (const TWindowGuard& guard : GuardAll(GetMDIChildren()))
        if (TMDIChild* child = StillOpen(guard))
            child->CloseWindow();
    SettleFocus();
    return GetMDIChildren().empty();
}

bool TMDIClient::CanClose() {
    // A child that is still answering an earlier close keeps them all: its question is open.
    for (const TWindowGuard& guard : GuardAll(GetMDIChildren()))
        if (TMDIChild* child = StillOpen(guard);
            child && (child->IsClosing() || !child->AskToClose()))
            return false;
    return true;
}

void TMDIClient::Condemn(TMDIChild* child) {
    if (child == LastActive)
        LastActive = nullptr;
    // The close may have come from a command that a modal step let in, and the code that
    // opened the step (the child's own command, its question) goes on with the child when
    // it ends. If the client goes first, the child goes with it as one of its child windows.
    if (IsWindow())
        DeleteWindowLater(child);
}

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TWindow* clientWnd, bool shrinkToClient,
                     TModule* module)
    : TFrameWindow(&parent, title, clientWnd, shrinkToClient, module) {
    Attr.Style = WS_CHILD | WS_VISIBLE;
}

TMDIChild::~TMDIChild() {
    Destroy();
}

TMDIClient* TMDIChild::GetMDIClient() const {
    return dynamic_cast<TMDIClient*>(GetParentO());
}

QWidget* TMDIChild::CreateHandle(QWidget*) {
    TMDIClient* client = GetMDIClient();
    QMdiArea* area = client ? client->GetMdiArea() : nullptr;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, GetSignalContext(),
                     [this](Qt::WindowStates before, Qt::WindowStates now) {
                         if (TMDIClient* client = GetMDIClient())
                             client->ChildStateChanged(*this, before, now);
                     });
    if (area)
        area->addSubWindow(sub);
    if (Attr.W <= 0)
        sub->resize(400, 300);
    return sub;
}

void TMDIChild::SetupWindow() {
    TFrameWindow::SetupWindow();
    if (IconId)
        GetHandle()->setWindowIcon(qv::res::LoadIcon(IconId));
}

void TMDIChild::PlaceClient(QWidget* clientWidget) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(GetHandle()); sub && clientWidget) {
        sub->setWidget(clientWidget);
        clientWidget->show();
    }
}

TWindow* TMDIChild::GetDefaultCommandTarget() {
    return ClientWnd ? ClientWnd : this;
}

QWidget* TMDIChild::FocusToRestore() const {
    QWidget* sub = GetHandle();
    QWidget* last = LastFocus.data();
    if (sub && last && last != sub && sub->isAncestorOf(last) && last->isVisible() &&
        last->isEnabled() && last->focusPolicy() != Qt::NoFocus)
        return last;
    return GetDefaultFocus();
}

QWidget* TMDIChild::GetDefaultFocus() const {
    return ClientWnd ? ClientWnd->GetHandle() : nullptr;
}

void TMDIChild::Activate() {
    TMDIClient* client = GetMDIClient();
    auto* sub = qobject_cast<QMdiSubWindow*>(GetHandle());
    if (client && client->GetMdiArea() && sub) {
        if (!sub->isVisible())
            sub->show();
        client->GetMdiArea()->setActiveSubWindow(sub);
    }
}

namespace {

// Sets a flag of a window while a step runs and resets it on every way out, an error that
// ends the command too, unless the window was deleted meanwhile.
class TWindowFlag {
public:
    TWindowFlag(TWindow& window, bool& flag) : Window(&window), Flag(flag) { Flag = true; }
    ~TWindowFlag() {
        if (Window.Get())
            Flag = false;
    }
    TWindowFlag(const TWindowFlag&) = delete;
    TWindowFlag& operator=(const TWindowFlag&) = delete;

private:
    TWindowGuard Window;
    bool& Flag;
};

} // namespace

void TMDIChild::Destroy(int retVal) {
    // Reset when done: no window now, and the child is going all the same.
    TWindowFlag destroying(*this, Destroying);
    TMDIClient* client = GetMDIClient();
    if (client)
        client->RemoveChild(*this);
    TFrameWindow::Destroy(retVal);
    if (client && client->IsWindow()) {
        client->SettleFocus();
        client->ShowFrameTitle(true);
    }
}

bool TMDIChild::AskToClose() {
    TWindowGuard self(this);
    bool agreed = false;
    {
        // A question that ends by an error leaves the child open and closable again.
        TWindowFlag asking(*this, Asking);
        agreed = CanClose();
    }
    if (!self.Get())
        return true; // gone with its client
    // The question brought the child to the front while it counted as closing, so Qt chose
    // the focus in it; kept open, the child has the focus where the user last had it.
    if (!agreed)
        if (TMDIClient* client = GetMDIClient(); client && client->IsWindow())
            client->SettleFocus();
    return agreed;
}

void TMDIChild::CloseWindow(int retVal) {
    // A second close that reaches a child while the first one asks its question (a command
    // queued behind the first) leaves it to the first.
    if (IsClosing())
        return;
    TWindowGuard self(this);
    if (!AskToClose() || !self.Get() || IsClosing())
        return;
    Destroy(retVal);
    if (TMDIClient* client = GetMDIClient())
        client->Condemn(this);
}

TDecoratedMDIFrame::TDecoratedMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd,
                                       bool trackMenuSelection, TModule* module)
    : TDecoratedFrame(nullptr, title, &clientWnd, trackMenuSelection, module) {
    if (menuResId)
        AssignMenu(menuResId);
}

TMDIClient* TDecoratedMDIFrame::GetMDIClient() const {
    return dynamic_cast<TMDIClient*>(ClientWnd);
}

bool TDecoratedMDIFrame::MayTakeCommands(const TWindow& focused) const {
    for (const TWindow* window = &focused; window; window = window->GetParentO())
        if (auto* child = dynamic_cast<const TMDIChild*>(window))
            return !child->IsClosing();
    return true;
}

void TDecoratedMDIFrame::RealizeMenu() {
    TDecoratedFrame::RealizeMenu();
    QMenuBar* bar = GetMenuBarWidget();
    TMDIClient* client = GetMDIClient();
    if (!bar || !client)
        return;
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        if (std::none_of(actions.cbegin(), actions.cend(), [](const QAction* action) {
                return CommandIdOf(action) == qv::cmd::CascadeChildren;
            }))
            continue;
        QObject::connect(menu, &QMenu::aboutToShow, client->GetSignalContext(),
                         [client, menu] { client->ListChildrenIn(*menu); });
    }
}

TWindow* TDecoratedMDIFrame::GetDefaultCommandTarget() {
    if (TMDIClient* client = GetMDIClient()) {
        if (TMDIChild* child = client->GetActiveMDIChild())
            return child->GetCommandTarget();
        return client;
    }
    return TDecoratedFrame::GetDefaultCommandTarget();
}
