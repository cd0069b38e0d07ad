// TColorButton: a push button bound to a dialog control that shows a colour swatch: a
// rectangle filled with its colour, framed in black, its caption hidden. The Colors and
// Styles pages of the Graph Setup sheet show their colours and line samples with it.
#pragma once

#include "platform/owl/button.h"
#include "platform/owl/color.h"

class TColorButton : public TButton {
public:
    TColorButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    TColor GetColor() const { return Color; }
    // Takes the colour and redraws the swatch.
    void SetColor(TColor color);

protected:
    void SetupWindow() override;

private:
    void Redraw();

    TColor Color = TColor::White;
};
