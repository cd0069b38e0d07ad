#include "platform/owl/controlwidgets.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TQtUpDown::TQtUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName("up");
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName("down");
    for (QToolButton* button : {up, down}) {
        button->setAutoRepeat(true);
        // The arrows are clicked, never tabbed to: they would hold the focus unseen.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(up, &QToolButton::clicked, [this] { Step(1); });
    connect(down, &QToolButton::clicked, [this] { Step(-1); });
}

void TQtUpDown::SetRange(int low, int high) {
    Low = low;
    High = high;
    SetPos(Pos);
}

void TQtUpDown::SetPos(int pos) {
    Pos = std::clamp(pos, std::min(Low, High), std::max(Low, High));
    Typed = false;
    if (auto* edit = qobject_cast<QLineEdit*>(Buddy))
        edit->setText(QString::number(Pos));
}

void TQtUpDown::SetBuddy(QWidget* buddy) {
    if (Buddy)
        Buddy->disconnect(this);
    Buddy = buddy;
    Typed = false;
    auto* edit = qobject_cast<QLineEdit*>(buddy);
    if (!edit)
        return;
    // A box that looks like it takes typing must take it; the arrows' range checks it.
    edit->setReadOnly(false);
    connect(edit, &QLineEdit::textEdited, this, [this] { Typed = true; });
    connect(edit, &QLineEdit::editingFinished, this, [this] { TakeTyped(); });
}

void TQtUpDown::TakeTyped() {
    auto* edit = qobject_cast<QLineEdit*>(Buddy);
    if (!Typed || !edit)
        return;
    Typed = false;
    bool isNumber = false;
    const int typed = edit->text().trimmed().toInt(&isNumber);
    const bool inRange = isNumber && typed >= std::min(Low, High) && typed <= std::max(Low, High);
    if (inRange && typed != Pos && !(AskDelta && AskDelta(Pos, typed - Pos)))
        SetPos(typed);
    else
        SetPos(Pos);
}

void TQtUpDown::Step(int delta) {
    // The arrows go on from a number typed into the box, not from the one it replaced.
    TakeTyped();
    if (High < Low)
        delta = -delta;
    if (AskDelta && AskDelta(Pos, delta))
        return;
    SetPos(Pos + delta);
}
