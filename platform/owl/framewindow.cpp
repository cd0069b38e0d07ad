/*
 * Builds a top-level window around a client window, with a menu bar, accelerators and docked
 * decorations. Client, icon, accelerators and decorations may be given before the frame has a
 * widget: they are recorded, and SetupWindow applies them once it exists; given later, they take
 * effect at once. Menu choices and accelerators carry a function that looks up the command target
 * only when the command runs. The base menu descriptor is kept apart from the menu shown, so that
 * a merge can be undone.
 */
#include "platform/owl/framewindow.h"

#include "platform/owl/application.h"
#include "platform/owl/gadgetwindow.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/menubarfocus.h"
#include "platform/owl/menuchoice.h"
#include "platform/owl/windowguard.h"
#include "resources/icons.h"

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd,
                           bool shrinkToClient, TModule* module)
    : TWindow(parent, title, module), ShrinkToClient(shrinkToClient) {
    Attr.Style = 0;
    // No widget exists yet, so the client is only recorded and made a child here; SetupWindow
    // places it. Called from a constructor, this reaches TFrameWindow's own SetClientWindow, not
    // an override.
    if (clientWnd)
        SetClientWindow(clientWnd);
}

QWidget* TFrameWindow::CreateHandle(QWidget* parentWidget) {
    auto* window = new QMainWindow(parentWidget, Qt::Window);
    // Only a frame given no positive width gets this default size.
    if (Attr.W <= 0)
        window->resize(800, 600);
    return window;
}

// The previous client is handed back but stays a child of the frame. A null client only clears the
// record.
TWindow* TFrameWindow::SetClientWindow(TWindow* client) {
    TWindow* previous = ClientWnd;
    ClientWnd = client;
    if (client) {
        client->SetParent(this);
        if (GetHandle()) {
            client->Create();
            PlaceClient(client->GetHandle());
        }
    }
    return previous;
}

void TFrameWindow::PlaceClient(QWidget* clientWidget) {
    if (auto* window = qobject_cast<QMainWindow*>(GetHandle()); window && clientWidget) {
        // The main window takes ownership of the widget and deletes the central widget it
        // replaces, so a replaced client does not keep its widget.
        window->setCentralWidget(clientWidget);
        clientWidget->show();
        if (ShrinkToClient)
            window->adjustSize();
    }
}

QMenuBar* TFrameWindow::GetMenuBarWidget() const {
    auto* window = qobject_cast<QMainWindow*>(GetHandle());
    // QMainWindow makes an empty menu bar on the first call when it has none, so null here means
    // that the frame's widget is not a QMainWindow.
    return window ? window->menuBar() : nullptr;
}

void TFrameWindow::SetupWindow() {
    TWindow::SetupWindow();
    if (ClientWnd && ClientWnd->GetHandle())
        PlaceClient(ClientWnd->GetHandle());
    if (IconId)
        GetHandle()->setWindowIcon(qv::res::LoadIcon(IconId));
    RealizeMenu();
    // Accelerators added before the widget existed were only stored; AddAccelerator installs later
    // ones itself.
    for (const auto& [keys, id] : Accelerators)
        InstallAccelerator(keys, id);
}

bool TFrameWindow::AssignMenu(TResId menuId) {
    TMenu menu(menuId);
    // All the items count as the first group and the other groups listed are empty: a menu of 5
    // items gives 5, 0, 0, 0, 0, 0.
    int counts[TMenuDescr::NumGroups] = {menu.GetMenuItemCount(), 0, 0, 0, 0, 0};
    SetMenuDescr(TMenuDescr(menu, counts));
    return true;
}

// Sets both the base and the shown menu, so a merge in effect is dropped.
void TFrameWindow::SetMenuDescr(const TMenuDescr& descr) {
    MenuDescr = descr;
    ShownMenu = descr;
    RealizeMenu();
}

