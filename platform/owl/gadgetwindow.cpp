/*
 * Keeps an ordered list of owned gadgets and mirrors it onto a Qt bar. Gadgets may be inserted
 * before the widget exists: they are then only listed, and SetupWindow places them in list order,
 * while later insertions and removals go to the widget at once. Placing and unplacing are virtual
 * because a tool bar takes each gadget's action and a status bar takes its widget. The derived
 * classes create the matching Qt widget, and code that needs a QToolBar checks the handle's type
 * first.
 */
#include "platform/owl/gadgetwindow.h"

#include "platform/owl/framewindow.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, TModule* module)
    : TWindow(parent, nullptr, module), Direction(direction) {}

// Members are destroyed before the base class's destructor runs, so the window is torn down here
// first, while the gadgets it shows still exist.
TGadgetWindow::~TGadgetWindow() {
    Destroy();
    Gadgets.clear();
}

// The gadget must come from new, since the list will delete it. With A, B listed, inserting C
// after A moves the position on to B, giving A, C, B, and C is placed before B. A sibling that is
// not in the list puts the gadget at the end, whichever placement was asked for.
void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling) {
    auto at = std::find_if(Gadgets.begin(), Gadgets.end(),
                           [sibling](const auto& g) { return g.get() == sibling; });
    if (!sibling)
        at = placement == After ? Gadgets.end() : Gadgets.begin();
    else if (at != Gadgets.end() && placement == After)
        ++at;
    at = Gadgets.emplace(at, &gadget);
    gadget.Window = this;
    if (GetHandle()) {
        TGadget* next = (at + 1) != Gadgets.end() ? (at + 1)->get() : nullptr;
        PlaceGadget(gadget, next);
    }
}

TGadget* TGadgetWindow::Remove(TGadget& gadget) {
    auto at = std::find_if(Gadgets.begin(), Gadgets.end(),
                           [&gadget](const auto& g) { return g.get() == &gadget; });
    if (at == Gadgets.end())
        return nullptr;
    if (GetHandle())
        UnplaceGadget(gadget);
    // Released before the erase, which would otherwise delete the gadget; from here the caller
    // owns it.
    TGadget* removed = at->release();
    Gadgets.erase(at);
    removed->Window = nullptr;
    return removed;
}

// Ids need not be unique: the first match in bar order wins, and 0 finds the first gadget left
// with the default id.
TGadget* TGadgetWindow::GadgetWithId(int id) const {
    for (const auto& gadget : Gadgets)
        if (gadget->GetId() == id)
            return gadget.get();
    return nullptr;
}

// The mode is stored even without a tool bar, as PlaceGadget reads it for gadgets placed later.
// Only the button's tip is cleared; the action keeps its own, so EnterHints can restore it.
void TGadgetWindow::SetHintMode(THintMode mode) {
    HintMode = mode;
    auto* bar = qobject_cast<QToolBar*>(GetHandle());
    if (!bar)
        return;
    for (const auto& gadget : Gadgets)
        if (QAction* action = gadget->GetAction())
            if (QWidget* button = bar->widgetForAction(action))
                button->setToolTip(mode == EnterHints ? action->toolTip() : QString());
}

bool TGadgetWindow::IdleAction(long idleCount) {
    for (const auto& gadget : Gadgets)
        gadget->CommandEnable();
    return TWindow::IdleAction(idleCount);
}

// The nearest frame up the parent chain decides. Without one the direct parent is the target, or
// this window if it has no parent.
TWindow* TGadgetWindow::GetCommandTarget() {
    for (TWindow* window = GetParentO(); window; window = window->GetParentO())
        if (auto* frame = dynamic_cast<TFrameWindow*>(window))
            return frame->GetCommandTarget();
    return GetParentO() ? GetParentO() : this;
}

void TGadgetWindow::SetupWindow() {
    TWindow::SetupWindow();
    for (const auto& gadget : Gadgets)
        PlaceGadget(*gadget, nullptr);
}

// A null `next` appends. Otherwise the next gadget's action is the insertion point, and is made
// now if it does not exist yet.
void TGadgetWindow::PlaceGadget(TGadget& gadget, TGadget* next) {
    auto* bar = qobject_cast<QToolBar*>(GetHandle());
    if (!bar)
        return;
    QAction* before = next ? next->GetAction(bar) : nullptr;
    QAction* action = gadget.GetAction(bar);
    bar->insertAction(before, action);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        auto* buttonGadget = dynamic_cast<TButtonGadget*>(&gadget);
        button->setAutoRaise(buttonGadget && buttonGadget->IsFlat());
        button->setToolTip(HintMode == EnterHints ? action->toolTip() : QString());
    }
}

