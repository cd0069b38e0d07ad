/*
 * Builds the Qt widgets of controls and turns their signals into notification codes for the window
 * that holds them. A template control is made by makeWidget, placed in scaled units and then wired
 * by ConnectNotifications, which also stores the id that the lookups read. TControl::Create either
 * binds to a widget built that way, so the dialog's widgets must exist first, or has its own made
 * through CreateHandle. The text functions choose by the widget's Qt class and work with or
 * without a TControl.
 */
#include "platform/owl/control.h"

#include "platform/owl/controlwidgets.h"
#include "platform/owl/numbercells.h"
#include "platform/owl/storableentry.h"
#include "platform/owl/templatescale.h"
#include "resources/dialogtemplate.h"
#include "resources/icons.h"

#include "platform/owl/plaintextcontrol.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

namespace {

// Written by ConnectNotifications and read by findControl: a widget that was not wired cannot be
// found by its id.
constexpr const char* idProperty = "qvControlId";

using qv::res::ControlKind;

// Sends a notification to the window that holds the control now (found at the time of
// the signal, so a destroyed dialog gets nothing).
long notify(QWidget* widget, int id, int code, void* argument = nullptr) {
    // The search starts at the parent because the control may have a window object of its own, and
    // the notification is for its holder. With no window found the answer is 0, which an up-down
    // takes as leave to move.
    TWindow* target = TWindow::FindWindowFor(widget->parentWidget());
    return target ? target->DispatchNotify(id, code, argument) : 0;
}

// Focus notifications of list boxes, combo boxes and edits.
class TFocusNotifier : public QObject {
public:
    // The notifier is a child of the widget: it is deleted with it, and PutFocusNotifiersFirst
    // finds it among the children.
    TFocusNotifier(QWidget* widget, int id, int setCode, int killCode)
        : QObject(widget), Widget(widget), Id(id), SetCode(setCode), KillCode(killCode) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Widget && event->type() == QEvent::FocusIn)
            notify(Widget, Id, SetCode);
        else if (watched == Widget && event->type() == QEvent::FocusOut)
            notify(Widget, Id, KillCode);
        // The event is only watched. True would end it here, before the remaining filters and the
        // widget itself had seen it.
        return false;
    }

private:
    QWidget* Widget;
    int Id, SetCode, KillCode;
};

// A control with a window object gets that window's event filter after its notifiers; a
// filter installed later sees events first, and the window's focus handling delivers the
// focus event itself, which would leave the notifiers without it. They go first again.
void PutFocusNotifiersFirst(QWidget* widget) {
    const QObjectList children = widget->children();
    // Installing a filter that is already there moves it to the front and does not add it twice,
    // so a focus change is still told once.
    for (QObject* child : children)
        if (auto* notifier = dynamic_cast<TFocusNotifier*>(child))
            widget->installEventFilter(notifier);
}

// Picks the Qt class by kind and applies the style bits that this kind knows. The widget comes
// back owned by the parent but without place, id or wiring, which BuildTemplateControl adds.
QWidget* makeWidget(const qv::res::ControlTemplate& control, QWidget* parent) {
    QString text = QString::fromUtf8(control.text ? control.text : "");
    unsigned style = control.style;
    switch (control.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        // Right wins when both bits are set; with neither the text stands left.
        Qt::Alignment align = (style & qv::res::csRight)    ? Qt::AlignRight
                              : (style & qv::res::csCenter) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
        label->setAlignment(align | Qt::AlignVCenter);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Picture: {
        auto* label = new QLabel(parent);
        label->setPixmap(qv::res::LoadBitmap(control.image));
        return label;
    }
    case ControlKind::Edit:
        // The two edits are different Qt classes, so the text functions and ConnectNotifications
        // need a branch for each. Wrapping is read for this one only, password and right alignment
        // for the single-line one only.
        if (style & qv::res::csMultiLine) {
            auto* edit = new TPlainTextControl(parent);
            edit->setPlainText(text);
            edit->setLineWrapMode((style & qv::res::csWrap) ? QPlainTextEdit::WidgetWidth
                                                            : QPlainTextEdit::NoWrap);
            edit->setReadOnly(style & qv::res::csReadOnly);
            return edit;
        } else {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(style & qv::res::csReadOnly);
            if (style & qv::res::csPassword)
                edit->setEchoMode(QLineEdit::Password);
            if (style & qv::res::csRight)
                edit->setAlignment(Qt::AlignRight);
            return edit;
        }
    case ControlKind::Button:
    case ControlKind::DefButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(control.kind == ControlKind::DefButton);
        if (control.image)
            button->setIcon(qv::res::LoadIcon(control.image));
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        // A picture beside the choice, between its mark and its text.
        if (control.image) {
            const QPixmap picture = qv::res::LoadBitmap(control.image);
            radio->setIcon(QIcon(picture));
            // Without this the picture would be scaled down to the style's usual icon size.
            radio->setIconSize(picture.size());
        }
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        // A sorted list places each new item itself, so the row asked for on insertion need not be
        // the row it gets.
        list->setSortingEnabled(style & qv::res::csSorted);
        list->setSelectionMode((style & qv::res::csMultiSelect)
                                   ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlKind::ComboBox: {
        auto* combo = new TQtComboBox(parent);
        combo->setEditable(style & qv::res::csEditable);
        // By default Qt adds a typed text to the list when Enter is pressed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A sorted combo box adds its strings in alphabetical order (TComboBox::AddString).
        combo->setProperty("qvSorted", bool(style & qv::res::csSorted));
        return combo;
    }
    case ControlKind::Gauge: {
        auto* gauge = new QProgressBar(parent);
        gauge->setOrientation((style & qv::res::csVertical) ? Qt::Vertical : Qt::Horizontal);
        return gauge;
    }
    case ControlKind::UpDown:
        return new TQtUpDown(parent);
    case ControlKind::Slider:
        return new QSlider((style & qv::res::csVertical) ? Qt::Vertical : Qt::Horizontal, parent);
    case ControlKind::ListView:
        return MakeListView(parent, style & qv::res::csMultiSelect);
    case ControlKind::Custom:
        break;
    }
    // Custom ends here: an empty widget that holds the id and place, so that a control object can
    // bind to it.
    return new QWidget(parent);
}

} // namespace