bool TFrameWindow::MergeMenu(const TMenuDescr& childMenu) {
    if (!MenuDescr)
        return false;
    // The merge starts from the frame's own descriptor, not from the menu shown, so merging a
    // second child's menu replaces the first child's items instead of adding to them.
    ShownMenu = MenuDescr->Merge(childMenu);
    RealizeMenu();
    return true;
}

bool TFrameWindow::RestoreMenu() {
    if (!MenuDescr)
        return false;
    ShownMenu = *MenuDescr;
    RealizeMenu();
    return true;
}

// Rebuilds the whole bar from ShownMenu. Without a widget or a descriptor it does nothing;
// SetupWindow calls it again once the widget is there.
void TFrameWindow::RealizeMenu() {
    QMenuBar* bar = GetMenuBarWidget();
    if (!bar || !MenuDescr)
        return;
    if (!MenuBarFocus)
        MenuBarFocus = new TMenuBarFocus(*bar);
    // Clearing removes the actions but does not delete the popups, which are children of the bar;
    // the loop below collects them before new ones are added.
    bar->clear();
    // An old menu may be the window that a key being delivered is meant for (the menu was
    // open when the keys were typed): it goes only once that key is done.
    for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        DeleteWidgetLater(old);
    const std::function<TWindow*()> target = CommandTargetLater();
    for (const TMenu::TItem& item : ShownMenu.GetItems()) {
        QString text = QString::fromStdString(item.Text);
        if (item.Popup) {
            QMenu* popup = bar->addMenu(text);
            item.Popup->Realize(popup, target, true);
        } else if (!(item.Flags & MF_SEPARATOR)) {
            QAction* action = bar->addAction(text);
            QObject::connect(action, &QAction::triggered,
                             [target, id = item.Id] { PostMenuChoice(target, id); });
        }
    }
}

void TFrameWindow::SetIcon(TResId iconId) {
    IconId = iconId;
    if (GetHandle())
        GetHandle()->setWindowIcon(qv::res::LoadIcon(iconId));
}

void TFrameWindow::AddAccelerator(const char* keys, int commandId) {
    Accelerators.emplace_back(keys, commandId);
    if (GetHandle())
        InstallAccelerator(keys, commandId);
}

void TFrameWindow::InstallAccelerator(const std::string& keys, int commandId) {
    auto* shortcut = new QShortcut(QKeySequence(QString::fromStdString(keys)), GetHandle());
    shortcut->setContext(Qt::WindowShortcut);
    // As a menu choice made with a key: the command runs once the key has been delivered,
    // and the keys typed after it wait for it and go into what it opens (Ctrl+O and a name).
    QObject::connect(
        shortcut, &QShortcut::activated, GetSignalContext(),
        [target = CommandTargetLater(), commandId] { PostMenuChoice(target, commandId); });
}

std::function<TWindow*()> TFrameWindow::CommandTargetLater() {
    // The menu bar's widget may outlive this frame a little (Qt deletes it later), and a
    // choice runs once the menu has closed: the frame is asked for again then.
    return [frame = TWindowGuard(this)]() -> TWindow* {
        // The guard was made from this frame, so the cast holds. A frame that still exists but has
        // no window gives no target either.
        auto* window = static_cast<TFrameWindow*>(frame.Get());
        return window && window->IsWindow() ? window->GetCommandTarget() : nullptr;
    };
}

TWindow* TFrameWindow::GetDefaultCommandTarget() {
    return ClientWnd ? ClientWnd : this;
}

