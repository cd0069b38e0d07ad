// A drawing context on a window for its Paint handler: a QPainter that starts on first
// use, so that a handler may let the widget paint itself (DefaultProcessing) first and
// draw over it afterwards.
#pragma once

#include <QPainter>

#include <memory>

class TDC {
public:
    explicit TDC(QPaintDevice* device) : Device(device) {}
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    QPainter& Painter() {
        if (!Active)
            Active = std::make_unique<QPainter>(Device);
        return *Active;
    }
    QPainter* operator->() { return &Painter(); }
    // Ends the painting done so far, so that another painter may draw on the device.
    void Release() { Active.reset(); }

private:
    QPaintDevice* Device;
    std::unique_ptr<QPainter> Active;
};
