// Buttons: TButton (QPushButton), TGlyphButton (a push button with a bitmap for its
// normal and its disabled face), TCheckBox (QCheckBox) and TRadioButton (QRadioButton).
// A click is the notification BN_CLICKED of the button's id.
#pragma once

#include "platform/owl/control.h"

enum : int { BF_UNCHECKED = 0, BF_CHECKED = 1, BF_GRAYED = 2 };

class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            bool isDefault = false, TModule* module = nullptr);
    TButton(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}
    // Presses the button as a click would.
    void Click();

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    bool IsDefault = false;
};

class TGlyphButton : public TButton {
public:
    enum TGlyphType { gtUp, gtDisabled };

    using TButton::TButton;
    void SetGlyph(TResId bitmapId, TGlyphType type = gtUp);

protected:
    void SetupWindow() override;

private:
    void ApplyGlyphs();
    TResId UpGlyph, DisabledGlyph;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
              TModule* module = nullptr)
        : TControl(parent, id, title, x, y, w, h, module) {}
    TCheckBox(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    int GetCheck() const;
    void SetCheck(int check);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
};

class TRadioButton : public TCheckBox {
public:
    using TCheckBox::TCheckBox;

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
};