// Picks the focused window inside the frame, or else the default target. Say the default is
// document D, inside client C, inside the frame. Focus in an edit window E within D gives E. Focus
// in D, C or the frame gives D, since these lie on D's own route. Focus in a tool bar gives D too,
// so its buttons act on the document.
TWindow* TFrameWindow::GetCommandTarget() {
    TWindow* fallback = GetDefaultCommandTarget();
    // Once a menu bar has been built, its tracker says which widget counts as focused, in place of
    // Qt.
    QWidget* focus = MenuBarFocus ? MenuBarFocus->WorkFocus() : QApplication::focusWidget();
    if (focus && GetHandle() && GetHandle()->isAncestorOf(focus)) {
        TWindow* window = FindWindowFor(focus);
        bool inDecoration = false;
        // The whole parent chain is searched, because the focus may be in a control that sits
        // inside a gadget window.
        for (TWindow* w = window; w && w != this; w = w->GetParentO())
            inDecoration = inDecoration || dynamic_cast<TGadgetWindow*>(w) != nullptr;
        // Focus on the frame itself (its menu bar after Esc, say) or on the client around
        // the documents would start the route above the windows that handle the commands:
        // the default target's route passes through that window anyway.
        bool onDefaultRoute = false;
        for (TWindow* w = fallback; w && !onDefaultRoute; w = w->GetParentO())
            onDefaultRoute = w == window;
        if (window && !inDecoration && !onDefaultRoute && MayTakeCommands(*window))
            return window;
    }
    return fallback;
}

void TFrameWindow::Destroy(int retVal) {
    // Read before the base class destroys the window. A call on a frame that has no window must
    // not tell the application again that its main window has gone.
    bool hadWindow = IsWindow();
    TWindow::Destroy(retVal);
    TApplication* app = GetApplication();
    if (hadWindow && app && static_cast<TWindow*>(app->GetMainWindow()) == this)
        app->MainWindowDestroyed();
}

bool TFrameWindow::IdleAction(long idleCount) {
    return TWindow::IdleAction(idleCount);
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module) {}

// Inserting a decoration a second time changes its location instead of adding a second entry.
// Before the frame has a widget only the entry is made.
void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
    decoration.SetParent(this);
    auto it = std::find_if(Decorations.begin(), Decorations.end(),
                           [&](const auto& entry) { return entry.first == &decoration; });
    if (it == Decorations.end())
        Decorations.emplace_back(&decoration, location);
    else
        it->second = location;
    if (GetHandle()) {
        decoration.Create();
        Place(decoration, location);
    }
}

void TDecoratedFrame::RemoveDecoration(TWindow& decoration) {
    // The entry goes first, so a later SetupWindow does not put the decoration back.
    std::erase_if(Decorations, [&](const auto& entry) { return entry.first == &decoration; });
    auto* window = qobject_cast<QMainWindow*>(GetHandle());
    if (auto* bar = qobject_cast<QToolBar*>(decoration.GetHandle()); window && bar) {
        window->removeToolBar(bar);
        // The bar stays a child of the frame's widget, hidden, and can be inserted again.
        bar->setParent(window);
        bar->hide();
    }
}

void TDecoratedFrame::Place(TWindow& decoration, TLocation location) {
    auto* window = qobject_cast<QMainWindow*>(GetHandle());
    QWidget* widget = decoration.GetHandle();
    if (!window || !widget)
        return;
    if (auto* status = qobject_cast<QStatusBar*>(widget)) {
        // Asking for the status bar makes an empty one if there is none; the decoration then
        // replaces it. The location is not used for a status bar.
        if (window->statusBar() != status)
            window->setStatusBar(status);
        status->show();
        return;
    }
    if (auto* bar = qobject_cast<QToolBar*>(widget)) {
        // Indexed by TLocation, so the order must match the enum: Left is 2 and gives
        // LeftToolBarArea.
        static const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                                Qt::LeftToolBarArea, Qt::RightToolBarArea};
        window->addToolBar(areas[location], bar);
        bar->show();
    }
}

void TDecoratedFrame::SetupWindow() {
    TFrameWindow::SetupWindow();
    // Loops over a copy, so that a Create which inserts or removes a decoration cannot invalidate
    // the loop.
    for (auto [decoration, location] : std::vector(Decorations)) {
        decoration->Create();
        Place(*decoration, location);
    }
}
