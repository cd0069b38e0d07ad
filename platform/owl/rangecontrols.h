// Controls that show or pick a value in a range: TGauge (QProgressBar), TUpDown (a pair of
// arrows; UDN_DELTAPOS asks its parent before each step, and before a number typed into its
// buddy edit is taken) and TSlider (QSlider).
#pragma once

#include "platform/owl/color.h"
#include "platform/owl/control.h"

#include <string>

class TGauge : public TControl {
public:
    // `format` shows the value, for example "%d%% Done".
    TGauge(TWindow* parent, const char* format, int id, int x, int y, int w, int h,
           bool isHorizontal = true, int margin = 1, TModule* module = nullptr);
    TGauge(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    void SetRange(int min, int max);
    void GetRange(int& min, int& max) const;
    void SetValue(int value);
    int GetValue() const;
    void DeltaValue(int delta) { SetValue(GetValue() + delta); }
    void SetColor(const TColor& color);

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    void SetupWindow() override;

private:
    std::string Format = "%d%%";
    bool Horizontal = true;
};

class TUpDown : public TControl {
public:
    TUpDown(TWindow* parent, int id, int x, int y, int w, int h, TWindow* buddy = nullptr,
            TModule* module = nullptr);
    TUpDown(TWindow* parent, TResId resourceId, TWindow* buddy = nullptr, TModule* module = nullptr)
        : TControl(parent, resourceId, module), Buddy(buddy) {}

    void SetRange(int low, int high);
    void GetRange(int& low, int& high) const;
    int SetPos(int pos); // the previous position
    int GetPos() const;
    void SetBuddy(TWindow* buddy);

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    void SetupWindow() override;

private:
    TWindow* Buddy = nullptr;
};

class TSlider : public TControl {
public:
    TSlider(TWindow* parent, int id, int x, int y, int w, int h, bool vertical = false,
            TModule* module = nullptr);
    TSlider(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    void SetRange(int min, int max);
    void GetRange(int& min, int& max) const;
    void SetPosition(int pos); // from code: no notification
    int GetPosition() const;
    void SetRuler(int ticGap);

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;

private:
    bool Vertical = false;
};
