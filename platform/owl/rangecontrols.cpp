/*
 * Wraps a progress bar, an up-down control and a slider behind one pattern: MakeControl creates
 * the Qt widget, and each later call casts GetHandle back to that type. Ranges and positions live
 * only in the widget. Before it exists, setters of these values are dropped and getters return
 * fixed defaults, so values have to be set after the window is made. Only the constructor
 * arguments and the up-down's buddy are kept in the objects for use at creation.
 */
#include "platform/owl/rangecontrols.h"

#include "platform/owl/controlwidgets.h"

#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

TGauge::TGauge(TWindow* parent, const char* format, int id, int x, int y, int w, int h,
               bool isHorizontal, int, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Format(format ? format : ""),
      Horizontal(isHorizontal) {}

QWidget* TGauge::MakeControl(QWidget* parentWidget) {
    auto* bar = new QProgressBar(parentWidget);
    bar->setOrientation(Horizontal ? Qt::Horizontal : Qt::Vertical);
    return bar;
}

void TGauge::SetupWindow() {
    TControl::SetupWindow();
    if (auto* bar = qobject_cast<QProgressBar*>(GetHandle())) {
        // The value in place of "%d" and one "%" for "%%".
        QString format = QString::fromStdString(Format);
        // QProgressBar writes its value for "%v", so "%d%%" becomes "%v%" and shows "40%" at 40.
        format.replace(QStringLiteral("%d"), QStringLiteral("%v"));
        format.replace(QStringLiteral("%%"), QStringLiteral("%"));
        bar->setFormat(format);
        bar->setRange(0, 100);
        // A new QProgressBar has no value and shows no text until one is set.
        bar->setValue(0);
    }
}

// QProgressBar resets itself when its value falls outside the new range, so the range goes first
// and the value after it.
void TGauge::SetRange(int min, int max) {
    if (auto* bar = qobject_cast<QProgressBar*>(GetHandle()))
        bar->setRange(min, max);
}

void TGauge::GetRange(int& min, int& max) const {
    auto* bar = qobject_cast<QProgressBar*>(GetHandle());
    min = bar ? bar->minimum() : 0;
    // The same 0 to 100 that SetupWindow gives the bar.
    max = bar ? bar->maximum() : 100;
}

void TGauge::SetValue(int value) {
    // QProgressBar ignores a value outside its range; clamping makes 120 in a range of 0 to 100
    // show as full instead of leaving the old value.
    if (auto* bar = qobject_cast<QProgressBar*>(GetHandle()))
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

int TGauge::GetValue() const {
    auto* bar = qobject_cast<QProgressBar*>(GetHandle());
    return bar ? bar->value() : 0;
}

// Replaces the widget's whole style sheet, colouring only the filled part. The colour is not
// stored, so a call before the window exists has no effect.
void TGauge::SetColor(const TColor& color) {
    if (QWidget* bar = GetHandle())
        bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }")
                               .arg(color.ToQColor().name()));
}

TUpDown::TUpDown(TWindow* parent, int id, int x, int y, int w, int h, TWindow* buddy,
                 TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Buddy(buddy) {}

QWidget* TUpDown::MakeControl(QWidget* parentWidget) {
    return new TQtUpDown(parentWidget);
}

void TUpDown::SetupWindow() {
    TControl::SetupWindow();
    // Hands over the buddy given to the constructor, when there was no widget yet to attach it to.
    SetBuddy(Buddy);
}

void TUpDown::SetBuddy(TWindow* buddy) {
    Buddy = buddy;
    // A buddy without a window is passed as null; SetBuddy has to be called again once its window
    // exists.
    if (auto* upDown = dynamic_cast<TQtUpDown*>(GetHandle()))
        upDown->SetBuddy(buddy ? buddy->GetHandle() : nullptr);
}

void TUpDown::SetRange(int low, int high) {
    if (auto* upDown = dynamic_cast<TQtUpDown*>(GetHandle()))
        upDown->SetRange(low, high);
}

void TUpDown::GetRange(int& low, int& high) const {
    auto* upDown = dynamic_cast<TQtUpDown*>(GetHandle());
    low = upDown ? upDown->GetLow() : 0;
    high = upDown ? upDown->GetHigh() : 0;
}

// Returns the position before the change: moving from 3 to 8 returns 3. Without a widget it
// returns 0, which looks the same as a previous position of 0.
int TUpDown::SetPos(int pos) {
    auto* upDown = dynamic_cast<TQtUpDown*>(GetHandle());
    if (!upDown)
        return 0;
    int previous = upDown->GetPos();
    upDown->SetPos(pos);
    return previous;
}

int TUpDown::GetPos() const {
    auto* upDown = dynamic_cast<TQtUpDown*>(GetHandle());
    return upDown ? upDown->GetPos() : 0;
}

TSlider::TSlider(TWindow* parent, int id, int x, int y, int w, int h, bool vertical,
                 TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Vertical(vertical) {}

QWidget* TSlider::MakeControl(QWidget* parentWidget) {
    return new QSlider(Vertical ? Qt::Vertical : Qt::Horizontal, parentWidget);
}

void TSlider::SetRange(int min, int max) {
    if (auto* slider = qobject_cast<QSlider*>(GetHandle())) {
        // A narrower range can move the slider's value; with signals blocked, listeners do not
        // take that for a move by the user.
        QSignalBlocker quiet(slider);
        slider->setRange(min, max);
    }
}

void TSlider::GetRange(int& min, int& max) const {
    auto* slider = qobject_cast<QSlider*>(GetHandle());
    min = slider ? slider->minimum() : 0;
    max = slider ? slider->maximum() : 0;
}

void TSlider::SetPosition(int pos) {
    if (auto* slider = qobject_cast<QSlider*>(GetHandle())) {
        // Keeps a position set by the program from emitting valueChanged. QSlider limits the value
        // to its range, so 150 in a range of 0 to 100 becomes 100, and the range should be set
        // first.
        QSignalBlocker quiet(slider);
        slider->setValue(pos);
    }
}

int TSlider::GetPosition() const {
    auto* slider = qobject_cast<QSlider*>(GetHandle());
    return slider ? slider->value() : 0;
}

void TSlider::SetRuler(int ticGap) {
    if (auto* slider = qobject_cast<QSlider*>(GetHandle())) {
        slider->setTickInterval(ticGap);
        // A gap of 0 or less hides the tick marks. On a vertical slider TicksBelow means the right
        // side.
        slider->setTickPosition(ticGap > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    }
}
