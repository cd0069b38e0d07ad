/*
 * Turns the gadgets of tool bars and status bars into Qt actions and labels. Each gadget keeps its
 * own state, and its action is made only when first asked for, so setters work before and after
 * that. A button sends its command to the gadget window's command target, and asks the same target
 * whether it should be enabled or checked.
 */
#include "platform/owl/gadgets.h"

#include "platform/owl/gadgetwindow.h"
#include "resources/icons.h"
#include "resources/stringtable.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QToolBar>
#include <QWidgetAction>

TGadget::TGadget(int id, TBorderStyle borderStyle) : Id(id), BorderStyle(borderStyle) {}

TGadget::~TGadget() = default;

QAction* TGadget::GetAction(QToolBar* bar) {
    if (!Action) {
        Action = MakeAction(bar);
        // Carries over what SetEnabled and SetVisible stored before the action existed. Later
        // calls return the same action, whatever bar is passed.
        ApplyState();
    }
    return Action.get();
}

void TGadget::ApplyState() {
    if (Action) {
        Action->setEnabled(Enabled);
        Action->setVisible(Visible);
    }
}

void TGadget::SetEnabled(bool enabled) {
    Enabled = enabled;
    ApplyState();
}

void TGadget::SetVisible(bool visible) {
    Visible = visible;
    ApplyState();
}

TButtonGadget::TButtonGadget(TResId glyphResId, int id, TType type, bool enabled, TState state,
                             bool)
    : TGadget(id, Raised), GlyphId(glyphResId), Type(type), State(state) {
    Enabled = enabled;
}

std::unique_ptr<QAction> TButtonGadget::MakeAction(QToolBar*) {
    auto action = std::make_unique<QAction>();
    action->setIcon(qv::res::LoadIcon(GlyphId));
    if (const char* hint = qv::res::LoadString(Id)) {
        QString text = QString::fromUtf8(hint);
        action->setText(text);
        action->setStatusTip(text);
    }
    // Must come before setChecked, which has no effect on an action that is not checkable. A
    // Command button that starts Up stays plain; one that starts Down is checkable and checked.
    action->setCheckable(Type != Command || State != Up);
    action->setChecked(State == Down);
    QObject::connect(action.get(), &QAction::triggered, [this] { Activate(); });
    return action;
}

void TButtonGadget::SetButtonState(TState state) {
    State = state;
    if (Action) {
        // A plain command button becomes checkable the first time it has to show another state
        // than Up, and stays so.
        if (state != Up)
            Action->setCheckable(true);
        Action->setChecked(state == Down);
    }
}

// The state is settled before the command is routed. A Command button that is Down is unchecked by
// Qt on a click, and is checked again here; a NonExclusive one keeps the toggle as its new state.
void TButtonGadget::Activate() {
    if (Action) {
        // A click toggles a checkable Qt action; the state of a button is its owner's.
        if (Type == Command)
            Action->setChecked(State == Down);
        else if (Type == NonExclusive)
            State = Action->isChecked() ? Down : Up;
    }
    if (TGadgetWindow* window = GetGadgetWindow())
        if (TWindow* target = window->GetCommandTarget())
            target->RouteCommand(Id);
}

// With no target the button stays as it was. The check state changes only if a handler set it, and
// anything but Checked shows as Up.
void TButtonGadget::CommandEnable() {
    TGadgetWindow* window = GetGadgetWindow();
    TWindow* target = window ? window->GetCommandTarget() : nullptr;
    if (!target)
        return;
    TCommandEnabler enabler(Id);
    target->RouteCommandEnable(enabler);
    SetEnabled(enabler.Enabled);
    if (enabler.CheckSet)
        SetButtonState(enabler.CheckState == TCommandEnabler::Checked ? Down : Up);
}

TSeparatorGadget::TSeparatorGadget(int size, int id) : TGadget(id), Size(size) {}

std::unique_ptr<QAction> TSeparatorGadget::MakeAction(QToolBar*) {
    auto action = std::make_unique<QAction>();
    action->setSeparator(true);
    return action;
}

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign align, unsigned numChars,
                         const char* text)
    : TGadget(id, borderStyle), Align(align), NumChars(numChars), Text(text ? text : "") {}

TTextGadget::~TTextGadget() {
    // The label may sit in a status bar with no action, or be the action's widget. If its parent
    // has already deleted it, the pointer is null and this does nothing.
    delete Label.data();
    Action.reset();
}

QLabel* TTextGadget::MakeLabel(QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(Text), parent);
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    label->setAlignment(aligns[Align] | Qt::AlignVCenter);
    // Room for NumChars average characters: 10 at 7 pixels each give at least 70, so short texts
    // do not shrink the field.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * static_cast<int>(NumChars));
    if (BorderStyle == Recessed)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (BorderStyle == Raised)
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return label;
}

QWidget* TTextGadget::GetStatusWidget(QWidget* bar) {
    if (!Label)
        Label = MakeLabel(bar);
    return Label;
}

std::unique_ptr<QAction> TTextGadget::MakeAction(QToolBar* bar) {
    auto action = std::make_unique<QWidgetAction>(nullptr);
    Label = MakeLabel(bar);
    action->setDefaultWidget(Label);
    return action;
}

// The text is kept even without a label, and MakeLabel picks it up later; null counts as empty.
void TTextGadget::SetText(const char* text) {
    Text = text ? text : "";
    if (Label)
        Label->setText(QString::fromStdString(Text));
}

TControlGadget::TControlGadget(TWindow& control, TBorderStyle borderStyle)
    : TGadget(control.GetId(), borderStyle), Control(control) {}

std::unique_ptr<QAction> TControlGadget::MakeAction(QToolBar*) {
    auto action = std::make_unique<QWidgetAction>(nullptr);
    // The control needs its widget before the action can take it; the action then owns that widget
    // and deletes it with itself.
    Control.Create();
    if (QWidget* widget = Control.GetHandle())
        action->setDefaultWidget(widget);
    return action;
}