// Asks for the action without a bar, so none is made just to be removed. The action itself stays
// with the gadget.
void TGadgetWindow::UnplaceGadget(TGadget& gadget) {
    if (auto* bar = qobject_cast<QToolBar*>(GetHandle()); bar && gadget.GetAction())
        bar->removeAction(gadget.GetAction());
}

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TModule* module)
    : TGadgetWindow(parent, direction, module) {}

QWidget* TControlBar::CreateHandle(QWidget* parentWidget) {
    auto* bar = new QToolBar(parentWidget);
    bar->setOrientation(Direction == Horizontal ? Qt::Horizontal : Qt::Vertical);
    bar->setMovable(false);
    bar->setFloatable(false);
    // The freedesktop size of tool-bar icons, which themes draw exactly.
    bar->setIconSize(QSize(22, 22));
    return bar;
}

TDockableControlBar::TDockableControlBar(TWindow* parent, TTileDirection direction, TModule* module)
    : TControlBar(parent, direction, module) {}

QWidget* TDockableControlBar::CreateHandle(QWidget* parentWidget) {
    auto* bar = static_cast<QToolBar*>(TControlBar::CreateHandle(parentWidget));
    bar->setMovable(true);
    bar->setFloatable(true);
    if (!Title.empty())
        bar->setWindowTitle(QString::fromStdString(Title));
    return bar;
}

bool TDockableControlBar::IsFloating() const {
    auto* bar = qobject_cast<QToolBar*>(GetHandle());
    return bar && bar->isFloating();
}

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle, unsigned modeIndicators,
                       TModule* module)
    : TGadgetWindow(parent, Horizontal, module), ModeIndicators(modeIndicators) {}

// The message label takes the free space through its stretch of 1. SetText finds it again by its
// object name, and text set before the widget existed is filled in here.
QWidget* TStatusBar::CreateHandle(QWidget* parentWidget) {
    auto* bar = new QStatusBar(parentWidget);
    bar->setSizeGripEnabled(ModeIndicators & SizeGrip);
    auto* message = new QLabel(QString::fromStdString(Text), bar);
    message->setObjectName("message");
    bar->addWidget(message, 1);
    return bar;
}

void TStatusBar::SetupWindow() {
    // Gadgets go in first, so the indicators added below end up to their right.
    TGadgetWindow::SetupWindow();
    auto* bar = static_cast<QStatusBar*>(GetHandle());
    // The lock states are not visible to a desktop program here; the indicators show
    // their names greyed, where the user expects them.
    static const std::pair<unsigned, const char*> indicators[] = {
        {ExtendSelection, "EXT"}, {CapsLock, "CAPS"}, {NumLock, "NUM"},
        {ScrollLock, "SCRL"},     {Overtype, "OVR"},  {RecordingMacro, "REC"}};
    // The mask selects by bit: 6 is 2 + 4 and shows CAPS and NUM. SizeGrip has no label, as
    // CreateHandle handles it.
    for (auto [bit, name] : indicators)
        if (ModeIndicators & bit) {
            auto* label = new QLabel(name, bar);
            label->setEnabled(false);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            bar->addPermanentWidget(label);
        }
}

void TStatusBar::PlaceGadget(TGadget& gadget, TGadget* next) {
    auto* bar = static_cast<QStatusBar*>(GetHandle());
    QWidget* widget = gadget.GetStatusWidget(bar);
    if (!widget)
        return;
    // Only earlier gadgets that have a status widget count. For text, separator, text, the last
    // one gets index 1, the separator having none, and goes in at 2, behind the message and the
    // first text.
    int index = 0;
    for (const auto& other : Gadgets) {
        if (other.get() == next || other.get() == &gadget)
            break;
        if (other->GetStatusWidget(bar))
            ++index;
    }
    // The message area is the one item before the permanent ones.
    bar->insertPermanentWidget(index + 1, widget);
    // Needed for a widget that was taken out before, because QStatusBar hides what it removes.
    widget->show();
}

void TStatusBar::UnplaceGadget(TGadget& gadget) {
    auto* bar = static_cast<QStatusBar*>(GetHandle());
    if (QWidget* widget = gadget.GetStatusWidget(bar))
        bar->removeWidget(widget);
}

void TStatusBar::SetText(const char* text) {
    Text = text ? text : "";
    if (GetHandle())
        if (auto* message = GetHandle()->findChild<QLabel*>("message"))
            message->setText(QString::fromStdString(Text));
}

std::string TStatusBar::GetText() const {
    return Text;
}
