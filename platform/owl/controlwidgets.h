// Qt widgets for the controls that Qt has no exact counterpart of: an up-down control (a
// pair of arrows that asks before it moves) and a combo box that reports its drop-down.
#pragma once

#include <QComboBox>
#include <QWidget>

#include <functional>

class QToolButton;

class TQtUpDown : public QWidget {
public:
    explicit TQtUpDown(QWidget* parent);

    void SetRange(int low, int high);
    int GetLow() const { return Low; }
    int GetHigh() const { return High; }
    void SetPos(int pos);
    int GetPos() const { return Pos; }
    void SetBuddy(QWidget* buddy) { Buddy = buddy; }
    QWidget* GetBuddy() const { return Buddy; }
    // A click of an arrow: asks `AskDelta` (true refuses), then moves within the range.
    void Step(int delta);

    std::function<bool(int pos, int delta)> AskDelta;

private:
    int Low = 0, High = 100, Pos = 0;
    QWidget* Buddy = nullptr;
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
