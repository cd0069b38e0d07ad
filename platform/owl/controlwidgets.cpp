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
    if (auto* edit = qobject_cast<QLineEdit*>(Buddy))
        edit->setText(QString::number(Pos));
}

void TQtUpDown::Step(int delta) {
    if (High < Low)
        delta = -delta;
    if (AskDelta && AskDelta(Pos, delta))
        return;
    SetPos(Pos + delta);
}
