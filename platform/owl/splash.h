// TSplashWindow: the start-up picture, a frameless window with a bitmap, a gauge and a
// text line, that closes by itself after its time-out (or when destroyed first).
#pragma once

#include "platform/owl/window.h"

class QLabel;
class QProgressBar;

class TSplashWindow : public TWindow {
public:
    enum TStyle { None = 0, ShrinkToFit = 1, MakeGauge = 2, MakeStatic = 4, CaptureMouse = 8 };

    TSplashWindow(TResId bitmapId, int width, int height, unsigned style = None,
                  unsigned timeOut = 0, const char* title = nullptr, TModule* module = nullptr);
    ~TSplashWindow() override;

    void SetPercent(int percent);
    int GetPercent() const;
    void SetText(const char* text);
    std::string GetText() const;

protected:
    QWidget* CreateHandle(QWidget* parentWidget) override;
    void SetupWindow() override;
    void EvTimer(unsigned timerId) override;

private:
    TResId BitmapId;
    int Width, Height;
    unsigned Style;
    unsigned TimeOut;
    QProgressBar* Gauge = nullptr;
    QLabel* Text = nullptr;
};
