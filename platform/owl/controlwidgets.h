// Qt widgets for the controls that Qt has no exact counterpart of: an up-down control (a
// pair of arrows that asks before it moves) and a combo box that reports its drop-down.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

class TQtUpDown : public QWidget {
public:
    explicit TQtUpDown(QWidget* parent);

    void SetRange(int low, int high);
    int GetLow() const { return Low; }
    int GetHigh() const { return High; }
    // Shows the position in the buddy edit; what was typed there is dropped.
    void SetPos(int pos);
    int GetPos() const { return Pos; }
    // An edit buddy is the up-down's number box: it takes typing, and a typed number counts
    // once the box is left (Tab, a click elsewhere, Enter) or an arrow is clicked.
    void SetBuddy(QWidget* buddy);
    QWidget* GetBuddy() const { return Buddy; }
    // A click of an arrow: asks `AskDelta` (true refuses), then moves within the range.
    void Step(int delta);
    // Takes the number typed into the buddy as the arrows would move there: asked through
    // `AskDelta` with the whole change at once. A text that is no whole number, a number
    // outside the range and a refused change give the box its position back.
    void TakeTyped();

    std::function<bool(int pos, int delta)> AskDelta;

private:
    int Low = 0, High = 100, Pos = 0;
    QPointer<QWidget> Buddy;
    // The user has typed into the buddy since the position was last shown.
    bool Typed = false;
};

class TQtComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        if (DroppedDown)
            DroppedDown();
        QComboBox::showPopup();
    }
    std::function<void()> DroppedDown;
};