// Goes by the widget's class. One without a branch, such as a label or group box, gets only the id
// and can still be found. Call it once for a widget: a second call would connect the signals again
// and tell each change twice.
void ConnectNotifications(QWidget* widget, int id) {
    widget->setProperty(idProperty, id);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Sent when the user picks an entry, even the current one again, but not when code sets
        // the index.
        QObject::connect(combo, &QComboBox::activated,
                         [combo, id] { notify(combo, id, CBN_SELCHANGE); });
        // Null unless the combo box is editable, so that must be set before the wiring, as
        // makeWidget does. Here textEdited tells only of typing, not of text set by code.
        if (QLineEdit* edit = combo->lineEdit()) {
            KeepEntryStorable(edit);
            QObject::connect(edit, &QLineEdit::textEdited,
                             [combo, id] { notify(combo, id, CBN_EDITCHANGE); });
        }
        // TQtComboBox declares no Q_OBJECT, hence the dynamic_cast. The call comes before the list
        // opens, in time for a handler to fill it.
        if (auto* ours = dynamic_cast<TQtComboBox*>(combo))
            ours->DroppedDown = [combo, id] { notify(combo, id, CBN_DROPDOWN); };
        new TFocusNotifier(widget, id, CBN_SETFOCUS, CBN_KILLFOCUS);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Unlike toggled, clicked is not sent when code sets a check mark, nor for the radio
        // button that loses its mark to another.
        QObject::connect(button, &QAbstractButton::clicked,
                         [button, id] { notify(button, id, BN_CLICKED); });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // First, so that the change is told with the text kept.
        KeepEntryStorable(line);
        // Text set by code is told too, so SetControlWidgetText on a wired edit reaches the
        // window's EN_CHANGE handler.
        QObject::connect(line, &QLineEdit::textChanged,
                         [line, id] { notify(line, id, EN_CHANGE); });
        new TFocusNotifier(widget, id, EN_SETFOCUS, EN_KILLFOCUS);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        QObject::connect(text, &QPlainTextEdit::textChanged,
                         [text, id] { notify(text, id, EN_CHANGE); });
        new TFocusNotifier(widget, id, EN_SETFOCUS, EN_KILLFOCUS);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // Also sent when code changes the selection, unlike the choice in a combo box.
        QObject::connect(list, &QListWidget::itemSelectionChanged,
                         [list, id] { notify(list, id, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked,
                         [list, id] { notify(list, id, LBN_DBLCLK); });
        new TFocusNotifier(widget, id, LBN_SETFOCUS, LBN_KILLFOCUS);
    } else if (auto* view = qobject_cast<QTreeWidget*>(widget)) {
        QObject::connect(view, &QTreeWidget::itemSelectionChanged,
                         [view, id] { notify(view, id, LVN_ITEMCHANGED); });
        QObject::connect(view, &QTreeWidget::itemDoubleClicked,
                         [view, id] { notify(view, id, NM_DBLCLK); });
        // The handler gets the address of a local variable, valid only until notify returns: it
        // must copy the column to keep it.
        QObject::connect(view->header(), &QHeaderView::sectionClicked,
                         [view, id](int column) { notify(view, id, LVN_COLUMNCLICK, &column); });
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        // Code that moves the slider causes this as well; setting the value it already has does
        // not.
        QObject::connect(slider, &QSlider::valueChanged,
                         [slider, id] { notify(slider, id, TBN_POSCHANGED); });
    } else if (auto* upDown = dynamic_cast<TQtUpDown*>(widget)) {
        // The handler sees the position before the move: an up arrow at 5 in the range 0 to 100
        // sends 5 and 1. Any answer but 0 refuses and the position stays 5. What a handler writes
        // into the record is not read back.
        upDown->AskDelta = [upDown, id](int pos, int delta) {
            TNmUpDown change{pos, delta};
            return notify(upDown, id, UDN_DELTAPOS, &change) != 0;
        };
    }
}

QWidget* BuildTemplateControl(const qv::res::ControlTemplate& control, QWidget* parent) {
    QWidget* widget = makeWidget(control, parent);
    // The units depend on the parent's font, so a font given to the parent later does not move the
    // control.
    widget->setGeometry(
        TemplateScaleFor(parent->font()).Map(control.x, control.y, control.w, control.h));
    widget->setObjectName(QStringLiteral("ctl%1").arg(control.id));
    if (control.style & qv::res::csDisabled)
        widget->setEnabled(false);
    // A child hidden explicitly stays hidden when its dialog is shown; the others appear with it.
    if (control.style & qv::res::csHidden)
        widget->hide();
    // Wired last, so that the text and settings given above are not told as changes.
    ConnectNotifications(widget, control.id);
    return widget;
}

namespace {

// Looks at descendants of any depth and returns the first match. With shownOnly a widget counts
// only if its ancestors are shown too, so nothing is found in a dialog not yet on screen.
QWidget* findControl(const QWidget* root, int id, bool shownOnly) {
    if (!root)
        return nullptr;
    // A property that was not set reads as 0; without isValid, a search for id 0 would match any
    // unwired widget.
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->property(idProperty).toInt() == id && widget->property(idProperty).isValid() &&
            (!shownOnly || widget->isVisible()))
            return widget;
    return nullptr;
}

} // namespace

QWidget* FindControlWidget(const QWidget* root, int id) {
    return findControl(root, id, false);
}

QWidget* FindShownControlWidget(const QWidget* root, int id) {
    return findControl(root, id, true);
}

// A multi-line edit gives its line ends as CR LF: the lines "ab" and "c" come out as 5 characters,
// not 4, and SetControlWidgetText turns them back. A null widget matches no branch and gives an
// empty text.
std::string ControlWidgetText(const QWidget* widget) {
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (auto* line = qobject_cast<const QLineEdit*>(widget))
        text = line->text();
    else if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        text = edit->toPlainText().replace('\n', QStringLiteral("\r\n"));
    else if (auto* combo = qobject_cast<const QComboBox*>(widget))
        text = combo->currentText();
    else if (auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    else if (widget)
        text = widget->windowTitle();
    // The result is UTF-8, so TControl::GetTextLen counts bytes: "é" counts as 2.
    return text.toStdString();
}

// A combo box that is not editable ignores the text, since setEditText needs its edit line.
void SetControlWidgetText(QWidget* widget, const std::string& value) {
    QString text = QString::fromStdString(value);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // The start of a long text shows, as after the system's own set-text: a number
        // cut at its end keeps its sign and leading digits in view.
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (widget)
        widget->setWindowTitle(text);
}

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module), FromTemplate(false) {
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
}

TControl::TControl(TWindow* parent, TResId resourceId, TModule* module)
    : TWindow(parent, nullptr, module), FromTemplate(true) {
    Attr.Id = resourceId;
}

TControl::~TControl() = default;

// A second call changes nothing once there is a widget. A template control fails without a parent
// widget or when no descendant has its id.
bool TControl::Create() {
    if (GetHandle())
        return true;
    if (!FromTemplate) {
        if (!TWindow::Create())
            return false;
        PutFocusNotifiersFirst(GetHandle());
        return true;
    }
    QWidget* widget = FindControlWidget(Parent ? Parent->GetHandle() : nullptr, Attr.Id);
    if (!widget)
        return false;
    AttachHandle(widget, false);
    PutFocusNotifiersFirst(widget);
    // This path does not go through TWindow::Create, so it calls SetupWindow itself, after the
    // widget is attached and GetHandle works.
    SetupWindow();
    return true;
}

// The title goes in before the wiring, so an edit's first text raises no EN_CHANGE. An empty title
// leaves the text that MakeControl gave.
QWidget* TControl::CreateHandle(QWidget* parentWidget) {
    QWidget* widget = MakeControl(parentWidget);
    if (!Title.empty())
        SetControlWidgetText(widget, Title);
    ConnectNotifications(widget, Attr.Id);
    return widget;
}

std::string TControl::GetWindowText() const {
    return GetHandle() ? ControlWidgetText(GetHandle()) : Title;
}

// Title is kept even without a widget: CreateHandle puts it into the widget later, and
// GetWindowText answers with it until then.
void TControl::SetWindowText(const char* text) {
    Title = text ? text : "";
    if (GetHandle())
        SetControlWidgetText(GetHandle(), Title);
}
